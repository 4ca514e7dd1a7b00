// CleanMarkupCheck: whether a text holds only what the content cleaner
// writes, checked twice over, so that neither check's parser has the last
// word:
// - lexically: every "<" opens a start or end tag of an allow-listed
//   element (no comment, doctype, processing instruction or other tag), and
//   no tag holds "[" or "{" (a page mark or a label);
// - by a parse (libgumbo, as a fragment of a body): every element is an
//   allow-listed HTML element, every attribute allow-listed on it, no
//   address has a scheme other than http, https, mailto or ftp, and there is
//   no comment.
// A third check, neverWritten, does not ask the cleaner at all: it looks for
// what must never come out of it, from a list of its own (elements that run,
// load or embed, event attributes, script addresses, style that calls or
// escapes), in the addresses, style values and targets as a browser reads
// them (entities decoded; blanks and control characters before an address
// and tabs and line breaks in it dropped; no blank in a style value).
// parsedDepth measures how deep a text nests once parsed.
// Header-only, for tests and the fuzz targets.
#pragma once

#include <gumbo.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cms/ContentCleaner.h"

namespace qw::test {

namespace clean_check {

inline std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

inline bool nameChar(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

inline std::string lexical(std::string_view html) {
  for (size_t at = html.find('<'); at != std::string_view::npos; at = html.find('<', at + 1)) {
    size_t i = at + 1;
    if (i < html.size() && html[i] == '/') ++i;
    const size_t nameStart = i;
    while (i < html.size() && nameChar(html[i])) ++i;
    const std::string name = lower(html.substr(nameStart, i - nameStart));
    if (name.empty() || !cms::ContentCleaner::allowedElement(name))
      return "a \"<\" that opens no allow-listed tag at " + std::to_string(at);
    const size_t close = html.find('>', i);
    if (close == std::string_view::npos) return "a tag left open at " + std::to_string(at);
    const std::string_view tag = html.substr(at, close - at);
    if (tag.find_first_of("[{") != std::string_view::npos) return "a page mark or label in the tag " + std::string(tag);
  }
  return "";
}

// The scheme a browser's address parser finds (blanks and control
// characters around, tabs and line breaks inside do not count).
inline bool schemeAllowed(std::string_view value) {
  std::string address;
  for (char c : value)
    if (c != '\t' && c != '\n' && c != '\r') address += c;
  const size_t b = address.find_first_not_of(std::string_view("\0\x01\x02\x03\x04\x05\x06\x07\x08\x0b\x0c"
                                                              "\x0e\x0f\x10\x11\x12\x13\x14\x15\x16\x17\x18"
                                                              "\x19\x1a\x1b\x1c\x1d\x1e\x1f ", 30));
  if (b == std::string::npos) return true;
  address.erase(0, b);
  auto alpha = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  if (address.empty() || !alpha(address[0])) return true;
  size_t i = 1;
  while (i < address.size() && (nameChar(address[i]) || address[i] == '+' || address[i] == '-' || address[i] == '.')) ++i;
  if (i == address.size() || address[i] != ':') return true;
  const std::string scheme = lower(address.substr(0, i));
  return scheme == "http" || scheme == "https" || scheme == "mailto" || scheme == "ftp";
}

inline std::string visit(const GumboNode* n) {
  if (n->type == GUMBO_NODE_COMMENT) return "a comment";
  if (n->type == GUMBO_NODE_TEMPLATE) return "a template";
  if (n->type != GUMBO_NODE_ELEMENT) return "";
  const GumboElement& el = n->v.element;
  const std::string name = el.tag == GUMBO_TAG_UNKNOWN
                               ? lower(std::string_view(el.original_tag.data, el.original_tag.length))
                               : std::string(gumbo_normalized_tagname(el.tag));
  if (el.tag_namespace != GUMBO_NAMESPACE_HTML || !cms::ContentCleaner::allowedElement(name))
    return "the element " + name;
  for (unsigned i = 0; i < el.attributes.length; ++i) {
    const auto* a = static_cast<const GumboAttribute*>(el.attributes.data[i]);
    const std::string attribute = lower(a->name);
    if (!cms::ContentCleaner::allowedAttribute(name, attribute)) return "the attribute " + name + " " + attribute;
    if ((attribute == "href" || attribute == "src" || attribute == "background") && !schemeAllowed(a->value))
      return "the address " + std::string(a->value);
  }
  for (unsigned i = 0; i < el.children.length; ++i) {
    std::string wrong = visit(static_cast<const GumboNode*>(el.children.data[i]));
    if (!wrong.empty()) return wrong;
  }
  return "";
}

// The forbidden forms, independent of the cleaner's allow-list.
inline constexpr std::string_view kForbiddenElements[] = {
    "script", "style",    "iframe", "frame",  "frameset", "object",   "embed",  "applet",   "svg",
    "math",   "link",     "meta",   "base",   "form",     "input",    "button", "textarea", "select",
    "option", "template", "xmp",    "plaintext", "noscript", "noembed", "noframes", "title", "isindex"};
inline constexpr std::string_view kScriptAddresses[] = {"javascript:", "vbscript:", "livescript:", "data:"};
inline constexpr std::string_view kForbiddenInStyle[] = {"url(",   "expression(", "\\",       "/*",
                                                         "@import", "javascript:", "vbscript:"};

// `value` lower case, without blanks and control characters.
inline std::string squeezed(std::string_view value) {
  std::string out;
  for (char c : lower(value))
    if (static_cast<unsigned char>(c) > 0x20 && c != 0x7f) out += c;
  return out;
}

inline std::string forbiddenIn(const GumboNode* n) {
  if (n->type != GUMBO_NODE_ELEMENT) return n->type == GUMBO_NODE_COMMENT ? "a comment" : "";
  const GumboElement& el = n->v.element;
  const std::string name = el.tag == GUMBO_TAG_UNKNOWN
                               ? lower(std::string_view(el.original_tag.data, el.original_tag.length))
                               : std::string(gumbo_normalized_tagname(el.tag));
  for (std::string_view f : kForbiddenElements)
    if (name == f) return "the element " + name;
  for (unsigned i = 0; i < el.attributes.length; ++i) {
    const auto* a = static_cast<const GumboAttribute*>(el.attributes.data[i]);
    const std::string attribute = lower(a->name), value = squeezed(a->value);
    if (attribute.starts_with("on")) return "the event attribute " + attribute;
    const bool address = attribute == "href" || attribute == "src" || attribute == "background" ||
                         attribute == "action" || attribute == "formaction" || attribute == "srcset" ||
                         attribute == "target";
    if (address) {
      // As a browser reads an address: blanks and control characters
      // before it go, tabs and line breaks anywhere.
      std::string read;
      for (char c : lower(a->value))
        if (c != '\t' && c != '\n' && c != '\r' && (!read.empty() || static_cast<unsigned char>(c) > 0x20)) read += c;
      for (std::string_view f : kScriptAddresses)
        if (read.starts_with(f)) return attribute + "=\"" + a->value + "\"";
    }
    if (attribute == "style")
      for (std::string_view f : kForbiddenInStyle)
        if (value.find(f) != std::string::npos) return "style=\"" + std::string(a->value) + "\"";
  }
  for (unsigned i = 0; i < el.children.length; ++i) {
    std::string wrong = forbiddenIn(static_cast<const GumboNode*>(el.children.data[i]));
    if (!wrong.empty()) return wrong;
  }
  return "";
}

}  // namespace clean_check

// "" when `html` holds nothing of the forbidden forms, else the first found.
inline std::string neverWritten(std::string_view html) {
  const std::string low = clean_check::lower(html);
  for (std::string_view f : clean_check::kForbiddenElements)
    if (low.find("<" + std::string(f)) != std::string::npos) return "a <" + std::string(f) + " tag";
  if (low.find("<!") != std::string::npos || low.find("<?") != std::string::npos) return "a comment or declaration";
  const std::string copy(html);
  GumboOptions options = kGumboDefaultOptions;
  options.fragment_context = GUMBO_TAG_BODY;
  options.max_errors = 0;
  GumboOutput* out = gumbo_parse_with_options(&options, copy.data(), copy.size());
  std::string wrong;
  const GumboVector& top = out->root->v.element.children;
  for (unsigned i = 0; i < top.length && wrong.empty(); ++i)
    wrong = clean_check::forbiddenIn(static_cast<const GumboNode*>(top.data[i]));
  gumbo_destroy_output(&options, out);
  return wrong;
}

// "" when `html` holds only allow-listed markup, else what does not belong.
inline std::string notAllowListed(std::string_view html) {
  std::string wrong = clean_check::lexical(html);
  if (!wrong.empty()) return wrong;
  const std::string copy(html);
  GumboOptions options = kGumboDefaultOptions;
  options.fragment_context = GUMBO_TAG_BODY;
  options.max_errors = 0;
  GumboOutput* out = gumbo_parse_with_options(&options, copy.data(), copy.size());
  const GumboVector& top = out->root->v.element.children;
  for (unsigned i = 0; i < top.length && wrong.empty(); ++i)
    wrong = clean_check::visit(static_cast<const GumboNode*>(top.data[i]));
  gumbo_destroy_output(&options, out);
  return wrong;
}

// The deepest element of `html` read as the cleaner reads it (a fragment
// of a body; the html element is at depth 1), walked without recursion.
inline size_t parsedDepth(std::string_view html) {
  const std::string copy(html);
  GumboOptions options = kGumboDefaultOptions;
  options.fragment_context = GUMBO_TAG_BODY;
  options.max_errors = 0;
  GumboOutput* out = gumbo_parse_with_options(&options, copy.data(), copy.size());
  size_t deepest = 0;
  std::vector<std::pair<const GumboNode*, size_t>> todo{{out->root, 0}};
  while (!todo.empty()) {
    auto [n, depth] = todo.back();
    todo.pop_back();
    if (n->type != GUMBO_NODE_ELEMENT) continue;
    deepest = std::max(deepest, depth);
    for (unsigned i = 0; i < n->v.element.children.length; ++i)
      todo.emplace_back(static_cast<const GumboNode*>(n->v.element.children.data[i]), depth + 1);
  }
  gumbo_destroy_output(&options, out);
  return deepest;
}

}  // namespace qw::test
