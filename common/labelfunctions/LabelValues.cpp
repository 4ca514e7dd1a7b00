/*
 * Turns label texts, dates and paths into numbers, SQL text and addresses, holding no state; only
 * the check for today reads the clock. Picture addresses pass through two steps: absolute ones are
 * settled first, and the rest go to sitePathAddress to be joined to the site address. A keyword
 * condition returns SQL with placeholders and the values to bind, and the two must travel
 * together.
 */
#include "common/labelfunctions/LabelValues.h"

#include <array>
#include <cmath>

#include "host/core/ConversionFunctions.h"
#include "host/core/DateFunctions.h"
#include "host/core/StringFunctions.h"
#include "host/core/TypeFunctions.h"
#include "host/text/CaseFold.h"

namespace qw::common {

long LabelValues::count(const Variant& v, long fallback) {
  if (!IsNumeric(v)) return fallback;
  double d = v.dbl();
  // The 1e9 limit keeps the cast within a 32-bit long. "0", "2.5" and "2000000000" all give the
  // fallback.
  if (d < 1 || d != std::floor(d) || d > 1e9) return fallback;
  return static_cast<long>(d);
}

long LabelValues::cellWidth(long columns) {
  if (columns < 1) columns = 1;
  // 3 columns give 33 and 8 give 12 (from 12.5), so a row's widths need not add up to 100.
  return static_cast<long>(std::nearbyint(100.0 / static_cast<double>(columns)));  // round half to even
}

bool LabelValues::flag(const Variant& v) { return v.boolean(); }

std::string_view LabelValues::orderBy(const Variant& sort) {
  struct Order {
    std::string_view label, sql;
  };
  static constexpr std::array<Order, 6> kOrders{{
      {"ID DESC", "ID DESC"},
      {"ID ASC", "ID ASC"},
      {"ADDDATE DESC", "AddDate DESC"},
      {"ADDDATE ASC", "AddDate ASC"},
      {"HITS DESC", "Hits DESC"},
      {"HITS ASC", "Hits ASC"},
  }};
  std::string upper = text::toUpper(sort.text());
  for (const auto& o : kOrders)
    if (o.label == upper) return o.sql;
  return kOrders[0].sql;
}

bool LabelValues::numeric(const Variant& v) { return IsNumeric(v); }

bool LabelValues::today(const Variant& date) {
  if (!IsDate(date)) return false;
  // Now is read once, so year, month and day are compared with the same moment even around
  // midnight.
  Variant d = CDate(date), now = Now();
  return Year(d).lng() == Year(now).lng() && Month(d).lng() == Month(now).lng() && Day(d).lng() == Day(now).lng();
}

std::string_view LabelValues::withoutLeadingSlash(std::string_view path) {
  if (!path.empty() && (path.front() == '/' || path.front() == '\\')) path.remove_prefix(1);
  return path;
}

std::string LabelValues::pictureAddress(std::string_view domain, const Variant& address) {
  std::string trimmed = trimmedText(address);
  std::string_view rest = withoutLeadingSlash(trimmed);
  if (rest.size() >= 4 && text::toUpper(rest.substr(0, 4)) == "HTTP") return std::string(rest);
  // Takes the text with its slash still on, because sitePathAddress needs it to recognise the
  // installation folder.
  return sitePathAddress(domain, trimmed);
}

std::string LabelValues::sitePathAddress(std::string_view domain, std::string_view path) {
  // A site path that names the installation folder already ("/sub/UpFiles/
  // a.jpg" on a site at /sub/) goes after the site's origin: put after the
  // site address it would name the folder twice.
  const size_t scheme = domain.find("://");
  const size_t at = scheme == std::string_view::npos ? scheme : domain.find('/', scheme + 3);
  if (at != std::string_view::npos) {
    const std::string_view folder = domain.substr(at);
    // A site at the root has the folder "/", which would match any rooted path, so it is left to
    // the plain join below.
    if (folder.size() > 1 && path.size() > folder.size() &&
        text::toUpper(path.substr(0, folder.size())) == text::toUpper(folder))
      return std::string(domain.substr(0, at)) + std::string(path);
  }
  return std::string(domain) + std::string(withoutLeadingSlash(path));
}

LabelValues::Condition LabelValues::keywordMatch(std::string_view words) {
  Condition c{"(", {}};
  for (size_t start = 0;;) {
    size_t bar = words.find('|', start);
    std::string_view piece = words.substr(start, bar == std::string_view::npos ? bar : bar - start);
    // "a|b" gives "(KeyWords LIKE ? OR KeyWords LIKE ?)" with the patterns "%a%" and "%b%".
    c.sql += c.params.empty() ? "KeyWords LIKE ?" : " OR KeyWords LIKE ?";
    c.params.emplace_back("%" + std::string(piece) + "%");
    if (bar == std::string_view::npos) break;
    start = bar + 1;
  }
  c.sql += ")";
  return c;
}

}  // namespace qw::common
