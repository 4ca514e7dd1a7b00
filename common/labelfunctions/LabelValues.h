// LabelValues: how the label functions read the parameters that recur in
// every function label (counts, columns per row, flags, sort orders, page
// kinds) and the small pieces of markup arithmetic they share. Parameters
// reach the label functions as the text the label writes; every reading
// of such a text lives here, once.
//
// Rules kept here:
// - A count (how many items a list shows) and a columns-per-row value that
//   is below 1 or not a whole number read as their fallbacks (10 items, 1
//   column), so a list always ends and shows every row at most once.
// - A sort order is one of six allowed texts; anything else reads as
//   "ID Desc". Only the SQL text of an allowed order ever reaches a query.
// - Flags read as the platform reads a Boolean (the words true and false in
//   any case, or a number); a text that is neither raises type mismatch,
//   which the label pipeline turns into the label left as written.
// All functions are pure.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/core/Variant.h"

namespace qw::common {

class LabelValues {
 public:
  // A whole number of at least 1 written by the label; `fallback` otherwise.
  static long count(const Variant& v, long fallback = 10);
  // Columns per row: a whole number of at least 1, else 1.
  static long columns(const Variant& v) { return count(v, 1); }
  // 100 / columns rounded to the nearest whole number, halves to even.
  static long cellWidth(long columns);
  // The label's flag; raises type mismatch for a text that is no Boolean.
  static bool flag(const Variant& v);
  // The ORDER BY text of an allowed sort value ("ID Desc" -> "ID DESC");
  // "ID DESC" for anything else.
  static std::string_view orderBy(const Variant& sort);
  // True when the value reads as a number (blanks allowed, as the platform).
  static bool numeric(const Variant& v);
  // True when `date` is a date of today (server local time).
  static bool today(const Variant& date);
  // A picture address as the lists complete it: trimmed, one leading "/"
  // or "\" dropped; an address beginning with "http" (any case) stays,
  // any other is put after `domain` (the site address), except a site path
  // that begins with the installation folder `domain` ends in, which goes
  // after the site's origin.
  static std::string pictureAddress(std::string_view domain, const Variant& address);
  // A path of this site after the site address `domain`: a site path that
  // begins with the installation folder `domain` ends in goes after the
  // site's origin; any other text after `domain`, one leading "/" or "\"
  // dropped.
  static std::string sitePathAddress(std::string_view domain, std::string_view path);
  // `path` without one leading "/" or "\".
  static std::string_view withoutLeadingSlash(std::string_view path);
  // The related-items condition of a "|"-separated keyword list: one
  // "KeyWords LIKE ?" per piece, joined by OR, in parentheses, with one
  // pattern per piece. Every piece counts, an empty one too ("%%" matches
  // every list), and LIKE wildcards in a keyword keep their meaning.
  struct Condition {
    std::string sql;
    std::vector<Variant> params;
  };
  static Condition keywordMatch(std::string_view words);
  // The CR LF every generated line ends with.
  static constexpr std::string_view kCrLf = "\r\n";
};

}  // namespace qw::common
