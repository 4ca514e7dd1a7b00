/*
 * Counts a view when asked to and answers with one number as a script. A request passes from the
 * key check to a single UPDATE, if it counts, and then to one SELECT, so the visitor's own view is
 * part of the number shown. Both statements share the same live-item condition and the same period
 * starts. An item that condition rejects is therefore neither changed nor read, and the answer
 * falls to 0.
 */
#include "website/public/HitCounter.h"

#include <cmath>

#include "host/core/DateFunctions.h"
#include "host/core/Variant.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "website/public/PublicItem.h"

namespace qw::site {

namespace {

// The request field of the item key and the page's class name, per channel.
struct HitPage {
  int channel;
  const char* keyField;
  const char* className;
};
constexpr HitPage kHitPages[] = {
    {1, "ArticleID", "GetArticleHits"},
    {2, "PictureID", "GetPictureHits"},
    {3, "DownID", "GetDownHits"},
};

const HitPage& hitPage(int channel) {
  for (const auto& p : kHitPages)
    if (p.channel == channel) return p;
  // A number without a row gets the article row, so the returned reference is bound to a real
  // entry in each case.
  return kHitPages[0];
}

// What a GetFlag shows: the total (0 or none), a period counter (1-3), or
// nothing (any other value, answered 0 without a query).
enum class Shown { Total, Day, Week, Month, Nothing };
Shown shownOf(const std::string& flag) {
  if (flag.empty() || flag == "0") return Shown::Total;
  if (flag == "1") return Shown::Day;
  if (flag == "2") return Shown::Week;
  if (flag == "3") return Shown::Month;
  return Shown::Nothing;
}

}  // namespace

HitCounter::HitCounter(int channel)
    : channel_(cms::requiredOpenChannel(channel)), className_(hitPage(channel).className) {}

// Serials count whole days, with the time as the fraction. Thursday 1 February 2024 at noon is
// 45323.5: the day is 45323, the weekday is 4, so the week starts at 45323 - 3 = 45320, Monday 29
// January, while the month starts at 45323. A week can thus begin before its month.
HitCounter::Periods HitCounter::periodsOf(double now) {
  const double day = std::floor(now);
  const Variant today = Variant::date(day);
  const long weekday = Weekday(today, vbMonday).lng();  // Monday 1 .. Sunday 7
  const double month = DateSerial(Year(today), Month(today), Variant(1)).dateValue().serial;
  return {day, day - (weekday - 1), month};
}

long long HitCounter::count(const std::string& key, bool counting, const std::string& flag) {
  const PublicColumns& cols = publicColumns(channel_);
  const std::string table(channel_.itemTable), keyColumn(channel_.keyColumn);
  const std::string where = " WHERE " + keyColumn + " = ? AND " + liveCondition();
  const Variant live(liveParameter(channel_));
  // The clock is read once, so a view counted just before midnight is also read back against that
  // day's bounds.
  const double now = Now().dateValue().serial;
  const Periods p = periodsOf(now);
  // LastHitsTime is assigned last because the three CASE tests need the time of the previous view.
  // An empty LastHitsTime fails each >= test, which starts the counters at 1.
  if (counting) {
    if (cols.periodCounters)
      db().execute("UPDATE " + table +
                       " SET Hits = Hits + 1,"
                       " HitsByDay = CASE WHEN LastHitsTime >= ? THEN HitsByDay + 1 ELSE 1 END,"
                       " HitsByWeek = CASE WHEN LastHitsTime >= ? THEN HitsByWeek + 1 ELSE 1 END,"
                       " HitsByMonth = CASE WHEN LastHitsTime >= ? THEN HitsByMonth + 1 ELSE 1 END,"
                       " LastHitsTime = ?" +
                       where,
                   {Variant::date(p.day), Variant::date(p.week), Variant::date(p.month), Variant::date(now),
                    Variant(key), live});
    else
      db().execute("UPDATE " + table + " SET Hits = Hits + 1" + where, {Variant(key), live});
  }
  // Articles have no period columns, so their flag is ignored: even GetFlag 9 shows the total
  // there.
  const Shown shown = cols.periodCounters ? shownOf(flag) : Shown::Total;
  std::shared_ptr<db::Recordset> rs;
  switch (shown) {
    case Shown::Nothing: return 0;
    case Shown::Total:
      rs = db().query("SELECT Hits FROM " + table + where + " ORDER BY ID LIMIT 1", {Variant(key), live});
      break;
    default: {
      // A counter last counted in an earlier period reads 0.
      const char* column = shown == Shown::Day ? "HitsByDay" : shown == Shown::Week ? "HitsByWeek" : "HitsByMonth";
      const double since = shown == Shown::Day ? p.day : shown == Shown::Week ? p.week : p.month;
      rs = db().query("SELECT CASE WHEN LastHitsTime >= ? THEN " + std::string(column) + " ELSE 0 END FROM " + table +
                          where + " ORDER BY ID LIMIT 1",
                      {Variant::date(since), Variant(key), live});
    }
  }
  return rs->eof() ? 0 : rs->field(size_t{0}).int64();
}

void HitCounter::render() {
  response().setContentType("application/x-javascript");
  response().setCacheControl("no-store");
  const std::string key = field(hitPage(channel_.number).keyField);
  long long n = 0;
  if (plausibleKey(key)) n = count(key, field("Action") == "Count", field("GetFlag"));
  write("document.write('" + std::to_string(n) + "');");
}

}  // namespace qw::site
