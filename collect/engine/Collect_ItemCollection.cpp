/*
 * Turns the posted choice of items and options into a cached run and sends the browser to the
 * first step of the chosen mode. Form errors are gathered first, so one answer can name several of
 * them; the cache is filled when there are none. The steps then work from the cached rows rather
 * than from the form.
 */
#include "collect/engine/Collect_ItemCollection.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "collect/engine/CollectMessages.h"
#include "collect/engine/RunCache.h"
#include "host/core/StringFunctions.h"
#include "host/core/TypeFunctions.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"

namespace qw::collect {

namespace {

// The posted IDs as numbers; nullopt when an entry is not a whole number.
std::optional<std::vector<long>> itemIds(const std::string& list) {
  // "3,7" gives 3 and 7; "3,,7" and "3," give nullopt, because the empty part fails the test
  // below.
  std::vector<long> ids;
  for (size_t from = 0;;) {
    const size_t comma = list.find(',', from);
    const Variant v(trimmedText(Variant(list.substr(from, comma == std::string::npos ? std::string::npos : comma - from))));
    // The floor test turns away 2.5, and the size bound keeps the cast to long within range even
    // where long has 32 bits.
    if (v.text().empty() || !IsNumeric(v) || v.dbl() != std::floor(v.dbl()) || std::fabs(v.dbl()) > 2147483647.0)
      return std::nullopt;
    ids.push_back(static_cast<long>(v.dbl()));
    if (comma == std::string::npos) break;
    from = comma + 1;
  }
  return ids;
}

// An empty Variant stands for no rows, which the launcher tests with isEmpty(); getRows is not
// called on an empty recordset.
Variant rowsOf(db::Connection& c, const std::string& sql, const std::vector<Variant>& params = {}) {
  db::Recordset rs;
  rs.open(sql, c, db::Recordset::ForwardOnly, db::Recordset::ReadOnly, params);
  if (rs.eof()) return {};
  return rs.getRows();
}

}  // namespace

void Collect_ItemCollection::render() {
  setUpRunResponse();
  requireRight("QWCL10002");
  items().execute("DELETE FROM QW_NewsList");

  std::string errors;
  if (formField("Action") != "Start") errors += "<br><li>参数不足!</li>";
  std::string list = formField("ItemIDs");
  std::optional<std::vector<long>> ids;
  if (list.empty()) {
    errors += "<br><li>请您选择项目!</li>";
  } else {
    if (list.find(',') != std::string::npos) list.erase(std::remove(list.begin(), list.end(), ' '), list.end());
    ids = itemIds(list);
    if (!ids) errors += "<br><li>请您选择项目!</li>";
  }
  const std::string typeText = formField("CollecType");
  // Text that is no whole number, such as "1.5", leaves -1 here and is refused by the same test as
  // mode 2.
  long mode = -1;
  if (typeText.empty()) {
    errors += "<br><li>请您选择采集模式!</li>";
  } else {
    const Variant t(typeText);
    if (IsNumeric(t) && t.dbl() == std::floor(t.dbl()) && std::fabs(t.dbl()) < 1e9) mode = static_cast<long>(t.dbl());
    if (mode != 0 && mode != 1) errors += "<br><li>您选择的采集模式无效!</li>";
  }
  const bool test = request().Form("CollecTest").text() == "yes";
  const bool preview = request().Form("Content_View").text() == "yes";

  // No errors means itemIds gave a value, so ids can be dereferenced inside.
  if (errors.empty()) {
    RunCache cache(context());
    // One placeholder per ID, with the parameters in the same order: 3 and 7 give "?, ?". An ID
    // posted twice still yields its row once, as IN tests each row once.
    std::string marks;
    std::vector<Variant> params;
    for (long id : *ids) {
      marks += marks.empty() ? "?" : ", ?";
      params.emplace_back(id);
    }
    const Variant rows = rowsOf(items(), "SELECT * FROM QW_CollectItem WHERE ItemID IN (" + marks + ")", params);
    cache.store("items", rows);
    if (rows.isEmpty()) errors += "<br>发生意外错误！";
    cache.store("filters", rowsOf(items(), "SELECT * FROM QW_Filters WHERE Flag = ?", {Variant(true)}));
    cache.store("Historys", RunCache::historyRows(items()));
    cache.store("collectest", Variant(test));
    cache.store("contentview", Variant(preview));
  }
  // Tested after the cache block because the item query can add an error of its own; by then the
  // cache entries have been stored.
  if (!errors.empty()) {
    write(CollectMessages::errorPage(errors));
    return;
  }
  // The first step needs its position and totals spelled out: the fast page answers an error when
  // ItemNum, ListNum or its counters are not valid.
  const std::string next = mode == 0
                               ? "Collect_ItemCollecSteady.asp?ItemNum=1&ListNum=1&ListSuccesNum=0&ListFalseNum=0&NewsNumAll=0"
                               : "Collect_ItemCollecFast.asp?ItemNum=1&ListNum=1&NewsSuccesNum=0&NewsFalseNum=0&ImagesNumAll=0";
  writeHead("采集系统", true);
  write("<table width=\"100%\" border=\"0\" align=\"center\" cellpadding=\"2\" cellspacing=\"1\">\n<tr><td height=\"80\" "
        "align=\"center\">欢迎使用采集系统，正在初始化数据，请稍后...<meta http-equiv=\"refresh\" content=\"3;url=" +
        next + "\"></td></tr>\n</table>\n</body>\n</html>\n");
}

}  // namespace qw::collect
