/*
 * Cuts pieces out of page text between two markers and turns the links found into absolute
 * addresses. body and paging search for plain text on lower-cased copies and cut from the
 * original, while list treats its markers as regular expressions and collects all matches. Each
 * cut answers kFalse when its input is missing or nothing is found, and definiteUrl accepts that
 * marker as input and passes it on, so calls can be chained.
 */
#include "collect/engine/MarkerCut.h"

#include <vector>

#include "collect/engine/HttpFetch.h"
#include "collect/engine/TextCleaners.h"
#include "host/core/Error.h"
#include "host/regex/MatchCollection.h"
#include "host/regex/RegExp.h"
#include "host/text/AsciiText.h"
#include "host/text/CaseFold.h"

namespace qw::collect {

namespace {

// Stands for a "://" while an address is taken apart: counts as no "/".
constexpr std::string_view kProtected = "\x01";

bool missing(const Variant& v) {
  if (v.isNull() || v.isEmpty()) return true;
  const std::string t = v.text();
  return t.empty() || t == kFalse;
}

void replaceAll(std::string& s, std::string_view what, std::string_view with) {
  TextCleaners::replaceAll(s, what, with);
}

// The scheme of an absolute address ("http://" or "https://"), "" otherwise.
std::string_view schemeOf(std::string_view s) {
  if (text::startsWithNoCase(s, "http://")) return "http://";
  if (text::startsWithNoCase(s, "https://")) return "https://";
  return {};
}

std::string protect(std::string s) {
  replaceAll(s, "://", kProtected);
  return s;
}

// Pattern replacement that answers false when the pattern cannot be used.
bool regexReplace(std::string& s, const std::string& pattern, std::string_view with) {
  try {
    regex::RegExp re(pattern, true, true);
    s = re.replace(s, with);
    return true;
  } catch (const Error&) {
    return false;
  }
}

// The text and both markers lower-cased for a plain search (their byte
// offsets match the text's); false when a cut has nothing to work on.
bool prepare(const Variant& text, std::string& start, std::string& end, std::string& source, std::string& lower) {
  if (missing(text) || start.empty() || end.empty()) return false;
  source = text.text();
  lower = text::toLower(source);
  start = text::toLower(start);
  end = text::toLower(end);
  return true;
}

}  // namespace

// Takes the first start marker and the first end marker from there on. In "<UL>a</UL>" with "<ul>"
// and "</ul>", from is 4 and to is 5, giving "a" in its original case. Nothing between the markers
// counts as failure.
std::string MarkerCut::body(const Variant& text, std::string& start, std::string& end, bool withStart,
                            bool withEnd) {
  std::string source, lower;
  if (!prepare(text, start, end, source, lower)) return std::string(kFalse);
  size_t from = lower.find(start);
  if (from == std::string::npos) return std::string(kFalse);
  if (!withStart) from += start.size();
  size_t to = lower.find(end, from);
  if (to == std::string::npos || to == from) return std::string(kFalse);
  if (withEnd) to += end.size();
  return source.substr(from, to - from);
}

std::string MarkerCut::list(const Variant& text, const Variant& start, const Variant& end, bool withStart,
                            bool withEnd) {
  if (missing(text) || start.text().empty() || end.text().empty()) return std::string(kFalse);
  const std::string source = text.text();
  const std::string s = start.text(), e = end.text();
  std::string joined;
  try {
    // ".+?" takes the shortest run of at least one character, so neighbouring links stay separate
    // matches. A marker that is not a valid pattern throws and ends in kFalse.
    regex::RegExp re("(" + s + ").+?(" + e + ")", true, true);
    bool first = true;
    const auto matches = re.execute(source);
    for (const regex::MatchInfo& m : matches->matches()) {
      if (!first) joined += kArraySeparator;
      joined += m.value;
      first = false;
    }
  } catch (const Error&) {
    return std::string(kFalse);
  }
  if (joined.empty()) return std::string(kFalse);
  // The markers are removed from the joined text as a whole, so a marker pattern that also matches
  // inside a link removes that part too.
  if (!withStart && !regexReplace(joined, s, "")) return std::string(kFalse);
  if (!withEnd && !regexReplace(joined, e, "")) return std::string(kFalse);
  for (std::string_view c : {"\"", "'", " ", "(", ")"}) replaceAll(joined, c, "");
  if (joined.empty()) return std::string(kFalse);
  return joined;
}

// Finds the first end marker, then searches backwards for the nearest start. With start "href="
// and end ">next", the text "<a href=x>1</a><a href=y>next" gives "y", where a forward search
// would begin at x.
std::string MarkerCut::paging(const Variant& text, std::string& start, std::string& end, bool withStart,
                              bool withEnd) {
  std::string source, lower;
  if (!prepare(text, start, end, source, lower)) return std::string(kFalse);
  size_t to = lower.find(end);
  if (to == std::string::npos) return std::string(kFalse);
  if (withEnd) to += end.size();
  const std::string head = lower.substr(0, to + 1);
  size_t from = head.rfind(start);
  if (from == std::string::npos) return std::string(kFalse);
  if (!withStart) from += start.size();
  if (from >= to) return std::string(kFalse);
  std::string cut = source.substr(from, to - from);
  // This can leave an empty text, which is returned as such and not as kFalse, so callers test for
  // both.
  for (std::string_view c : {" ", ",", "'", "\"", ">", "<", "&nbsp;"}) replaceAll(cut, c, "");
  return cut;
}

std::string MarkerCut::definiteUrl(const Variant& link, const Variant& page) {
  // Also guarantees that both texts are non-empty, which p[0] and c.back() below rely on.
  if (missing(link) || missing(page)) return std::string(kFalse);
  std::string p = link.text(), c = page.text();
  if (schemeOf(c).empty()) c = "http://" + c;
  replaceAll(c, "\\", "/");
  replaceAll(p, "\\", "/");
  c = protect(c);
  if (c.back() != '/') {
    const size_t slash = c.rfind('/');
    if (slash == std::string::npos || c.find('.', slash) == std::string::npos) c += '/';
  }
  std::vector<std::string> parts;
  for (size_t from = 0;;) {
    size_t slash = c.find('/', from);
    parts.push_back(c.substr(from, slash == std::string::npos ? std::string::npos : slash - from));
    if (slash == std::string::npos) break;
    from = slash + 1;
  }
  const std::string folder = c.substr(0, c.rfind('/') + 1);

  std::string r;
  if (std::string_view scheme = schemeOf(p); !scheme.empty()) {
    r = protect(p);
  } else if (p[0] == '/') {
    r = parts[0] + p;
  } else if (p.starts_with("./")) {
    r = folder + p.substr(2);
  } else if (p.starts_with("../")) {
    long up = 0;
    while (p.starts_with("../")) {
      p.erase(0, 3);
      ++up;
    }
    long keep = static_cast<long>(parts.size()) - (up + 1);
    if (keep < 1) keep = 1;  // never above the host
    for (long i = 0; i < keep; ++i) r += (i ? "/" : "") + parts[i];
    r += "/" + p;
  } else if (size_t slash = p.find('/'); slash != std::string::npos) {
    // A dot before the first slash marks a host, so "h.cn/x" becomes an address of its own, while
    // "pic/x.gif" belongs to the page's folder.
    if (p.substr(0, slash).find('.') != std::string::npos) {
      r = "http" + std::string(kProtected) + p;
      const size_t last = p.rfind('/');
      if (p.back() != '/' && p.find('.', last) == std::string::npos) r += '/';
    } else {
      r = folder + p;
    }
  } else if (p.find('.') != std::string::npos) {
    const std::string tail = text::toLower(p.size() >= 3 ? p.substr(p.size() - 3) : p);
    if (tail == ".cn" || tail == "com" || tail == "net" || tail == "org")
      r = "http" + std::string(kProtected) + p + "/";
    else
      r = folder + p;
  } else {
    r = folder + p + "/";
  }
  if (!r.empty() && r[0] == '/') r.erase(0, 1);
  if (r.empty()) return std::string(kFalse);
  std::string collapsed;
  for (size_t i = 0; i < r.size(); ++i) {
    collapsed += r[i];
    // Reduces a doubled slash to one. The scheme is still in its protected form here, so its own
    // slashes are not affected.
    if (r[i] == '/' && i + 1 < r.size() && r[i + 1] == '/') ++i;
  }
  replaceAll(collapsed, kProtected, "://");
  if (countOf("http://", collapsed) > 1) {
    replaceAll(collapsed, "http://", "");
    collapsed = "http://" + collapsed;
  }
  return collapsed;
}

long MarkerCut::countOf(std::string_view what, std::string_view text) {
  if (what.empty()) return 0;
  long n = 0;
  // Moves on by one byte after each hit, so overlapping ones count: "aa" occurs twice in "aaa".
  for (size_t at = text.find(what); at != std::string_view::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// Makes an address ready for one more parameter: "a.asp" becomes "a.asp?", "a.asp?x=1" becomes
// "a.asp?x=1&", and "a.asp?" is returned unchanged.
std::string MarkerCut::joinChar(std::string_view url) {
  if (url.empty()) return {};
  const size_t q = url.find('?');
  if (q == url.size() - 1) return std::string(url);
  if (q == std::string_view::npos || q == 0) return std::string(url) + "?";
  const size_t a = url.find('&');
  if (a == url.size() - 1) return std::string(url);
  return std::string(url) + "&";
}

}  // namespace qw::collect
