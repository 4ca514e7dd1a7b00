#include "cms/ContentCleaner.h"

#include <gumbo.h>

#include <algorithm>
#include <cctype>
#include <utility>
#include <vector>

#include "host/text/AsciiText.h"
#include "host/text/CaseFold.h"

namespace qw::cms {

namespace {

using Range = std::pair<size_t, size_t>;  // [begin, end) byte offsets into the source

// The handlers the forum-tag rules write; nothing else may keep an on*.
constexpr std::string_view kBlurHandler = "this.blur()";
constexpr std::string_view kResizeHandler = "javascript:if(this.width>screen.width-333)this.width=screen.width-333";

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
  const std::string name = text::asciiLower(a.name);
  const std::string value = a.value ? a.value : "";
  if (name.size() > 2 && name.compare(0, 2, "on") == 0) return !allowedHandler(name, value);
  if (name == "srcdoc") return true;
  const std::string scheme = schemeText(value);
  if (scheme.starts_with("javascript:") || scheme.starts_with("vbscript:")) return true;
  if (scheme.starts_with("data:")) return !(el.tag == GUMBO_TAG_IMG && name == "src");
  return false;
}

bool hasSource(const GumboElement& el) { return el.original_tag.data != nullptr && el.original_tag.length > 0; }

// The end of an element in the source: its end tag, or its last descendant
// (an element the parser implied, a tbody say, has descendants too).
size_t elementEnd(const GumboNode* n, size_t sourceSize) {
  const GumboElement& el = n->v.element;
  if (el.original_end_tag.data && el.original_end_tag.length)
    return el.end_pos.offset + el.original_end_tag.length;
  size_t end = hasSource(el) ? el.start_pos.offset + el.original_tag.length : 0;
  for (unsigned i = 0; i < el.children.length; ++i) {
    const GumboNode* c = static_cast<const GumboNode*>(el.children.data[i]);
    if (c->type == GUMBO_NODE_ELEMENT || c->type == GUMBO_NODE_TEMPLATE) {
      end = std::max(end, elementEnd(c, sourceSize));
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

std::string tagName(const GumboElement& el) {
  GumboStringPiece name = el.original_tag;
  gumbo_tag_from_original_text(&name);
  return text::asciiLower(std::string_view(name.data, name.length));
}

// An SVG animation that sets a link's address, which a value list can turn
// into a script address.
bool animatesAddress(const GumboElement& el) {
  if (el.tag_namespace != GUMBO_NAMESPACE_SVG) return false;
  const std::string name = tagName(el);
  if (name != "animate" && name != "set") return false;
  for (unsigned i = 0; i < el.attributes.length; ++i) {
    const GumboAttribute* a = static_cast<const GumboAttribute*>(el.attributes.data[i]);
    if (text::asciiLower(a->name) != "attributename" || !a->value) continue;
    const std::string target = text::asciiLower(a->value);
    if (target == "href" || target == "xlink:href") return true;
  }
  return false;
}

bool isScript(const GumboElement& el) {
  return el.tag == GUMBO_TAG_SCRIPT ||
         (el.tag == GUMBO_TAG_UNKNOWN &&
          text::asciiLower(std::string_view(el.original_tag.data, el.original_tag.length)).starts_with("<script"));
}

// Elements whose text the browser does not read as markup.
bool holdsRawText(const GumboNode* parent) {
  if (!parent || parent->type != GUMBO_NODE_ELEMENT || parent->v.element.tag_namespace != GUMBO_NAMESPACE_HTML)
    return false;
  switch (parent->v.element.tag) {
    case GUMBO_TAG_STYLE: case GUMBO_TAG_TEXTAREA: case GUMBO_TAG_TITLE: case GUMBO_TAG_XMP:
    case GUMBO_TAG_IFRAME: case GUMBO_TAG_NOEMBED: case GUMBO_TAG_NOFRAMES: case GUMBO_TAG_PLAINTEXT:
      return true;
    default:
      return false;
  }
}

// A start tag: "<" and an ASCII letter.
bool holdsStartTag(std::string_view s) {
  for (size_t i = s.find('<'); i != std::string_view::npos && i + 1 < s.size(); i = s.find('<', i + 1))
    if (std::isalpha(static_cast<unsigned char>(s[i + 1]))) return true;
  return false;
}

// One reading of the text: what to cut from it as the parser sees it.
class Pass {
 public:
  explicit Pass(const std::string& source) : src_(source) {}

  std::vector<Range> cuts(const GumboNode* document) {
    visit(document, nullptr);
    cutDroppedTags();
    return std::move(cuts_);
  }

 private:
  size_t offset(const char* p) const { return static_cast<size_t>(p - src_.data()); }
  void cut(size_t from, size_t to) {
    to = std::min(to, src_.size());
    if (from < to) cuts_.emplace_back(from, to);
  }
  void read(size_t from, size_t length) { read_.emplace_back(from, from + length); }

  void visit(const GumboNode* n, const GumboNode* parent) {
    if (n->type == GUMBO_NODE_DOCUMENT) {
      for (unsigned i = 0; i < n->v.document.children.length; ++i)
        visit(static_cast<const GumboNode*>(n->v.document.children.data[i]), n);
      return;
    }
    if (n->type != GUMBO_NODE_ELEMENT && n->type != GUMBO_NODE_TEMPLATE) {
      const GumboText& t = n->v.text;
      if (!t.original_text.data) return;
      const size_t from = offset(t.original_text.data);
      read(from, t.original_text.length);
      // Markup in text is a tag the parser dropped (a picture inside a
      // select, say), which a browser may well build.
      if ((n->type == GUMBO_NODE_TEXT || n->type == GUMBO_NODE_WHITESPACE) && !holdsRawText(parent) &&
          holdsStartTag(std::string_view(t.original_text.data, t.original_text.length)))
        cut(from, from + t.original_text.length);
      return;
    }
    const GumboElement& el = n->v.element;
    if (hasSource(el)) {
      const size_t start = el.start_pos.offset;
      read(start, el.original_tag.length);
      if (el.original_end_tag.data) read(el.end_pos.offset, el.original_end_tag.length);
      if (isScript(el) || animatesAddress(el)) {
        cut(start, elementEnd(n, src_.size()));
        return;
      }
      // A browser that runs script reads a noscript's content as text up to
      // the first "</noscript", and what follows as markup; this parser
      // reads it otherwise. The noscript goes as the browser reads it, and
      // the next reading sees the rest as the browser does.
      if (el.tag == GUMBO_TAG_NOSCRIPT && el.tag_namespace == GUMBO_NAMESPACE_HTML) {
        read(start, elementEnd(n, src_.size()) - start);
        cut(start, rawTextEnd(start + el.original_tag.length, "</noscript"));
        return;
      }
      if (el.tag == GUMBO_TAG_BASE || metaRefresh(el)) {
        cut(start, start + el.original_tag.length);
      } else {
        for (unsigned i = 0; i < el.attributes.length; ++i) {
          const GumboAttribute* a = static_cast<const GumboAttribute*>(el.attributes.data[i]);
          if (!dangerousAttribute(el, *a) || !a->original_name.data) continue;
          const size_t from = offset(a->original_name.data);
          size_t to = from + a->original_name.length;
          if (a->original_value.data && a->original_value.length)
            to = offset(a->original_value.data) + a->original_value.length;
          cut(from, to);
        }
      }
    }
    for (unsigned i = 0; i < el.children.length; ++i) visit(static_cast<const GumboNode*>(el.children.data[i]), n);
  }

  // Where a raw text that begins at `from` ends: after the ">" of the first
  // `endTag` (any case), or at the end of the text.
  size_t rawTextEnd(size_t from, std::string_view endTag) const {
    size_t at = src_.find("</", from);
    while (at != std::string::npos && text::asciiLower(std::string_view(src_).substr(at, endTag.size())) != endTag)
      at = src_.find("</", at + 2);
    if (at == std::string::npos) return src_.size();
    const size_t close = src_.find('>', at);
    return close == std::string::npos ? src_.size() : close + 1;
  }

  // Text no node accounts for holds the tokens the parser dropped: a second
  // <body> whose attributes it merged, a tag where none may stand. A gap
  // that holds a start tag goes.
  void cutDroppedTags() {
    std::sort(read_.begin(), read_.end());
    size_t at = 0;
    auto gap = [&](size_t to) {
      if (to > at && holdsStartTag(std::string_view(src_).substr(at, to - at))) cut(at, to);
    };
    for (const auto& [from, to] : read_) {
      gap(from);
      at = std::max(at, to);
    }
    gap(src_.size());
  }

  const std::string& src_;
  std::vector<Range> cuts_;
  std::vector<Range> read_;  // the source ranges of the parser's nodes
};

std::string withoutRanges(const std::string& source, std::vector<Range> cuts) {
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

// Cutting can join what is left into something that runs ("<" before a cut
// script, then "script>"), and a handler given twice shows its second copy
// once the first is cut: the text is read again until a reading cuts
// nothing. Markup that needs more readings than this is refused whole.
constexpr int kMaxReadings = 8;

}  // namespace

std::string ContentCleaner::clean(std::string_view html) {
  std::string text(html);  // gumbo wants a terminated buffer
  for (int reading = 0; reading < kMaxReadings && !text.empty(); ++reading) {
    GumboOutput* out = gumbo_parse_with_options(&kGumboDefaultOptions, text.data(), text.size());
    std::vector<Range> cuts = Pass(text).cuts(out->document);
    gumbo_destroy_output(&kGumboDefaultOptions, out);
    if (cuts.empty()) return text;
    text = withoutRanges(text, std::move(cuts));
  }
  return {};
}

}  // namespace qw::cms
