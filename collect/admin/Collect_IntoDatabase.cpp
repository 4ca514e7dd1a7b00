/*
 * Lists the waiting articles, highest ID first, and carries out the approve and delete requests
 * sent to it by POST. The base's render() calls prepare() before it counts, so the list already
 * shows the result of a posted change. row() reads by name what kLayout selects in columns, so the
 * two have to change together.
 */
#include "collect/admin/Collect_IntoDatabase.h"

#include "collect/admin/IdList.h"
#include "collect/admin/NewsIdList.h"
#include "collect/engine/CollectMessages.h"
#include "collect/engine/CollectPickers.h"
#include "host/core/ConversionFunctions.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/page/Response.h"
#include "host/text/Escape.h"

namespace qw::collect {

namespace {

using text::attrEncode;
using text::htmlEncode;

// columnCount matches the five cells written by headerRow() and row(). With badPageIsOne set, a
// page of "abc" or 40000 shows page 1 instead of raising an error.
constexpr CollectListPage::Layout kLayout{
    .right = "QWCL10004",
    .title = "采集系统",
    .clientScript = "../Common/CollectIntoDataBaseFunction.JS",
    .columns = "ID, NewsID, Title, Origin, Tid, Verific",
    .from = "FROM QW_Article",
    .orderBy = "ORDER BY ID DESC",
    .pagerFile = "Collect_IntoDataBase.asp",
    .columnCount = 5,
    .badPageIsOne = true,
};

std::string spaced(std::string button) { return button + " "; }

}  // namespace

const CollectListPage::Layout& Collect_IntoDatabase::layout() { return kLayout; }

void Collect_IntoDatabase::prepare() {
  // The list acts on a posted request only; an address alone shows it.
  const std::string flag = services().requestValue("DelFlag");
  if (flag.empty() || request().method() != "POST") return;
  const std::vector<Variant> keys = NewsIdList::parse(services().requestValue("NewsID"));
  // Stays empty without keys, so the branches that use it test keys first: "verific" answers with
  // an error page, while "del" changes nothing and goes on to the list.
  const std::string in = keys.empty() ? "" : IdList::placeholders(keys.size());
  if (flag == "verific") {
    if (keys.empty()) {
      write(CollectMessages::errorPage("<br><li>请选择要审核的记录</li>"));
      response().End();
    }
    items().execute("UPDATE QW_Article SET Verific = 1 WHERE NewsID IN " + in, keys);
  } else if (flag == "verificall") {
    items().execute("UPDATE QW_Article SET Verific = 1");
  } else if (flag == "del") {
    if (!keys.empty()) items().execute("DELETE FROM QW_Article WHERE NewsID IN " + in, keys);
  } else if (flag == "delall") {
    items().execute("DELETE FROM QW_Article");
  }
}

std::string Collect_IntoDatabase::beforeHeader() {
  return toolbar("<td>" + spaced(button("选择入库", "将选择的记录转移到主数据库", "IntoDataBase();")) +
                 spaced(button("全部入库", "将全部记录转移到主数据库", "AllIntoDataBase();")) +
                 spaced(button("审核选中", "审核选中的记录", "VerificRecords('');")) +
                 spaced(button("全部审核", "全部审核", "VerificAllRecords('');")) + "</td>");
}

std::string Collect_IntoDatabase::headerRow() {
  return "<tr class=\"title\" align=\"center\"><td height=\"22\">标题</td><td>文章来源</td><td>频道</td>"
         "<td>栏目</td><td>审核结果</td></tr>\n";
}

std::string Collect_IntoDatabase::row(db::Recordset& rs) {
  const std::string newsId = rs.field("NewsID").text();
  const Variant verific = rs.field("Verific");
  // CLng is reached only by a value that is neither null nor empty text. Those two count as not
  // approved, as does 0, while 1 or -1 counts as approved.
  const bool verified = !verific.isNull() && !verific.text().empty() && CLng(verific).lng() != 0;
  // newsId is escaped for two places: as an attribute for the key, and as script text for the
  // call, which nameCell() then escapes as an attribute. The channel is looked up with a fixed 1
  // and does not depend on the record; the class name does, through Tid.
  return "<tr class=\"tdbg\">" +
         nameCell("NewsID", attrEncode(newsId), "ViewRecords('" + text::jsEncode(newsId) + "');",
                  "../Images/folder/TheSmallWordNews1.gif", htmlEncode(rs.field("Title").text())) +
         "<td align=\"center\">" +
         htmlEncode(services().gotTopic(rs.field("Origin").text(), 15)) + "</td><td align=\"center\">" +
         htmlEncode(CollectPickers::channelName(db(), 1)) + "</td><td align=\"center\">" +
         htmlEncode(CollectPickers::className(db(), 1, rs.field("Tid").text())) + "</td><td align=\"center\">" +
         (verified ? "已审核" : "<font color=red>未审核</font>") + "</td></tr>\n";
}

}  // namespace qw::collect
