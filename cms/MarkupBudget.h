// MarkupBudget: bounds the work an HTML5 parser does on a text before the
// content cleaner gives it to one.
//
// A tree builder's cost is not linear in its input: every tag scans the
// elements then open (scope checks), and formatting elements closed out of
// order are opened again (reconstructed) before every later text or tag.
// Deeply nested markup (a few hundred KB of "<div>") or misnested
// formatting tags would take the parser minutes and its recursion past the
// stack. This pass reads the text once, lexically, as an HTML5 tokenizer
// does (tags with quoted values, comments, raw-text elements, the rest of
// the text after <plaintext>), and follows a model of the parser's open
// elements and of its list of formatting elements that never counts fewer
// than the parser holds:
// - an end tag closes only what the parser surely closes (not across a
//   scope boundary such as a table or a cell, nor a phrase across a block);
// - a start tag closes only what the parser surely closes (a paragraph
//   before a block, a list item before the next, a cell before the next);
// - formatting elements closed out of order stay counted until their own
//   end tag (or their cell's end), as the parser keeps and reopens them.
// Two bounds hold on the text given out:
// - depth: no start tag is kept that would take the open elements and the
//   formatting elements to be reopened beyond kMaxDepth (browsers also cap
//   their trees near it); its text stays;
// - work: the scans and the elements the model counts stay within
//   kWorkBudget, whatever the text's size; a text that needs more is given
//   as its text alone (tags, comments and raw-text elements go, from its
//   start), and the caller is told.
// A text within both bounds is given back unchanged, byte for byte. What
// is given out is still for the cleaner to read and write anew: this pass
// makes nothing safe, it only bounds the parse.
// Pure and stateless; safe from any thread. Linear in the text's size.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qw::cms {

class MarkupBudget {
 public:
  // Open elements and formatting elements to reopen, at most.
  static constexpr size_t kMaxDepth = 512;
  // The work allowed, whatever the text's size (so that a text given out
  // is within the bounds when read again): a tag counts the elements open
  // when it comes, and each element the parser makes counts 64.
  static constexpr size_t kWorkBudget = size_t{1} << 24;

  struct Bounded {
    std::string html;           // within both bounds
    bool overBudget = false;    // the work budget ran out: only text is left
  };
  // `html` within both bounds: unchanged when it already is.
  static Bounded bound(std::string_view html);
};

}  // namespace qw::cms
