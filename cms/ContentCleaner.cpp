#include "cms/ContentCleaner.h"

#include <gumbo.h>

#include <algorithm>
#include <cctype>
#include <utility>
#include <vector>

#include "host/text/CaseFold.h"

namespace qw::cms {

namespace {

using Range = std::pair<size_t, size_t>;  // [begin, end) byte offsets into the source

// The handlers the forum-tag rules write; nothing else may keep an on*.
constexpr std::string_view kBlurHandler = "this.blur()";
constexpr std::string_view kResizeHandler = "javascript:if(this.width>screen.width-333)this.width=screen.width-333";

std::string lowerAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The scheme test a browser makes: blanks and control characters inside
// the value do not count.
std::string schemeText(std::string_view value) {
  std::string out;
  for (char c : value)
    if (static_cast<unsigned char>(c) > 0x20) out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool allowedHandler(std::string_view name, std::string_view value) {
  return (name == "onfocus" && value == kBlurHandler) || (name == "onload" && value == kResizeHandler);
}

bool dangerousAttribute(const GumboElement& el, const GumboAttribute& a) {
  const std::string name = lowerAscii(a.name);
  const std::string value = a.value ? a.value : "";
  if (name.size() > 2 && name.compare(0, 2, "on") == 0) return !allowedHandler(name, value);
  if (name == "srcdoc") return true;
  const std::string scheme = schemeText(value);
  if (scheme.starts_with("javascript:") || scheme.starts_with("vbscript:")) return true;
  if (scheme.starts_with("data:")) return !(el.tag == GUMBO_TAG_IMG && name == "src");
  return false;
}

bool hasSource(const GumboElement& el) { return el.original_tag.data != nullptr && el.original_tag.length > 0; }

// The end of an element in the source: its end tag, or its last descendant.
size_t elementEnd(const GumboNode* n, size_t sourceSize) {
  const GumboElement& el = n->v.element;
  if (el.original_end_tag.data && el.original_end_tag.length)
    return el.end_pos.offset + el.original_end_tag.length;
  size_t end = el.start_pos.offset + el.original_tag.length;
  for (unsigned i = 0; i < el.children.length; ++i) {
    const GumboNode* c = static_cast<const GumboNode*>(el.children.data[i]);
    if (c->type == GUMBO_NODE_ELEMENT || c->type == GUMBO_NODE_TEMPLATE) {
      if (hasSource(c->v.element)) end = std::max(end, elementEnd(c, sourceSize));
    } else {
      end = std::max(end, c->v.text.start_pos.offset + c->v.text.original_text.length);
    }
  }
  // A script left open runs to the end of the text.
  if (el.tag == GUMBO_TAG_SCRIPT) end = sourceSize;
  return std::min(end, sourceSize);
}

bool metaRefresh(const GumboElement& el) {
  if (el.tag != GUMBO_TAG_META) return false;
  const GumboAttribute* a = gumbo_get_attribute(&el.attributes, "http-equiv");
  return a && a->value && text::toLower(a->value).find("refresh") != std::string::npos;
}

void collect(const GumboNode* n, const char* source, size_t size, std::vector<Range>& cuts) {
  if (n->type == GUMBO_NODE_DOCUMENT) {
    for (unsigned i = 0; i < n->v.document.children.length; ++i)
      collect(static_cast<const GumboNode*>(n->v.document.children.data[i]), source, size, cuts);
    return;
  }
  if (n->type != GUMBO_NODE_ELEMENT && n->type != GUMBO_NODE_TEMPLATE) return;
  const GumboElement& el = n->v.element;
  if (hasSource(el)) {
    const size_t start = el.start_pos.offset;
    if (el.tag == GUMBO_TAG_SCRIPT || (el.tag == GUMBO_TAG_UNKNOWN && lowerAscii(std::string_view(
                                                                            el.original_tag.data, el.original_tag.length))
                                                                            .starts_with("<script"))) {
      cuts.emplace_back(start, elementEnd(n, size));
      return;
    }
    if (el.tag == GUMBO_TAG_BASE || metaRefresh(el)) {
      cuts.emplace_back(start, start + el.original_tag.length);
    } else {
      for (unsigned i = 0; i < el.attributes.length; ++i) {
        const GumboAttribute* a = static_cast<const GumboAttribute*>(el.attributes.data[i]);
        if (!dangerousAttribute(el, *a) || !a->original_name.data) continue;
        const size_t from = static_cast<size_t>(a->original_name.data - source);
        size_t to = from + a->original_name.length;
        if (a->original_value.data && a->original_value.length)
          to = static_cast<size_t>(a->original_value.data - source) + a->original_value.length;
        if (from < size && to <= size && from < to) cuts.emplace_back(from, to);
      }
    }
  }
  for (unsigned i = 0; i < el.children.length; ++i)
    collect(static_cast<const GumboNode*>(el.children.data[i]), source, size, cuts);
}

}  // namespace

std::string ContentCleaner::clean(std::string_view html) {
  if (html.empty()) return {};
  const std::string source(html);  // gumbo wants a terminated buffer
  GumboOutput* out = gumbo_parse_with_options(&kGumboDefaultOptions, source.data(), source.size());
  std::vector<Range> cuts;
  collect(out->document, source.data(), source.size(), cuts);
  gumbo_destroy_output(&kGumboDefaultOptions, out);
  if (cuts.empty()) return source;
  std::sort(cuts.begin(), cuts.end());
  std::string result;
  result.reserve(source.size());
  size_t at = 0;
  for (const auto& [from, to] : cuts) {
    if (to <= at) continue;
    if (from > at) result.append(source, at, from - at);
    at = std::max(at, to);
  }
  if (at < source.size()) result.append(source, at);
  return result;
}

}  // namespace qw::cms
