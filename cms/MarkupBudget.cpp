#include "cms/MarkupBudget.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace qw::cms {

namespace {

// What the parser's rules say of an element (an HTML element unless noted).
enum Kind : unsigned {
  kVoid = 1u << 0,        // has no content and is never open
  kSpecial = 1u << 1,     // the parser's "special" category
  kBoundary = 1u << 2,    // ends the default scope
  kFormatting = 1u << 3,  // kept in the list of formatting elements
  kMarker = 1u << 4,      // opens a new stretch of that list (cells, captions, objects)
  kClosesP = 1u << 5,     // its start tag closes an open paragraph
  kRawText = 1u << 6,     // its content is text up to its own end tag
  kForeign = 1u << 7,     // SVG or MathML: what is inside follows other rules
  kButtonScope = 1u << 9,
  kListScope = 1u << 10,
  kTableScope = 1u << 11,
  kTablePart = 1u << 12,  // table, tbody, thead, tfoot, tr: the parser is in a table mode
  kHeading = 1u << 13,
  kMerged = 1u << 14,     // html, body, head, frameset: merged into what exists, never opened
  kIntegration = 1u << 15,  // inside SVG or MathML, HTML is read again inside it
  kNotHtml = 1u << 16,      // (of an open element) an SVG or MathML element: no HTML end tag closes to it
};

struct KindRule {
  std::string_view names;  // separated by blanks
  unsigned kind;
};
constexpr KindRule kKinds[] = {
    // (isindex and menuitem: the parser makes them, or what stands for
    // them, and leaves nothing open)
    {"area base basefont bgsound br col embed frame hr image img input isindex keygen link menuitem meta param source "
     "track wbr",
     kVoid},
    {"address applet area article aside base basefont bgsound blockquote body br button caption center col colgroup "
     "dd details dir div dl dt embed fieldset figcaption figure footer form frame frameset h1 h2 h3 h4 h5 h6 head "
     "header hgroup hr html iframe img input keygen li link listing main marquee menu meta nav noembed noframes "
     "noscript object ol p param plaintext pre script search section select source style summary table tbody td "
     "template textarea tfoot th thead title tr track ul wbr xmp mi mo mn ms mtext annotation-xml foreignobject desc",
     kSpecial},
    {"applet caption html table td th marquee object template mi mo mn ms mtext annotation-xml foreignobject desc "
     "title",
     kBoundary},
    {"a b big code em font i nobr s small strike strong tt u", kFormatting},
    {"applet caption marquee object td th template", kMarker},
    {"address article aside blockquote center details dialog dir div dl fieldset figcaption figure footer header "
     "hgroup main menu nav ol p search section summary ul h1 h2 h3 h4 h5 h6 pre listing form hr xmp plaintext li dd dt",
     kClosesP},
    {"script style xmp iframe noembed noframes textarea title", kRawText},
    {"svg math", kForeign},
    {"button", kButtonScope},
    {"ol ul", kListScope},
    {"html table template", kTableScope},
    {"table tbody thead tfoot tr", kTablePart},
    {"h1 h2 h3 h4 h5 h6", kHeading},
    {"html body head frameset", kMerged},
    {"mi mo mn ms mtext annotation-xml foreignobject desc title", kIntegration},
};

unsigned kindOf(std::string_view name) {
  static const auto table = [] {
    std::unordered_map<std::string_view, unsigned> t;
    for (const KindRule& r : kKinds)
      for (size_t at = 0; at < r.names.size();) {
        size_t end = r.names.find(' ', at);
        if (end == std::string_view::npos) end = r.names.size();
        t[r.names.substr(at, end - at)] |= r.kind;
        at = end + 1;
      }
    return t;
  }();
  const auto it = table.find(name);
  return it == table.end() ? 0 : it->second;
}

bool isAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r'; }
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Work counted for each element the parser makes (for a tag, on its own or
// as a formatting element opened again), where a scan only compares.
constexpr size_t kElementWeight = 64;

// A tag as the tokenizer reads it.
struct Tag {
  bool end = false;
  bool selfClosing = false;
  std::string name;        // lower case
  std::string_view attributes;  // the text between the name and the tag's end
  size_t next = 0;         // just past the tag; npos when the text ends inside it
};

// The tag starting at `at` ("<" followed by a letter, or "</" and a letter).
Tag readTag(std::string_view s, size_t at) {
  Tag t;
  size_t i = at + 1;
  if (s[i] == '/') {
    t.end = true;
    ++i;
  }
  while (i < s.size() && !isSpace(s[i]) && s[i] != '/' && s[i] != '>') t.name += lower(s[i++]);
  const size_t attributesStart = i;
  for (;;) {
    while (i < s.size() && isSpace(s[i])) ++i;
    if (i >= s.size()) break;
    if (s[i] == '>') {
      t.attributes = s.substr(attributesStart, i - attributesStart);
      t.next = i + 1;
      return t;
    }
    if (s[i] == '/') {
      ++i;
      if (i < s.size() && s[i] == '>') {
        t.selfClosing = true;
        t.attributes = s.substr(attributesStart, i - 1 - attributesStart);
        t.next = i + 1;
        return t;
      }
      continue;
    }
    // An attribute: its name (a first "=" belongs to it), then its value.
    ++i;
    while (i < s.size() && !isSpace(s[i]) && s[i] != '/' && s[i] != '>' && s[i] != '=') ++i;
    while (i < s.size() && isSpace(s[i])) ++i;
    if (i < s.size() && s[i] == '=') {
      ++i;
      while (i < s.size() && isSpace(s[i])) ++i;
      if (i < s.size() && (s[i] == '"' || s[i] == '\'')) {
        const size_t close = s.find(s[i], i + 1);
        if (close == std::string_view::npos) break;
        i = close + 1;
      } else {
        while (i < s.size() && !isSpace(s[i]) && s[i] != '>') ++i;
      }
    }
  }
  t.next = std::string_view::npos;
  return t;
}

// Where the content of raw-text element `name`, starting at `from`, ends:
// at its end tag ("</name" and a blank, "/" or ">"), or at the text's end.
size_t rawTextEnd(std::string_view s, size_t from, std::string_view name) {
  for (size_t at = s.find("</", from); at != std::string_view::npos; at = s.find("</", at + 2)) {
    size_t i = at + 2, k = 0;
    while (k < name.size() && i < s.size() && lower(s[i]) == name[k]) ++i, ++k;
    if (k == name.size() && (i == s.size() || isSpace(s[i]) || s[i] == '/' || s[i] == '>')) return at;
  }
  return s.size();
}

// The model of the parser's open elements and formatting list, and what
// is given out.
class Model {
 public:
  Model(std::string_view html, size_t budget) : html_(html), budget_(budget) {}

  MarkupBudget::Bounded run() {
    size_t at = 0;
    while (at < html_.size()) {
      const size_t lt = html_.find('<', at);
      if (lt != at) {
        text(at, lt == std::string_view::npos ? html_.size() : lt);
        if (lt == std::string_view::npos) break;
      }
      at = token(lt);
    }
    return {changed_ ? std::move(out_) : std::string(html_), flattened_};
  }

 private:
  struct Open {
    std::string name;
    unsigned kind;
    unsigned liveId;  // its entry in the formatting list; 0: none
    char ns = 0;      // 's' an SVG element, 'm' a MathML one, 0 HTML
  };
  struct Live {
    unsigned id;
    std::string name;
    std::string_view attributes;
    size_t markers;  // markers open when it was added
    bool open;       // its element (or its last reopening) is open
  };

  // Everything from `from` to `to` is given out (true) or left out.
  void give(size_t from, size_t to, bool kept) {
    if (kept) {
      if (changed_) out_.append(html_.substr(from, to - from));
      return;
    }
    if (!changed_) {
      out_.assign(html_.substr(0, from));
      changed_ = true;
    }
    // A "<" of the text right before what goes would join what follows
    // into a tag ("<<b>b>"): it is written as the text it is.
    if (!out_.empty() && out_.back() == '<') {
      out_.pop_back();
      out_ += "&lt;";
    }
  }

  bool spend(size_t work) {
    work_ += work;
    if (work_ > budget_) flattened_ = true;
    return !flattened_;
  }

  // What the parser may come to hold open.
  size_t depth() const { return open_.size() + closedFormatting_; }

  void text(size_t from, size_t to) {
    spend(1);
    if (!flattened_) reopenFormatting();
    give(from, to, true);
  }

  // The token at `lt` ("<"); returns where the next one starts.
  size_t token(size_t lt) {
    const size_t n = html_.size();
    const char c = lt + 1 < n ? html_[lt + 1] : '\0';
    if (isAlpha(c) || (c == '/' && lt + 2 < n && isAlpha(html_[lt + 2]))) {
      Tag t = readTag(html_, lt);
      if (t.next == std::string_view::npos) {  // the tokenizer drops a tag the text ends in
        give(lt, n, true);
        return n;
      }
      if (t.end) {
        give(lt, t.next, spend(1 + open_.size()) && endTag(t));
        return t.next;
      }
      return startTag(t, lt);
    }
    size_t end;
    if (c == '/' && lt + 2 < n && html_[lt + 2] == '>') {
      end = lt + 3;  // "</>" is nothing
    } else if (c == '!' && html_.substr(lt, 4) == "<!--") {
      if (html_.substr(lt + 4, 1) == ">") end = lt + 5;
      else if (html_.substr(lt + 4, 2) == "->") end = lt + 6;
      else {
        const size_t close = html_.find("--", lt + 4);
        end = n;
        for (size_t at = close; at != std::string_view::npos; at = html_.find("--", at + 1)) {
          if (html_.substr(at + 2, 1) == ">") { end = at + 3; break; }
          if (html_.substr(at + 2, 2) == "!>") { end = at + 4; break; }
        }
      }
    } else if (c == '!' || c == '?' || c == '/') {  // a bogus comment, to the next ">"
      const size_t close = html_.find('>', lt + 1);
      end = close == std::string_view::npos ? n : close + 1;
    } else {  // a "<" that starts nothing is text
      text(lt, lt + 1);
      return lt + 1;
    }
    give(lt, end, spend(1));
    return end;
  }

  size_t startTag(const Tag& t, size_t lt) {
    const unsigned kind = kindOf(t.name);
    if (foreignHere(t.name)) {
      // Inside SVG or MathML (the parser reads a fragment so) every tag
      // opens a foreign element, but one closed by "/>".
      const bool kept = keeps(t.selfClosing ? 0 : 1, 1);
      if (kept && !t.selfClosing) push(t, (kind & (kForeign | kSpecial | kBoundary)) | kNotHtml, true);
      give(lt, t.next, kept);
      return t.next;
    }
    if (ignored(t.name)) {  // opens and closes nothing
      give(lt, t.next, keeps(0, 0));
      return t.next;
    }
    // A raw-text element holds no tags: it opens and closes at once. Below
    // SVG or MathML, where some elements inside HTML are read as foreign
    // again, its text is still read for tags, as the parser may.
    if ((kind & kRawText || t.name == "plaintext") && foreign_ > 0) {
      give(lt, t.next, keeps(0, 1));
      return t.next;
    }
    if (kind & kRawText || t.name == "plaintext") {
      const size_t end = t.name == "plaintext" ? html_.size() : rawTextEnd(html_, t.next, t.name);
      const bool kept = keeps(1, 1);
      if (kept && t.name == "textarea") closeTo("select", 0);  // a text area closes a select
      give(lt, end, kept);
      return end;
    }
    if ((kind & kMerged) || (kind & kForeign)) {
      // SVG and MathML: an element closed by "/>" is never open.
      const bool opens = !(kind & kMerged) && !t.selfClosing;
      const bool kept = keeps(opens ? 1 : 0, 1);
      if (kept && opens) push(t, kind | kNotHtml, true);
      give(lt, t.next, kept);
      return t.next;
    }
    // The elements the parser adds on its own (a row body and a row for
    // a cell, a body for a row, a group for a column).
    size_t opened = (kind & kVoid) ? 0 : 1;
    const std::string_view top = open_.empty() ? std::string_view() : std::string_view(open_.back().name);
    if (t.name == "td" || t.name == "th") opened += top == "table" ? 2 : top == "tbody" || top == "thead" || top == "tfoot" ? 1 : 0;
    if ((t.name == "tr" || t.name == "col") && top == "table") opened += 1;
    if (t.name == "isindex") opened = 2;  // a form and a label, closed again at once
    if (!keeps(opened, opened + ((kind & kVoid) ? 1 : 0))) {
      give(lt, t.next, false);
      return t.next;
    }
    closeBefore(t.name, kind);
    if (!(kind & kSpecial) || (kind & kFormatting) || (kind & kVoid)) reopenFormatting();
    implied(t.name);
    if (!(kind & kVoid)) push(t, kind);
    give(lt, t.next, true);
    return t.next;
  }

  // Whether the parser ignores start tag `name` where it stands: most tags
  // inside a select (which input and keygen close), a table's parts
  // outside any table, a form inside a form.
  bool ignored(const std::string& name) {
    if (selects_ > 0) {
      // A select in a table is closed by the table's tags, which then go on.
      const bool tablePart = name == "caption" || name == "table" || name == "tbody" || name == "thead" ||
                             name == "tfoot" || name == "tr" || name == "td" || name == "th";
      if (name == "input" || name == "keygen" || name == "select" || (tablePart && tables_ > 0)) {
        closeTo("select", 0);
        return name == "select";
      }
      return name != "option" && name != "optgroup" && name != "script" && name != "textarea" && name != "template";
    }
    if (tables_ == 0 && (name == "caption" || name == "col" || name == "colgroup" || name == "tbody" ||
                         name == "thead" || name == "tfoot" || name == "tr" || name == "td" || name == "th"))
      return true;
    return name == "form" && formOpen_;
  }

  // Whether a start tag that opens `opened` elements and makes `made` is
  // kept: within the depth, and the work it costs within the budget. A tag
  // left out costs the parser nothing.
  bool keeps(size_t opened, size_t made) {
    if (flattened_ || depth() + opened > MarkupBudget::kMaxDepth) {
      spend(1);
      return false;
    }
    return spend(1 + open_.size() + kElementWeight * made);
  }

  // What the parser closes before it opens element `name`, where it surely does.
  void closeBefore(const std::string& name, unsigned kind) {
    if (name == "li" || name == "dd" || name == "dt") {
      for (size_t i = open_.size(); i-- > 0;) {
        const Open& e = open_[i];
        if ((name == "li" ? e.name == "li" : e.name == "dd" || e.name == "dt") && !(e.kind & kNotHtml)) {
          popTo(i);
          break;
        }
        if ((e.kind & kSpecial) && e.name != "address" && e.name != "div" && e.name != "p") break;
      }
    }
    if ((kind & kClosesP)) closeTo("p", kBoundary | kButtonScope);
    if ((kind & kHeading) && !open_.empty() && (open_.back().kind & kHeading)) pop();
    if (name == "button") closeTo("button", kBoundary);
    if (name == "a" || name == "nobr") {
      if (const Live* l = lastLive(name)) {
        const unsigned id = l->id;
        formattingEnd(name);
        dropLive(id);
        // The parser takes it out of the open elements wherever it stands.
        for (size_t i = open_.size(); i-- > 0;)
          if (open_[i].liveId == id) {
            eraseAt(i);
            break;
          }
      }
    }
    if (name == "td" || name == "th" || name == "tr" || name == "tbody" || name == "thead" || name == "tfoot") {
      closeCell();
      if (name != "td" && name != "th" && !open_.empty() && open_.back().name == "tr") pop();
      if ((name == "tbody" || name == "thead" || name == "tfoot") && !open_.empty() &&
          (open_.back().name == "tbody" || open_.back().name == "thead" || open_.back().name == "tfoot"))
        pop();
    }
    if (name == "table" && !open_.empty() && (open_.back().kind & kTablePart)) closeTo("table", kTableScope);
  }

  // The elements the parser adds before element `name` (see startTag).
  void implied(const std::string& name) {
    auto add = [&](const char* n) { open_.push_back({n, kindOf(n), 0}); };
    const std::string top = open_.empty() ? std::string() : open_.back().name;  // a copy: add() moves the stack
    if (name == "td" || name == "th") {
      if (top == "table") add("tbody");
      if (top == "table" || top == "tbody" || top == "thead" || top == "tfoot") add("tr");
    } else if (name == "tr" && top == "table") {
      add("tbody");
    } else if (name == "col" && top == "table") {
      add("colgroup");
    }
  }

  // True when the end tag is given out (always, but past the budget).
  bool endTag(const Tag& t) {
    const std::string& name = t.name;
    const unsigned kind = kindOf(name);
    if (foreignHere()) {
      // The parser closes back to a foreign element of that name; past
      // the svg or math element it reads the tag by the HTML rules.
      for (size_t i = open_.size(); i-- > 0 && open_[i].ns;) {
        if (open_[i].name == name) {
          popTo(i);
          return true;
        }
      }
    }
    if (selects_ > 0 && name != "select" && name != "option" && name != "optgroup" && name != "template")
      return true;  // ignored inside a select
    if (name == "select") closeTo("select", 0);
    else if (name == "p") closeTo("p", kBoundary | kButtonScope);
    else if (name == "li") closeTo("li", kBoundary | kListScope);
    else if (kind & kHeading) {
      for (size_t i = open_.size(); i-- > 0;) {
        if (open_[i].kind & kHeading) {
          popTo(i);
          break;
        }
        if (open_[i].kind & kBoundary) break;
      }
    } else if (name == "form") {
      // The parser forgets its form, and takes it out of the open elements
      // wherever it stands (when in scope).
      formOpen_ = false;
      for (size_t i = open_.size(); i-- > 0;) {
        if (open_[i].name == "form") {
          eraseAt(i);
          break;
        }
        if (open_[i].kind & kBoundary) break;
      }
    } else if (name == "td" || name == "th" || name == "tr" || name == "tbody" || name == "thead" ||
               name == "tfoot" || name == "table" || name == "caption" || name == "colgroup") {
      closeTo(name, kTableScope);
    } else if (kind & kFormatting) {
      formattingEnd(name);
    } else if ((kind & kSpecial) && !(kind & (kVoid | kMerged | kIntegration))) {
      closeTo(name, kBoundary);
    } else if (!(kind & (kVoid | kMerged))) {
      closeTo(name, kSpecial);  // any other end tag stops at a special element
    }
    return true;
  }

  // A formatting element's end tag: closed when nothing of a block stands
  // above it; else the parser moves elements around but opens no more.
  void formattingEnd(const std::string& name) {
    for (size_t i = open_.size(); i-- > 0;) {
      if (open_[i].name == name && !(open_[i].kind & kNotHtml)) {
        const unsigned id = open_[i].liveId;
        popTo(i);
        dropLive(id);
        return;
      }
      if (open_[i].kind & kSpecial) return;
    }
    for (const Open& e : open_)
      if (e.name == name) return;
    if (const Live* l = lastLive(name); l && !l->open) dropLive(l->id);
  }

  // Closes back to the nearest open `name`, unless an element of `stop`
  // stands above it.
  void closeTo(std::string_view name, unsigned stop) {
    for (size_t i = open_.size(); i-- > 0;) {
      if (open_[i].name == name && !(open_[i].kind & kNotHtml)) {
        popTo(i);
        return;
      }
      if (open_[i].kind & stop) return;
    }
  }

  void closeCell() {
    for (size_t i = open_.size(); i-- > 0;) {
      if ((open_[i].name == "td" || open_[i].name == "th") && !(open_[i].kind & kNotHtml)) {
        popTo(i);
        return;
      }
      if (open_[i].kind & kTableScope) return;
    }
  }

  // Whether a tag here is read by the rules of SVG and MathML: an svg or
  // math element is open, and no element where HTML is read again (a
  // MathML text, an SVG foreignObject) stands above it.
  bool foreignHere(const std::string& startTag = {}) const {
    if (foreign_ == 0 || open_.empty() || open_.back().ns == 0) return false;
    const Open& e = open_.back();
    const bool mathText = e.ns == 'm' && (e.name == "mi" || e.name == "mo" || e.name == "mn" || e.name == "ms" ||
                                          e.name == "mtext" || e.name == "annotation-xml");
    if (mathText) return startTag == "mglyph" || startTag == "malignmark";
    return !(e.ns == 's' && (e.name == "foreignobject" || e.name == "desc" || e.name == "title"));
  }

  void push(const Tag& t, unsigned kind, bool foreignElement = false) {
    unsigned id = 0;
    if (foreignElement) {
      // What opens inside SVG or MathML stays in its namespace.
      const char ns = !open_.empty() && open_.back().ns ? open_.back().ns : t.name == "svg" ? 's' : 'm';
      open_.push_back({t.name, kind, 0, ns});
      ++foreign_;
      return;
    }
    if (kind & kFormatting) {
      // At most three like entries since the last marker (the parser's rule).
      size_t like = 0, first = live_.size();
      for (size_t i = live_.size(); i-- > 0 && live_[i].markers == markers_;)
        if (live_[i].name == t.name && live_[i].attributes == t.attributes) {
          ++like;
          first = i;
        }
      if (like >= 3) eraseLive(first);
      id = ++nextId_;
      live_.push_back({id, t.name, t.attributes, markers_, true});
    }
    open_.push_back({t.name, kind, id});
    if (kind & kMarker) ++markers_;
    if (t.name == "table") ++tables_;
    if (t.name == "select") ++selects_;
    if (t.name == "form") formOpen_ = true;
  }

  void pop() { eraseAt(open_.size() - 1); }

  // Takes the open element at `index` out (the last one, as a rule).
  void eraseAt(size_t index) {
    const Open e = std::move(open_[index]);
    open_.erase(open_.begin() + static_cast<std::ptrdiff_t>(index));
    if (e.name == "table") --tables_;
    if (e.name == "select") --selects_;
    if (e.ns) --foreign_;
    if (e.kind & kMarker) {
      --markers_;
      while (!live_.empty() && live_.back().markers > markers_) eraseLive(live_.size() - 1);
    }
    if (e.liveId)
      for (size_t i = live_.size(); i-- > 0;)  // most often the last entry
        if (live_[i].id == e.liveId) {
          if (live_[i].open) ++closedFormatting_;
          live_[i].open = false;
          break;
        }
  }

  void popTo(size_t index) {
    while (open_.size() > index) pop();
  }

  // The parser opens again, before a text or an element, the formatting
  // elements closed since the last marker.
  void reopenFormatting() {
    if (closedFormatting_ == 0 || live_.empty() || live_.back().open || live_.back().markers != markers_) return;
    size_t from = live_.size();
    while (from > 0 && !live_[from - 1].open && live_[from - 1].markers == markers_) --from;
    for (size_t i = from; i < live_.size(); ++i) {
      live_[i].open = true;
      --closedFormatting_;
      open_.push_back({live_[i].name, kindOf(live_[i].name), live_[i].id});
      spend(kElementWeight);
    }
  }

  const Live* lastLive(std::string_view name) const {
    for (size_t i = live_.size(); i-- > 0 && live_[i].markers == markers_;)
      if (live_[i].name == name) return &live_[i];
    return nullptr;
  }

  void dropLive(unsigned id) {
    if (id == 0) return;
    for (size_t i = live_.size(); i-- > 0;)
      if (live_[i].id == id) {
        eraseLive(i);
        return;
      }
  }

  void eraseLive(size_t i) {
    if (!live_[i].open) --closedFormatting_;
    live_.erase(live_.begin() + static_cast<std::ptrdiff_t>(i));
  }

  std::string_view html_;
  size_t budget_;
  size_t work_ = 0;
  bool flattened_ = false;
  bool changed_ = false;
  std::string out_;
  std::vector<Open> open_;
  std::vector<Live> live_;
  size_t closedFormatting_ = 0;  // entries of live_ whose element is not open
  size_t markers_ = 0;
  size_t foreign_ = 0;  // SVG and MathML elements open
  size_t tables_ = 0;
  size_t selects_ = 0;
  bool formOpen_ = false;  // the parser's form: set by a form, unset by its end tag
  unsigned nextId_ = 0;
};

}  // namespace

MarkupBudget::Bounded MarkupBudget::bound(std::string_view html) {
  Bounded b = Model(html, kWorkBudget).run();
  // Over the budget only the text is kept: the parser is spared the
  // markup before the cut as well.
  if (b.overBudget) b.html = Model(html, 0).run().html;
  return b;
}

}  // namespace qw::cms
