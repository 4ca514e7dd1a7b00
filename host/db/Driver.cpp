/*
 * Holds the conversions between Variants, SQL type names and stored text, together with the
 * raising of statement errors. Reading goes through kindFromDeclaredType and parseStoredDate, and
 * binding goes through parameterText, which uses storedDateText for dates so that written dates
 * have the form the reader expects. The only state is a process-wide statement counter.
 */
#include "host/db/Driver.h"

#include <atomic>
#include <cstdio>

#include "host/core/DateParse.h"
#include "host/core/Error.h"
#include "host/text/AsciiText.h"

namespace qw::db {

namespace {

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

// Only `hay` is lower-cased, so the needle must be given in lower case.
bool contains(std::string_view hay, std::string_view needle) {
  if (needle.size() > hay.size()) return false;
  for (size_t i = 0; i + needle.size() <= hay.size(); ++i) {
    size_t j = 0;
    while (j < needle.size() && lower(hay[i + j]) == needle[j]) ++j;
    if (j == needle.size()) return true;
  }
  return false;
}

// "varchar(50)" gives 50; a type without parentheses, or with no digit right after the first one,
// gives 0.
long declaredLength(std::string_view decl) {
  size_t open = decl.find('(');
  if (open == std::string_view::npos) return 0;
  long n = 0;
  for (size_t i = open + 1; i < decl.size() && decl[i] >= '0' && decl[i] <= '9'; ++i)
    n = n * 10 + (decl[i] - '0');
  return n;
}

// `out` is written only on success, and the bounds test lets callers probe short text.
bool digits(std::string_view s, size_t at, size_t n, int& out) {
  if (at + n > s.size()) return false;
  int v = 0;
  for (size_t i = at; i < at + n; ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    v = v * 10 + (s[i] - '0');
  }
  out = v;
  return true;
}

}  // namespace

namespace {
std::atomic<unsigned long long> statementCount{0};
}  // namespace

// Relaxed order is enough because no other data is published through the counter.
void countStatement() { statementCount.fetch_add(1, std::memory_order_relaxed); }
unsigned long long statementsRun() { return statementCount.load(std::memory_order_relaxed); }

void raiseStatementError(std::string_view sql, std::string_view engineMessage) {
  std::string msg(engineMessage);
  while (!msg.empty() && (msg.back() == '\n' || msg.back() == ' ')) msg.pop_back();
  raise(dberr::Provider, msg + " [statement: " + std::string(sql) + "]", "Database");
}

// Matching is by fragment, so the order of the tests decides overlaps: "smallint" and "tinyint"
// also contain "int" and have to be caught before the Long branch. "bigint" reaches that branch
// and gets size 8, "integer" gets 4. A non-empty name that matches nothing counts as Text.
ColumnKind kindFromDeclaredType(std::string_view d, long* size) {
  if (size) *size = 0;
  if (d.empty()) return ColumnKind::Unknown;
  if (contains(d, "bool")) return ColumnKind::Boolean;
  if (contains(d, "date") || contains(d, "time")) return ColumnKind::Date;
  if (contains(d, "smallint") || contains(d, "tinyint") || text::startsWithNoCase(d, "int2"))
    return ColumnKind::Integer;
  if (contains(d, "int") || contains(d, "serial")) {
    // The width tells a 32-bit column, which refuses larger numbers on every
    // engine, from a 64-bit one.
    if (size) *size = contains(d, "bigint") || contains(d, "int8") || contains(d, "bigserial") ? 8 : 4;
    return ColumnKind::Long;
  }
  if (contains(d, "char") || contains(d, "text") || contains(d, "clob")) {
    if (size) *size = declaredLength(d);
    return ColumnKind::Text;
  }
  if (contains(d, "real") || contains(d, "floa") || contains(d, "doub") || contains(d, "num") ||
      contains(d, "dec") || contains(d, "money"))
    return ColumnKind::Double;
  return ColumnKind::Text;
}

bool parseStoredDate(std::string_view s, double& serial) {
  int y, mo, d, h = 0, mi = 0, se = 0;
  if (digits(s, 0, 4, y) && s.size() >= 10 && s[4] == '-' && digits(s, 5, 2, mo) && s[7] == '-' &&
      digits(s, 8, 2, d)) {
    // A bare date must be exactly ten characters. "2024-05-01 10:20" has no seconds, so it fails
    // both tests and goes to the general parser.
    bool ok = s.size() == 10;
    if (!ok && s.size() >= 19 && (s[10] == ' ' || s[10] == 'T') && digits(s, 11, 2, h) &&
        s[13] == ':' && digits(s, 14, 2, mi) && s[16] == ':' && digits(s, 17, 2, se))
      ok = true;  // a fraction of a second or a zone offset may follow; both are dropped
    if (ok) {
      serial = civilToSerial(y, mo, d);
      double t = timeToFraction(h, mi, se);
      // The fraction counts away from zero on both sides of day zero: day -2 at 06:00 is -2.25,
      // not -1.75.
      serial = serial < 0 ? serial - t : serial + t;
      return true;
    }
  }
  return parseDateText(s, serial);
}

std::string storedDateText(double serial) {
  CivilTime c = serialToCivil(serial);
  char buf[40];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", c.year, c.month, c.day, c.hour,
                c.minute, c.second);
  return buf;
}

bool parameterText(const Variant& v, std::string& out) {
  switch (v.type()) {
    case VType::Empty:
    // NULL is told by the return value alone; `out` keeps whatever it held.
    case VType::Null: return false;
    case VType::Boolean: out = v.boolean() ? "1" : "0"; return true;
    case VType::Integer:
    case VType::Long: out = std::to_string(v.lng()); return true;
    case VType::Single:
    case VType::Double: {
      char buf[40];
      // Seventeen significant digits are enough for a finite double to read back as the same
      // value.
      std::snprintf(buf, sizeof buf, "%.17g", v.dbl());
      out = buf;
      return true;
    }
    case VType::Date: out = storedDateText(v.dateValue().serial); return true;
    case VType::String: out = *v.stringPtr(); return true;
    // An object is bound as the value it yields, so one that yields Null binds NULL.
    case VType::Object: return parameterText(v.value(), out);
    default: raise(err::TypeMismatch, "Type mismatch: a parameter cannot be an array");
  }
}

}  // namespace qw::db
