/*
 * Holds the table of snippet kinds and reads definitions against it. The token before the first
 * comma selects the row, and the row's value count decides whether the rest is split and counted
 * or taken as HTML.
 */
#include "cms/SnippetKinds.h"

#include <algorithm>

#include "host/text/AsciiText.h"

namespace qw::cms {

namespace {

// The lookups return pointers into this table; it has static storage, so they stay valid.
constexpr SnippetKind kKinds[] = {
    {"GetArticleList", 0, 20, "AddClassJS.asp", "栏目文章列表"},
    {"GetMarqueeArticle", 0, 15, "AddMarqueeArticleJS.asp", "滚动文章"},
    {"GetPicArticleList", 0, 14, "AddPicArticleJS.asp", "图片文章"},
    {"GetStripArticle", 0, 11, "AddStripArticleJS.asp", "今日头条"},
    {"GetExtJS", 1, kFreeText, "AddExtJS.asp", "自由HTML"},
    {"GetWordJS", 1, 18, "AddWordJS.asp", "文字列表"},
};

bool sameText(std::string_view a, std::string_view b) { return text::asciiLower(a) == text::asciiLower(b); }


// The comma belongs to the match, so a text beginning "GetExtJSX," keeps its start.
constexpr std::string_view kFreeToken = "GetExtJS,";

}  // namespace

std::span<const SnippetKind> snippetKinds() { return kKinds; }

const SnippetKind* snippetKind(std::string_view token) {
  for (const auto& k : kKinds)
    if (sameText(k.token, token)) return &k;
  return nullptr;
}

const SnippetKind* snippetKindOfEditor(std::string_view editor) {
  for (const auto& k : kKinds)
    if (sameText(k.editor, editor)) return &k;
  return nullptr;
}

std::vector<std::string> splitSnippetConfig(std::string_view stored) {
  std::string text(text::trimWhitespace(stored));
  // Quotes go before the split and therefore do not shield a comma: "a,b",c gives the three
  // elements a, b and c.
  std::erase(text, '"');
  std::vector<std::string> out;
  size_t start = 0;
  for (size_t comma; (comma = text.find(',', start)) != std::string::npos; start = comma + 1)
    out.push_back(text.substr(start, comma - start));
  // The rest after the last comma is added even when empty, so n commas give n + 1 elements and a
  // trailing comma counts as one more value.
  out.push_back(text.substr(start));
  return out;
}

std::string snippetConfigToken(std::string_view stored) {
  std::string_view text = text::trimWhitespace(stored);
  // Without a comma, find gives npos and the whole text is the token.
  std::string token(text.substr(0, text.find(',')));
  std::erase(token, '"');
  return token;
}

std::string freeSnippetHtml(std::string_view stored) {
  stored = text::trimWhitespace(stored);
  if (stored.size() >= kFreeToken.size() && sameText(stored.substr(0, kFreeToken.size()), kFreeToken))
    stored.remove_prefix(kFreeToken.size());
  return std::string(stored);
}

ConfigFault checkSnippetConfig(std::string_view posted, int jsType, const SnippetKind** kind) {
  const SnippetKind* k = snippetKind(snippetConfigToken(posted));
  // Set before the tests, so the caller learns the kind even when a fault is returned, and gets
  // null for an unknown token.
  if (kind) *kind = k;
  if (!k || k->jsType != jsType) return ConfigFault::UnknownKind;
  if (k->valueCount == kFreeText)
    return text::trimWhitespace(freeSnippetHtml(posted)).empty() ? ConfigFault::Empty : ConfigFault::None;
  // The token is an element too: GetWordJS with its 18 values must split into 19. The HTML kind
  // has to return above, as its count of -1 would ask for 0 elements here.
  return splitSnippetConfig(posted).size() == static_cast<size_t>(k->valueCount) + 1 ? ConfigFault::None
                                                                                      : ConfigFault::WrongCount;
}

}  // namespace qw::cms
