/*
 * Scans SQL text by character and by token, without a full parser. skipQuoted is the base:
 * numberPlaceholders copies what it skips unchanged, and tokens uses it to keep quoted text whole
 * and drop comments and dollar bodies. analyseSelect then reads the token list from left to right
 * and gives up, with `ok` still false, at the first shape it does not accept. The functions keep
 * no state between calls.
 */
#include "host/db/SqlText.h"

#include <vector>

namespace qw::db {

namespace {

// Bytes from 0x80 up count as letters, so UTF-8 names stay whole. The cast is needed because plain
// char may be signed.
bool identChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '$' || static_cast<unsigned char>(c) >= 0x80;
}

// Offset just past the literal, identifier, comment or dollar body starting
// at `i`, or `i` itself when none starts there.
size_t skipQuoted(std::string_view s, size_t i) {
  // `i` must lie inside `s`. Anything left unterminated runs to the end of the text.
  char c = s[i];
  if (c == '\'' || c == '"') {
    for (size_t j = i + 1; j < s.size(); ++j) {
      if (s[j] == c) {
        // A doubled quote is part of the text: for 'it''s' the scan passes the pair at offsets 3
        // and 4 and returns 7.
        if (j + 1 < s.size() && s[j + 1] == c) {
          ++j;
          continue;
        }
        return j + 1;
      }
    }
    return s.size();
  }
  if (c == '-' && i + 1 < s.size() && s[i + 1] == '-') {
    size_t e = s.find('\n', i);
    return e == std::string_view::npos ? s.size() : e + 1;
  }
  if (c == '/' && i + 1 < s.size() && s[i + 1] == '*') {
    size_t e = s.find("*/", i + 2);
    return e == std::string_view::npos ? s.size() : e + 2;
  }
  // A "$" after a name character belongs to that name, as in a$b$, and opens no body.
  if (c == '$' && (i == 0 || !identChar(s[i - 1]))) {
    size_t e = i + 1;
    while (e < s.size() && identChar(s[e]) && s[e] != '$') ++e;
    if (e < s.size() && s[e] == '$') {
      // The tag includes both dollar signs, "$$" or "$body$", and only the same tag closes the
      // body. "$1" has no second "$" and falls through to return `i`.
      std::string_view tag = s.substr(i, e - i + 1);
      size_t close = s.find(tag, e + 1);
      return close == std::string_view::npos ? s.size() : close + tag.size();
    }
  }
  return i;
}

// `text` is a view into the scanned SQL, so tokens must not outlive it.
struct Token {
  std::string_view text;
  size_t pos;
  int depth;
};

// Words and single punctuation marks, with their parenthesis depth.
std::vector<Token> tokens(std::string_view s) {
  std::vector<Token> out;
  int depth = 0;
  size_t i = 0;
  while (i < s.size()) {
    size_t q = skipQuoted(s, i);
    if (q != i) {
      if (s[i] == '"' || s[i] == '\'') out.push_back({s.substr(i, q - i), i, depth});
      i = q;
      continue;
    }
    char c = s[i];
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
      ++i;
    } else if (identChar(c)) {
      // Dots join a qualified name into one token, main.Orders for instance, while "o.*" gives
      // "o." and "*".
      size_t j = i;
      while (j < s.size() && (identChar(s[j]) || s[j] == '.')) ++j;
      out.push_back({s.substr(i, j - i), i, depth});
      i = j;
    } else {
      // Lowering before the push and raising after it gives both parentheses the outer depth: in
      // count(x) only x is at depth 1.
      if (c == ')') --depth;
      out.push_back({s.substr(i, 1), i, depth});
      if (c == '(') ++depth;
      ++i;
    }
  }
  return out;
}

// Only `tok` is folded to lower case, so `word` must be passed in lower case. The folding covers
// ASCII letters alone.
bool is(std::string_view tok, std::string_view word) {
  if (tok.size() != word.size()) return false;
  for (size_t i = 0; i < tok.size(); ++i) {
    char c = tok[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    if (c != word[i]) return false;
  }
  return true;
}

}  // namespace

std::string numberPlaceholders(std::string_view sql, int* count) {
  std::string out;
  out.reserve(sql.size() + 8);
  int n = 0;
  size_t i = 0;
  while (i < sql.size()) {
    size_t q = skipQuoted(sql, i);
    if (q != i) {
      out.append(sql.substr(i, q - i));
      i = q;
    } else if (sql[i] == '?') {
      // "a = ? AND b = '?' AND c = ?" becomes "a = $1 AND b = '?' AND c = $2", with a count of 2.
      out += '$';
      out += std::to_string(++n);
      ++i;
    } else {
      out += sql[i++];
    }
  }
  if (count) *count = n;
  return out;
}

std::string spellingIn(std::string_view sql, std::string_view name) {
  if (name.empty()) return std::string(name);
  for (size_t p = 0; p + name.size() <= sql.size(); ++p) {
    if (!is(sql.substr(p, name.size()), name)) continue;
    // Both neighbours are checked, so "id" is not found inside OrderId but does match a separate
    // Id.
    bool startsWord = p == 0 || !identChar(sql[p - 1]);
    bool endsWord = p + name.size() == sql.size() || !identChar(sql[p + name.size()]);
    if (startsWord && endsWord) return std::string(sql.substr(p, name.size()));
  }
  return std::string(name);
}

SingleTableSelect analyseSelect(std::string_view sql) {
  SingleTableSelect r;
  std::vector<Token> t = tokens(sql);
  if (t.empty() || !is(t[0].text, "select")) return r;
  if (t.size() > 1 && (is(t[1].text, "distinct") || is(t[1].text, "all"))) return r;
  // Zero can mean "not found" because token 0 is the SELECT itself.
  size_t from = 0;
  for (size_t i = 1; i < t.size(); ++i) {
    // A FROM or UNION inside a sub-select of the select list has a depth above 0 and is ignored.
    if (t[i].depth != 0) continue;
    if (is(t[i].text, "union") || is(t[i].text, "intersect") || is(t[i].text, "except")) return r;
    if (!from && is(t[i].text, "from")) from = i;
  }
  if (!from || from + 1 >= t.size()) return r;
  // FROM as token 2 means exactly one token lies between; "o.*" makes two and leaves this false.
  r.selectsAll = from == 2 && t[1].text == "*";
  std::string_view table = t[from + 1].text;
  if (table == "(") return r;
  if (table.size() >= 2 && table.front() == '"') table = table.substr(1, table.size() - 2);
  // In "FROM Orders o WHERE" `next` starts at the alias and steps on to WHERE. The keywords are
  // listed so that none of them is taken for an alias.
  size_t next = from + 2;
  // An alias may follow the table, with or without AS.
  if (next < t.size() && is(t[next].text, "as")) next += 2;
  else if (next < t.size() && identChar(t[next].text[0]) && !is(t[next].text, "where") &&
           !is(t[next].text, "order") && !is(t[next].text, "limit") && !is(t[next].text, "group") &&
           !is(t[next].text, "join") && !is(t[next].text, "inner") && !is(t[next].text, "left") &&
           !is(t[next].text, "right") && !is(t[next].text, "cross") && !is(t[next].text, "natural") &&
           !is(t[next].text, "full") && !is(t[next].text, "offset"))
    next += 1;
  if (next < t.size()) {
    std::string_view w = t[next].text;
    // A comma or a join word lands here, which rules out a second table.
    if (!is(w, "where") && !is(w, "order") && !is(w, "limit") && !is(w, "offset") && w != ";")
      return r;
  }
  // GROUP BY and HAVING can come after a WHERE, so the remaining outer tokens are searched too.
  for (size_t i = next; i < t.size(); ++i)
    if (t[i].depth == 0 && (is(t[i].text, "group") || is(t[i].text, "having"))) return r;
  r.ok = true;
  r.table = std::string(table);
  r.fromPos = t[from].pos;
  return r;
}

std::string likeEscaped(std::string_view text) {
  std::string out;
  for (char c : text) {
    // The backslash is escaped as well, otherwise one in the text would act on the character after
    // it: 50%_a becomes 50\%\_a.
    if (c == '%' || c == '_' || c == '\\') out += '\\';
    out += c;
  }
  return out;
}

}  // namespace qw::db
