// SnippetKinds: the kinds of script-snippet definition (QW_JSFile.JSConfig)
// and how a stored definition is read.
//
// A definition is a kind token, then the kind's values, all separated by
// commas. The wizard kinds (the four function-label kinds of system
// snippets and the word list of free snippets) hold a fixed number of
// values that never contain a comma: every reader (editors, saver, page
// generator) removes every double quote and splits at every comma. The free
// HTML kind holds HTML after its token, commas and quotes included.
//
// The table is constant data; the functions are pure. Tokens match without
// regard to case, as the page generator matches function names.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qw::cms {

struct SnippetKind {
  std::string_view token;    // "GetArticleList": the first token of the definition
  int jsType;                // 0 system snippet, 1 free snippet
  int valueCount;            // values after the token; kFreeText for the HTML kind
  std::string_view editor;   // "AddClassJS.asp": the editor page of the kind
  std::string_view caption;  // "栏目文章列表": the kind as the console names it
};

inline constexpr int kFreeText = -1;

// Every kind an editor writes, system kinds first, each type in the order
// its editors are offered.
std::span<const SnippetKind> snippetKinds();
// The kind whose token is `token` (any case); nullptr for none.
const SnippetKind* snippetKind(std::string_view token);
// The kind whose editor page is `editor` (any case); nullptr for none.
const SnippetKind* snippetKindOfEditor(std::string_view editor);

// A stored wizard definition as the readers see it: without surrounding
// blanks (and line ends) and without any double quote, split at every comma. Element 0 is
// the kind token; an empty text gives one empty element.
std::vector<std::string> splitSnippetConfig(std::string_view stored);
// The first token of a definition, as splitSnippetConfig would give it.
std::string snippetConfigToken(std::string_view stored);
// The HTML of a free HTML definition: the text, without surrounding
// blanks, after its leading "GetExtJS," (only that one token is taken off;
// the same text later in the HTML stays), or the whole text when it does
// not begin so.
std::string freeSnippetHtml(std::string_view stored);

// Why a posted definition cannot be stored as a snippet of `jsType`.
enum class ConfigFault { None, UnknownKind, WrongCount, Empty };
// Checks a definition before it is stored: a known kind of `jsType`; for a
// wizard kind exactly its number of values; for the HTML kind some HTML.
ConfigFault checkSnippetConfig(std::string_view posted, int jsType, const SnippetKind** kind = nullptr);

}  // namespace qw::cms
