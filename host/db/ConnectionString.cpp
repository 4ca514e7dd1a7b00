/*
 * Sorts a connection string into an engine plus either a SQLite path or a libpq conninfo string,
 * and keeps the password found on the way so that scrub can cut it out of messages. The parser
 * tries a libpq URI first, then bare libpq keywords, then semicolon-separated pairs. The first two
 * forms pass on as trimmed text, while PostgreSQL pairs are rebuilt with each value quoted.
 * resolveConnectionString runs the same parser to find out whether there is a relative SQLite path
 * to rewrite.
 */
#include "host/db/ConnectionString.h"

#include <filesystem>
#include <utility>
#include <vector>

#include "host/core/Error.h"
#include "host/text/AsciiText.h"

namespace qw::db {

namespace {

std::string trimmed(std::string_view s) { return std::string(text::trimWhitespace(s)); }

// The size test comes first because the subtraction is unsigned and would wrap for a string
// shorter than the suffix.
bool endsWith(const std::string& s, const std::string& suffix) {
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// "Key=Value;Key=Value" pairs; keys lower-cased.
std::vector<std::pair<std::string, std::string>> splitPairs(const std::string& text) {
  std::vector<std::pair<std::string, std::string>> out;
  size_t i = 0;
  while (i < text.size()) {
    size_t eq = text.find('=', i);
    // Text after the last pair that has no '=' ends the scan and is dropped without an error.
    if (eq == std::string::npos) break;
    std::string key = text::asciiLower(trimmed(text.substr(i, eq - i)));
    size_t j = eq + 1;
    while (j < text.size() && text[j] == ' ') ++j;
    std::string value;
    if (j < text.size() && text[j] == '"') {
      // A quoted value may hold semicolons: Data Source="a;b.db" gives a;b.db. Without a closing
      // quote the value runs to the end of the text, and whatever stands between the closing quote
      // and the next semicolon is ignored.
      size_t close = text.find('"', j + 1);
      if (close == std::string::npos) close = text.size();
      value = text.substr(j + 1, close - j - 1);
      size_t semi = text.find(';', close);
      i = semi == std::string::npos ? text.size() : semi + 1;
    } else {
      size_t semi = text.find(';', j);
      if (semi == std::string::npos) semi = text.size();
      value = trimmed(text.substr(j, semi - j));
      // After the last value this is one past the text size, which still ends the loop.
      i = semi + 1;
    }
    if (!key.empty()) out.emplace_back(std::move(key), std::move(value));
  }
  return out;
}

// A value in libpq's keyword syntax: quoted, with \ and ' escaped.
std::string pgQuote(const std::string& v) {
  std::string out = "'";
  for (char c : v) {
    if (c == '\\' || c == '\'') out += '\\';
    out += c;
  }
  return out + "'";
}

// Only the start of the text is examined, and a semicolon anywhere rules this form out: "host=a
// port=1" is passed to libpq as it stands, while "host=a;port=1" goes on to splitPairs.
bool looksLikeLibpqKeywords(const std::string& text) {
  static const char* const keys[] = {"host", "hostaddr", "port", "dbname", "user", "password",
                                     "service", "sslmode", "options", "application_name"};
  std::string t = text::asciiLower(trimmed(text));
  if (t.find(';') != std::string::npos) return false;
  for (const char* k : keys) {
    std::string key = k;
    if (t.rfind(key, 0) == 0) {
      size_t p = key.size();
      while (p < t.size() && t[p] == ' ') ++p;
      // Requiring '=' after the key keeps a prefix from matching a longer word: "hostaddr=..."
      // fails for "host" and is then accepted when the loop reaches "hostaddr".
      if (p < t.size() && t[p] == '=') return true;
    }
  }
  return false;
}

// libpq echoes "password=secret" in some parse errors; take it out of the
// keyword string too when the password itself is not known.
std::string passwordInKeywords(const std::string& text) {
  std::string lower = text::asciiLower(text);
  // The search runs on a lower-cased copy, but the value is cut from the original text because
  // scrub compares case exactly.
  size_t p = lower.find("password");
  if (p == std::string::npos) return "";
  size_t eq = text.find('=', p);
  if (eq == std::string::npos) return "";
  size_t b = text.find_first_not_of(' ', eq + 1);
  if (b == std::string::npos) return "";
  if (text[b] == '\'') {
    size_t e = text.find('\'', b + 1);
    return text.substr(b + 1, (e == std::string::npos ? text.size() : e) - b - 1);
  }
  size_t e = text.find(' ', b);
  return text.substr(b, (e == std::string::npos ? text.size() : e) - b);
}

std::string passwordInUri(const std::string& text) {
  size_t scheme = text.find("://");
  size_t at = text.find('@', scheme == std::string::npos ? 0 : scheme + 3);
  if (scheme == std::string::npos || at == std::string::npos) return "";
  size_t colon = text.find(':', scheme + 3);
  if (colon == std::string::npos || colon > at) return "";
  return text.substr(colon + 1, at - colon - 1);
}

[[noreturn]] void unknownEngine() {
  raise(dberr::Provider,
        "the connection string names no known database engine (use Provider=SQLite or "
        "Provider=PostgreSQL)",
        "Connection");
}

}  // namespace

ConnectionString ConnectionString::parse(const std::string& text) {
  ConnectionString cs;
  std::string t = trimmed(text);
  std::string lower = text::asciiLower(t);
  if (lower.rfind("postgresql://", 0) == 0 || lower.rfind("postgres://", 0) == 0) {
    cs.engine_ = Engine::PostgreSQL;
    cs.conninfo_ = t;
    cs.password_ = passwordInUri(t);
    return cs;
  }
  if (looksLikeLibpqKeywords(t)) {
    cs.engine_ = Engine::PostgreSQL;
    cs.conninfo_ = t;
    cs.password_ = passwordInKeywords(t);
    return cs;
  }
  std::string provider, source;
  std::vector<std::pair<std::string, std::string>> pg;
  // Keys not listed here are skipped silently. When Provider or Data Source is repeated, the last
  // one counts.
  for (auto& [k, v] : splitPairs(t)) {
    if (k == "provider") provider = text::asciiLower(v);
    else if (k == "data source" || k == "datasource" || k == "dbq") source = v;
    else if (k == "host" || k == "server") pg.emplace_back("host", v);
    else if (k == "port") pg.emplace_back("port", v);
    else if (k == "database" || k == "initial catalog" || k == "dbname") pg.emplace_back("dbname", v);
    else if (k == "user id" || k == "uid" || k == "user" || k == "username") pg.emplace_back("user", v);
    else if (k == "password" || k == "pwd") {
      pg.emplace_back("password", v);
      cs.password_ = v;
    } else if (k == "sslmode" || k == "options" || k == "application_name" ||
               k == "connect_timeout")
      pg.emplace_back(k, v);
  }
  // The file ending matters only when no Provider is given; a named provider always decides by
  // itself.
  bool sqliteFile = endsWith(text::asciiLower(source), ".db") || endsWith(text::asciiLower(source), ".sqlite");
  if (provider.rfind("sqlite", 0) == 0 || (provider.empty() && sqliteFile)) {
    if (source.empty())
      raise(dberr::Provider, "the SQLite connection string has no Data Source", "Connection");
    cs.engine_ = Engine::SQLite;
    cs.path_ = source;
    return cs;
  }
  if (provider.rfind("postgres", 0) == 0 || provider == "pgsql" || provider == "npgsql") {
    cs.engine_ = Engine::PostgreSQL;
    for (auto& [k, v] : pg) {
      if (!cs.conninfo_.empty()) cs.conninfo_ += ' ';
      // Quoting lets a value hold spaces without being read as a further keyword:
      // Host=db;Password=a b becomes host='db' password='a b'.
      cs.conninfo_ += k + "=" + pgQuote(v);
    }
    return cs;
  }
  unknownEngine();
}

std::string ConnectionString::scrub(std::string message) const {
  // An empty search text matches at every position, so without this return the loop below would
  // insert asterisks without end.
  if (password_.empty()) return message;
  // The search resumes after the three asterisks just written; a password made of asterisks would
  // otherwise match its own replacement again and again.
  for (size_t p = message.find(password_); p != std::string::npos;
       p = message.find(password_, p + 3))
    message.replace(p, password_.size(), "***");
  return message;
}

std::string resolveConnectionString(const std::string& text, const std::string& baseDir) {
  ConnectionString cs;
  try {
    cs = ConnectionString::parse(text);
  } catch (const Error&) {
    // Text that parse refuses is handed back untouched, so a bad string raises no error here.
    return text;
  }
  if (cs.engine() != Engine::SQLite) return text;
  std::filesystem::path p(cs.sqlitePath());
  // ":memory:" is SQLite's name for a database without a file; joining it to baseDir would turn it
  // into a file path.
  if (p.is_absolute() || cs.sqlitePath() == ":memory:") return text;
  // The path is normalized by its text alone, without looking at the disk: "../data/a.db" against
  // "/srv/site" becomes "/srv/data/a.db".
  return "Provider=SQLite;Data Source=" + (std::filesystem::path(baseDir) / p).lexically_normal().string();
}

}  // namespace qw::db
