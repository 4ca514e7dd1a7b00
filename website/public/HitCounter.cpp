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
  return kHitPages[0];
}

// The period counter of a GetFlag, or nullptr for the total (0) and for a
// flag that names none (answered 0 without a query).
const char* periodColumn(const std::string& flag, bool& known) {
  known = true;
  if (flag.empty() || flag == "0") return nullptr;
  if (flag == "1") return "HitsByDay";
  if (flag == "2") return "HitsByWeek";
  if (flag == "3") return "HitsByMonth";
  known = false;
  return nullptr;
}

}  // namespace

HitCounter::HitCounter(int channel)
    : channel_(cms::requiredOpenChannel(channel)), className_(hitPage(channel).className) {}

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
  const double now = Now().dateValue().serial;
  const Periods p = periodsOf(now);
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
  bool known = true;
  const char* column = cols.periodCounters ? periodColumn(flag, known) : nullptr;
  if (!known) return 0;
  std::shared_ptr<db::Recordset> rs;
  if (!column) {
    rs = db().query("SELECT Hits FROM " + table + where + " ORDER BY ID LIMIT 1", {Variant(key), live});
  } else {
    const double since = column[6] == 'D' ? p.day : column[6] == 'W' ? p.week : p.month;
    rs = db().query("SELECT CASE WHEN LastHitsTime >= ? THEN " + std::string(column) + " ELSE 0 END FROM " + table +
                        where + " ORDER BY ID LIMIT 1",
                    {Variant::date(since), Variant(key), live});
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
