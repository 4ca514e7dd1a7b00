#include "cms/ContentCleaner.h"

#include <gumbo.h>

#include <optional>
#include <unordered_map>
#include <vector>

#include "cms/MarkupBudget.h"
#include "host/text/AsciiText.h"

namespace qw::cms {

namespace {

// The elements written, each with the attributes it keeps besides
// kCommonAttributes. Addresses are the attributes of kAddressAttributes.
struct ElementRule {
  std::string_view name;
  std::string_view attributes;  // separated by blanks
};
constexpr ElementRule kElements[] = {
    {"a", "href target"},
    {"abbr", ""},
    {"acronym", ""},
    {"address", ""},
    {"b", ""},
    {"big", ""},
    {"blockquote", ""},
    {"br", "clear"},
    {"caption", "align"},
    {"center", ""},
    {"cite", ""},
    {"code", ""},
    {"col", "span width align valign"},
    {"colgroup", "span width align valign"},
    {"dd", ""},
    {"del", ""},
    {"dfn", ""},
    {"div", "align"},
    {"dl", ""},
    {"dt", ""},
    {"em", ""},
    {"font", "color face size"},
    {"h1", "align"},
    {"h2", "align"},
    {"h3", "align"},
    {"h4", "align"},
    {"h5", "align"},
    {"h6", "align"},
    {"hr", "size width noshade color align"},
    {"i", ""},
    {"img", "src alt width height border align hspace vspace"},
    {"ins", ""},
    {"kbd", ""},
    {"li", "type value"},
    {"marquee", "behavior direction scrollamount scrolldelay loop width height bgcolor"},
    {"ol", "type start"},
    {"p", "align"},
    {"pre", ""},
    {"q", ""},
    {"s", ""},
    {"samp", ""},
    {"small", ""},
    {"span", ""},
    {"strike", ""},
    {"strong", ""},
    {"sub", ""},
    {"sup", ""},
    {"table", "width height border cellpadding cellspacing bgcolor background align bordercolor frame rules summary"},
    {"tbody", "align valign"},
    {"td", "width height colspan rowspan align valign bgcolor background nowrap bordercolor"},
    {"tfoot", "align valign"},
    {"th", "width height colspan rowspan align valign bgcolor background nowrap bordercolor"},
    {"thead", "align valign"},
    {"tr", "align valign bgcolor height background"},
    {"tt", ""},
    {"u", ""},
    {"ul", "type"},
    {"var", ""},
};
constexpr std::string_view kCommonAttributes[] = {"title", "class", "style", "dir", "lang"};
constexpr std::string_view kAddressAttributes[] = {"href", "src", "background"};
constexpr std::string_view kSchemes[] = {"http", "https", "mailto", "ftp"};
constexpr std::string_view kStyleProperties[] = {
    "color",         "background-color", "font",          "font-family",  "font-size",     "font-style",
    "font-weight",   "font-variant",     "text-align",    "text-decoration", "text-indent", "text-transform",
    "line-height",   "letter-spacing",   "word-spacing",  "vertical-align", "white-space", "width",
    "height",        "margin",           "margin-top",    "margin-right", "margin-bottom", "margin-left",
    "padding",       "padding-top",      "padding-right", "padding-bottom", "padding-left", "border",
    "border-top",    "border-right",     "border-bottom", "border-left",  "border-width",  "border-style",
    "border-color",  "border-collapse",  "border-spacing", "float",       "clear",
};
constexpr bool isVoid(std::string_view name) { return name == "br" || name == "hr" || name == "img" || name == "col"; }

template <size_t N>
bool listed(const std::string_view (&list)[N], std::string_view s) {
  for (std::string_view x : list)
    if (x == s) return true;
  return false;
}

// Whether attribute `a` is kept on an element whose own attributes are `own`.
bool allowedOn(const std::vector<std::string_view>& own, std::string_view a) {
  if (listed(kCommonAttributes, a)) return true;
  for (std::string_view x : own)
    if (x == a) return true;
  return false;
}

const std::unordered_map<std::string_view, std::vector<std::string_view>>& elementTable() {
  static const auto table = [] {
    std::unordered_map<std::string_view, std::vector<std::string_view>> t;
    for (const ElementRule& e : kElements) {
      std::vector<std::string_view>& names = t[e.name];
      for (size_t at = 0; at < e.attributes.size();) {
        size_t end = e.attributes.find(' ', at);
        if (end == std::string_view::npos) end = e.attributes.size();
        if (end > at) names.push_back(e.attributes.substr(at, end - at));
        at = end + 1;
      }
    }
    return t;
  }();
  return table;
}

// Elements that go with their whole content: what runs, loads or embeds,
// what a browser reads as raw text, foreign content and form controls.
bool droppedWhole(GumboTag tag) {
  switch (tag) {
    case GUMBO_TAG_SCRIPT: case GUMBO_TAG_STYLE: case GUMBO_TAG_LINK: case GUMBO_TAG_META: case GUMBO_TAG_BASE:
    case GUMBO_TAG_SVG: case GUMBO_TAG_MATH: case GUMBO_TAG_IFRAME: case GUMBO_TAG_FRAME: case GUMBO_TAG_FRAMESET:
    case GUMBO_TAG_OBJECT: case GUMBO_TAG_EMBED: case GUMBO_TAG_APPLET: case GUMBO_TAG_PARAM:
    case GUMBO_TAG_TEMPLATE: case GUMBO_TAG_NOSCRIPT: case GUMBO_TAG_TEXTAREA: case GUMBO_TAG_TITLE:
    case GUMBO_TAG_XMP: case GUMBO_TAG_PLAINTEXT: case GUMBO_TAG_NOEMBED: case GUMBO_TAG_NOFRAMES:
    case GUMBO_TAG_HEAD: case GUMBO_TAG_INPUT: case GUMBO_TAG_BUTTON: case GUMBO_TAG_SELECT: case GUMBO_TAG_OPTION:
    case GUMBO_TAG_OPTGROUP: case GUMBO_TAG_DATALIST: case GUMBO_TAG_KEYGEN: case GUMBO_TAG_OUTPUT:
    case GUMBO_TAG_ISINDEX: case GUMBO_TAG_AUDIO: case GUMBO_TAG_VIDEO: case GUMBO_TAG_SOURCE: case GUMBO_TAG_TRACK:
    case GUMBO_TAG_CANVAS: case GUMBO_TAG_MAP: case GUMBO_TAG_AREA: case GUMBO_TAG_BGSOUND: case GUMBO_TAG_MENUITEM:
      return true;
    default:
      return false;
  }
}

bool isControl(unsigned char c) { return c < 0x20 || c == 0x7f; }

bool isAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isAlnum(char c) { return isAlpha(c) || isDigit(c); }

constexpr std::string_view kNbsp = "\xc2\xa0";

// Text between tags: "&", "<" and ">" as entities, a no-break space as
// "&nbsp;" (as editors write it), NUL dropped, a carriage return as a line
// break and another control character as U+FFFD (as a parser reads them
// back, so that the text alone settles too). In a double-quoted attribute
// value (`inValue`) '"' too, and "[" and "{" as character references, so
// that no page mark or label stands inside a tag.
void appendEscaped(std::string& out, std::string_view s, bool inValue) {
  for (size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '&') {
      out += "&amp;";
    } else if (c == '<') {
      out += "&lt;";
    } else if (c == '>') {
      out += "&gt;";
    } else if (c == '\0') {
    } else if (c == '\r') {
      out += '\n';  // as a parser reads it back
    } else if (isControl(static_cast<unsigned char>(c)) && c != '\t' && c != '\n' && c != '\f' && c != 0x7f) {
      out += "\xef\xbf\xbd";  // U+FFFD, as a parser reads it back
    } else if (s.substr(i, kNbsp.size()) == kNbsp) {
      out += "&nbsp;";
      ++i;
    } else if (inValue && c == '"') {
      out += "&quot;";
    } else if (inValue && c == '[') {
      out += "&#91;";
    } else if (inValue && c == '{') {
      out += "&#123;";
    } else {
      out += c;
    }
  }
}

// An address as a browser's address parser reads it, or nothing when its
// scheme is not one of kSchemes.
std::optional<std::string> cleanAddress(std::string_view value) {
  size_t b = 0, e = value.size();
  while (b < e && static_cast<unsigned char>(value[b]) <= 0x20) ++b;
  while (e > b && static_cast<unsigned char>(value[e - 1]) <= 0x20) --e;
  std::string a;
  for (char c : value.substr(b, e - b)) {
    if (c == '\t' || c == '\n' || c == '\r') continue;
    if (isControl(static_cast<unsigned char>(c))) return std::nullopt;
    a += c;
  }
  if (!a.empty() && isAlpha(a[0])) {
    size_t i = 1;
    while (i < a.size() && (isAlnum(a[i]) || a[i] == '+' || a[i] == '-' || a[i] == '.')) ++i;
    if (i < a.size() && a[i] == ':' && !listed(kSchemes, text::asciiLower(a.substr(0, i)))) return std::nullopt;
  }
  std::string out;
  for (char c : a) {
    if (c == '[')
      out += "%5B";
    else if (c == '{')
      out += "%7B";
    else
      out += c;
  }
  return out;
}

// One declaration's value: words, numbers, colours (rgb() and rgba() of
// numbers), font names; nothing that calls, escapes, comments or nests.
bool plainStyleValue(std::string_view v) {
  if (v.empty()) return false;
  int singles = 0, doubles = 0;
  for (size_t i = 0; i < v.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(v[i]);
    if (c == '(') {
      const std::string before = text::asciiLower(v.substr(0, i));
      if (!before.ends_with("rgb") && !before.ends_with("rgba")) return false;
      const size_t close = v.find(')', i);
      if (close == std::string_view::npos) return false;
      for (char d : v.substr(i + 1, close - i - 1))
        if (!isDigit(d) && d != ' ' && d != ',' && d != '.' && d != '%') return false;
      i = close;
      continue;
    }
    if (c == '\'') ++singles;
    if (c == '"') ++doubles;
    const bool plain = c >= 0x80 || isAlnum(static_cast<char>(c)) ||
                       std::string_view(" #%.,-+!'\"").find(static_cast<char>(c)) != std::string_view::npos;
    if (!plain) return false;
  }
  return singles % 2 == 0 && doubles % 2 == 0;
}

// The declarations of kStyleProperties with plain values, as
// "name: value; name: value", or "" when none is left.
std::string cleanStyle(std::string_view style) {
  std::string out;
  for (size_t at = 0; at <= style.size();) {
    size_t end = style.find(';', at);
    if (end == std::string_view::npos) end = style.size();
    const std::string_view declaration = style.substr(at, end - at);
    at = end + 1;
    const size_t colon = declaration.find(':');
    if (colon == std::string_view::npos) continue;
    std::string name = text::asciiLower(text::trimWhitespace(declaration.substr(0, colon)));
    std::string value(text::trimWhitespace(declaration.substr(colon + 1)));
    for (char& c : value)
      if (c == '\t' || c == '\n' || c == '\r' || c == '\f') c = ' ';
    if (!listed(kStyleProperties, name) || !plainStyleValue(value)) continue;
    if (!out.empty()) out += "; ";
    out += name + ": " + value;
  }
  return out;
}

// What one reading writes: the markup, and the text alone (what is kept
// when the markup does not settle).
class Writer {
 public:
  explicit Writer(size_t limit) : limit_(limit) {}

  // `depth`: the elements written around them; `nesting`: all elements.
  void children(const GumboVector& nodes, int depth, int nesting) {
    for (unsigned i = 0; i < nodes.length; ++i) node(static_cast<const GumboNode*>(nodes.data[i]), depth, nesting);
  }

  const std::string& markup() const { return markup_; }
  const std::string& text() const { return text_; }
  bool overflowed() const { return markup_.size() > limit_; }

 private:
  // Deeper elements are written as their content, so that neither the
  // writer nor a browser nests without bound; below kMaxNesting (of any
  // elements) nothing is written.
  static constexpr int kMaxDepth = 200;
  static constexpr int kMaxNesting = 1000;

  void node(const GumboNode* n, int depth, int nesting) {
    switch (n->type) {
      case GUMBO_NODE_TEXT:
      case GUMBO_NODE_WHITESPACE:
      case GUMBO_NODE_CDATA: {
        const std::string_view t(n->v.text.text);
        appendEscaped(markup_, t, false);
        appendEscaped(text_, t, false);
        return;
      }
      case GUMBO_NODE_ELEMENT:
        element(n->v.element, depth, nesting + 1);
        return;
      default:  // comments, templates, the document
        return;
    }
  }

  void element(const GumboElement& el, int depth, int nesting) {
    if (el.tag_namespace != GUMBO_NAMESPACE_HTML || droppedWhole(el.tag) || nesting >= kMaxNesting) return;
    const std::string_view name = el.tag == GUMBO_TAG_UNKNOWN ? std::string_view() : gumbo_normalized_tagname(el.tag);
    const auto& table = elementTable();
    const auto rule = table.find(name);
    if (rule == table.end() || depth >= kMaxDepth || overflowed()) {
      children(el.children, depth, nesting);
      return;
    }
    markup_ += '<';
    markup_ += name;
    for (unsigned i = 0; i < el.attributes.length; ++i)
      attribute(rule->second, *static_cast<const GumboAttribute*>(el.attributes.data[i]));
    markup_ += '>';
    if (isVoid(name)) return;
    // A parser drops a line break that follows <pre> at once.
    if (el.tag == GUMBO_TAG_PRE && el.children.length > 0) {
      const GumboNode* first = static_cast<const GumboNode*>(el.children.data[0]);
      if ((first->type == GUMBO_NODE_TEXT || first->type == GUMBO_NODE_WHITESPACE) && first->v.text.text[0] == '\n')
        markup_ += '\n';
    }
    children(el.children, depth + 1, nesting);
    markup_ += "</";
    markup_ += name;
    markup_ += '>';
  }

  void attribute(const std::vector<std::string_view>& own, const GumboAttribute& a) {
    if (a.attr_namespace != GUMBO_ATTR_NAMESPACE_NONE) return;
    const std::string name = text::asciiLower(a.name);
    if (!allowedOn(own, name)) return;
    std::string value = a.value ? a.value : "";
    if (listed(kAddressAttributes, name)) {
      std::optional<std::string> address = cleanAddress(value);
      if (!address) return;
      value = std::move(*address);
    } else if (name == "style") {
      value = cleanStyle(value);
      if (value.empty()) return;
    } else if (name == "target") {
      if (text::asciiLower(value) != "_blank") return;
      value = "_blank";
    }
    markup_ += ' ';
    markup_ += name;
    markup_ += "=\"";
    appendEscaped(markup_, value, true);
    markup_ += '"';
  }

  size_t limit_;
  std::string markup_, text_;
};

// One parse of a text as a fragment of a body; owns the tree.
struct Parsed {
  explicit Parsed(const std::string& html) : options(kGumboDefaultOptions) {
    options.fragment_context = GUMBO_TAG_BODY;
    options.fragment_namespace = GUMBO_NAMESPACE_HTML;
    // The parser keeps, with each error, a copy of the elements then open:
    // deeply nested markup would take memory by the square of its depth.
    options.max_errors = 0;
    output = gumbo_parse_with_options(&options, html.data(), html.size());
  }
  ~Parsed() { gumbo_destroy_output(&options, output); }
  Parsed(const Parsed&) = delete;
  Parsed& operator=(const Parsed&) = delete;

  GumboOptions options;
  GumboOutput* output;
};

// Markup that grows beyond this in one reading (the parser's rules reopen
// formatting elements) is kept as its text.
size_t growthLimit(size_t size) { return size * 8 + 4096; }

// Readings until the output settles; markup that still changes after them
// is kept as its text, which settles at once.
constexpr int kMaxReadings = 4;

}  // namespace

std::string ContentCleaner::clean(std::string_view html) {
  std::string current(html);  // gumbo wants a terminated buffer
  std::string text;
  for (int reading = 0; reading < kMaxReadings; ++reading) {
    const MarkupBudget::Bounded bounded = MarkupBudget::bound(current);
    Parsed parsed(bounded.html);
    Writer w(growthLimit(current.size()));
    w.children(parsed.output->root->v.element.children, 0, 0);
    if (w.overflowed() || bounded.overBudget) return w.text();
    if (w.markup() == current) return current;
    current = w.markup();
    text = w.text();
  }
  return text;
}

bool ContentCleaner::allowedElement(std::string_view name) { return elementTable().contains(name); }

bool ContentCleaner::allowedAttribute(std::string_view element, std::string_view attribute) {
  const auto& table = elementTable();
  const auto rule = table.find(element);
  return rule != table.end() && allowedOn(rule->second, attribute);
}

}  // namespace qw::cms
