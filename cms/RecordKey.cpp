/*
 * Joins the current year and random digits into a key and looks each draw up in the caller's table
 * until one is not found there.
 */
#include "cms/RecordKey.h"

#include <cassert>
#include <cctype>

#include "host/core/DateFunctions.h"
#include "host/core/Error.h"
#include "host/core/Random.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"

namespace qw::cms {

namespace {

bool isName(std::string_view s) {
  if (s.empty()) return false;
  for (char ch : s)
    if (!(std::isalnum(static_cast<unsigned char>(ch)) || ch == '_')) return false;
  return true;
}

}  // namespace

std::string newYearKey(db::Connection& db, std::string_view table, std::string_view column, int digits) {
  assert(isName(table) && isName(column) && digits > 0 && digits <= 18);
  // The names become part of the SQL text, where no parameter can stand in for them, so the test
  // is repeated for builds in which assert is compiled out.
  if (!isName(table) || !isName(column) || digits <= 0 || digits > 18)
    raise(err::InvalidProcedureCall, "not a key column", "newYearKey");
  const std::string sql = "SELECT 1 FROM " + std::string(table) + " WHERE " + std::string(column) + " = ?";
  const std::string year = std::to_string(Year(Now()).lng());
  for (int attempt = 0; attempt < 1000; ++attempt) {
    std::string key = year;
    // Digits are appended as text, so leading zeros stay and the length is fixed: a four-digit
    // year with 12 digits gives 16 characters.
    for (int i = 0; i < digits; ++i) key += static_cast<char>('0' + randomBelow(10));
    if (db.query(sql, {Variant(key)})->eof()) return key;
  }
  raise(err::InvalidProcedureCall, "no free key", "newYearKey");
}

}  // namespace qw::cms
