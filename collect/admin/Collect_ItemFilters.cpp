/*
 * Lists the filters and carries out the switches and deletions posted to the same address. The
 * base class takes its query and page frame from layout() and the variable parts from the other
 * overrides; prepare() makes the changes, so it has to run before the rows are read for the answer
 * to show the new state. Each row links back here with its own key, and prepare() accepts the same
 * parameter with several keys.
 */
#include "collect/admin/Collect_ItemFilters.h"

#include "collect/admin/IdList.h"
#include "collect/engine/CollectMessages.h"
#include "collect/engine/CollectPickers.h"
#include "host/core/ConversionFunctions.h"
#include "host/core/Error.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/page/Response.h"
#include "host/text/Escape.h"

namespace qw::collect {

namespace {

using text::htmlEncode;

// The columns must include every field that row() reads, and columnCount has to match the five
// cells written by headerRow() and row().
constexpr CollectListPage::Layout kLayout{
    .right = "QWCL10003",
    .title = "采集系统",
    .clientScript = "../Common/CollectFiltersFunction.JS",
    .columns = "FilterID, ItemID, FilterName, FilterObject, FilterType, Flag, PublicTf",
    .from = "FROM QW_Filters",
    .orderBy = "ORDER BY FilterID DESC",
    .pagerFile = "Collect_ItemFilters.asp",
    .columnCount = 5,
};

// Null and empty text read as False, so such a filter shows as disabled and private.
bool isTrue(const Variant& v) { return !v.isNull() && !v.text().empty() && CBool(v).boolean(); }

// Null and empty text become 0, which row() shows as not chosen for the object and the type.
long number(const Variant& v) { return v.isNull() || v.text().empty() ? 0 : CLng(v).lng(); }

std::string spaced(const char* caption, const char* call) { return CollectListPage::button(caption, "", call) + " "; }

}  // namespace

const CollectListPage::Layout& Collect_ItemFilters::layout() { return kLayout; }

void Collect_ItemFilters::prepare() {
  // The list acts on a posted request only; an address alone shows it.
  if (field("Action") != "SetFlag" || request().method() != "POST") return;
  const std::string list = field("FilterID");
  // Ending the response here keeps the list from being written after the error page.
  if (list.empty()) {
    write(CollectMessages::errorPage("<br><li>请选择要执行操作的记录！</li>"));
    response().End();
  }
  const auto ids = IdList::parse(list);
  // The whole list is parsed before any statement runs, so one bad entry stops the action for all
  // keys.
  if (!ids) raise(err::TypeMismatch, "Type mismatch");
  // One mark for each key; the keys themselves are bound as values. NOT flips each matched row by
  // its own state, so a mixed selection stays mixed, and a key listed twice still flips its row
  // once. An unknown FlagName changes nothing.
  const std::string in = IdList::placeholders(ids->size());
  const std::string flagName = field("FlagName");
  if (flagName == "Del")
    items().execute("DELETE FROM QW_Filters WHERE FilterID IN " + in, IdList::values(*ids));
  else if (flagName == "Public")
    items().execute("UPDATE QW_Filters SET PublicTf = NOT PublicTf WHERE FilterID IN " + in, IdList::values(*ids));
  else if (flagName == "Passed")
    items().execute("UPDATE QW_Filters SET Flag = NOT Flag WHERE FilterID IN " + in, IdList::values(*ids));
}

std::string Collect_ItemFilters::beforeHeader() {
  return toolbar("<td>" + spaced("添加过滤", "CreateFilters();") + spaced("编辑过滤", "EditFilters();") +
                 spaced("删除过滤", "DelFilters();") + "</td>");
}

std::string Collect_ItemFilters::headerRow() {
  return "<tr class=\"title\" align=\"center\"><td height=\"22\">过滤名称</td><td>所属项目</td><td>过滤对象</td>"
         "<td>过滤类型</td><td>状态</td></tr>\n";
}

// The item name is looked up separately for each row. Stored names are escaped, while the captions
// are fixed HTML.
std::string Collect_ItemFilters::row(db::Recordset& rs) {
  const std::string id = std::to_string(rs.field("FilterID").lng());
  const long object = number(rs.field("FilterObject"));
  const long type = number(rs.field("FilterType"));
  const char* unset = "<font color=red>没有选择！</font>";
  // The switches post to this list, which acts on a posted request only.
  const std::string toggle = "Collect_ItemFilters.asp?Action=SetFlag&amp;Page=" + std::to_string(shownPage()) +
                             "&amp;FilterID=" + id + "&amp;FlagName=";
  // The link shows the current state and asks for the opposite one. It must go through
  // ConsolePostLink, since following it as a plain GET would only show the list again.
  auto toggleLink = [&](const char* flag, const char* caption) {
    return "<a href=\"" + toggle + flag + "\" onclick=\"return ConsolePostLink(this)\">" + caption + "</a>";
  };
  return "<tr class=\"tdbg\">" +
         nameCell("FilterID", id, "EditFilters();", "../Images/Filter.gif", htmlEncode(rs.field("FilterName").text())) +
         "<td align=\"center\">" +
         htmlEncode(CollectPickers::itemName(items(), number(rs.field("ItemID")))) + "</td><td align=\"center\">" +
         (object == 1 ? "标题过滤" : object == 2 ? "正文过滤" : unset) + "</td><td align=\"center\">" +
         (type == 1 ? "简单替换" : type == 2 ? "高级过滤" : unset) + "</td><td align=\"center\">" +
         toggleLink("Passed", isTrue(rs.field("Flag")) ? "启用" : "<font color=red>禁用</font>") + "&nbsp;" +
         toggleLink("Public", isTrue(rs.field("PublicTf")) ? "<font color=red>公有</font>" : "私有") + "</td></tr>\n";
}

}  // namespace qw::collect
