// LabelSyntax: how the page generator reads labels in a text, as pure
// functions over text (no database, no component), so the generator, the
// label wizards and the fuzz target share one reading.
//
// Function labels: "{$", then characters none of which is "{", "$" or "}"
// (line breaks included), then "}". Its call text is the label without CR LF
// pairs, without "{$" and "}", with its first "(" made "," and everything
// from its last ")" on cut, and without double quotes: "{$F(a,b)}" gives
// "F,a,b". A label without "(" or ")" has none.
//
// Stored names ("{LB_x}", "{JS_x}") are replaced in one pass through the
// rows in their order, exactly (letter case counts); a name a replacement
// brings in is replaced only when its row comes later, and text that was
// put in is never scanned by the replacement that put it.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cms/LabelDispatch.h"

namespace qw::cms {

// Every function-label match of `text`, in order, found before any
// replacement.
std::vector<std::string_view> functionLabelMatches(std::string_view text);
// The call text of a matched label; false when it has no "(" or no ")".
bool functionCallText(std::string_view label, std::string& call);

// Renders one label: its replacement, or nullopt when it failed (the label
// then stays as written).
using LabelCall = std::function<std::optional<std::string>(std::string_view callText)>;
// `content` with every function label replaced by what `call` returns for
// its call text; every occurrence of a matched text is replaced when it is
// handled, and the function is called once per match. A result holding a
// label text that a later match has is replaced again, as the rule says;
// the work stays near linear in the text and what the results put in.
// Raises qw::Error (7) when results holding labels again would grow the
// text beyond kMaxExpandedText (or what one pass gives, if more), or would
// take more work than sixteen times that.
std::string expandFunctionLabels(std::string_view content, const LabelCall& call);

// What a call text dispatches to: "" for an empty or unknown name,
// "标签参数溢出！" for a known name with another count, else what `render`
// returns for the row and the values (not trimmed).
using LabelRender = std::function<std::string(const LabelFunction&, std::span<const std::string>)>;
std::string dispatchCallText(std::string_view callText, const LabelRender& render);

// One stored name and what replaces it.
struct NamedText {
  std::string_view name;
  std::string_view text;
};
// The most a text may grow to by stored names: rows whose texts name each
// other grow a text exponentially (a label holding another twice, that one
// another twice, ...), which would exhaust the memory of the server.
inline constexpr size_t kMaxExpandedText = 4u << 20;
// Replaces, in row order, every occurrence of each row's name in `text` by
// its text. `prefix` ("{LB_") is the form names usually have; rows whose
// name has it are searched for only when the text holds such a name.
// Raises qw::Error (7) rather than let `text` grow beyond kMaxExpandedText.
void replaceNamesInOrder(std::string& text, std::string_view prefix, std::span<const NamedText> rows);

}  // namespace qw::cms
