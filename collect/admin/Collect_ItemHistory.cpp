/*
 * Shows the collection history, optionally narrowed to one result. layout() reads the Action,
 * keeps it in action_ and picks the matching query; params() and pagerParameters() then rely on
 * that field, so layout() has to be called before them. row() turns each record into table cells,
 * looking up the names of item, channel and class by their keys.
 */
#include "collect/admin/Collect_ItemHistory.h"

#include "collect/engine/CollectPickers.h"
#include "host/core/ConversionFunctions.h"
#include "host/core/StringFunctions.h"
#include "host/db/Recordset.h"
#include "host/text/Escape.h"
#include "host/text/StoredAddress.h"

namespace qw::collect {

namespace {

using text::attrEncode;
using text::htmlEncode;

// Shared by both layouts; row() reads each of these fields by name.
constexpr const char* kColumns = "HistoryID, ItemID, ChannelID, ClassID, Title, NewsUrl, Result";

constexpr CollectListPage::Layout kAll{
    .right = "QWCL10005",
    .title = "采集系统",
    .clientScript = "../Common/CollectHistoryFunction.JS",
    .columns = kColumns,
    .from = "FROM QW_History",
    .orderBy = "ORDER BY HistoryID DESC",
    .pagerFile = "Collect_ItemHistory.asp",
    .columnCount = 6,
};
// The same list, filtered by result.
constexpr CollectListPage::Layout kByResult = [] {
  // Copying the full list's layout and replacing only its source keeps title, order and pager
  // alike. The mark in the condition is filled by the one value from params().
  CollectListPage::Layout s = kAll;
  s.from = "FROM QW_History WHERE Result = ?";
  return s;
}();

std::string filterButton(const char* caption, const char* target) {
  return CollectListPage::button(caption, "", std::string("location.href='") + target + "';") + " ";
}

}  // namespace

// Escapes the whole title first and then turns back only the exact form of a line break, so other
// markup stays visible as text. "a<br>b<i>" becomes "a&lt;br&gt;b&lt;i&gt;" and ends as
// "a<br>b&lt;i&gt;". Mixed case such as "Br" and the form "<br/>" stay escaped.
std::string Collect_ItemHistory::shownTitle(std::string_view title) {
  std::string s = htmlEncode(title);
  for (size_t at = 0; (at = s.find("&lt;", at)) != std::string::npos;) {
    // An escaped break is ten characters long: four for the opening sign, two letters, four for
    // the closing sign. The size test comes first so that the comparisons stay inside the string.
    if (s.size() >= at + 10 && (s.compare(at + 4, 2, "br") == 0 || s.compare(at + 4, 2, "BR") == 0) &&
        s.compare(at + 6, 4, "&gt;") == 0) {
      s.replace(at, 10, "<br>");
      at += 4;
    } else {
      at += 4;
    }
  }
  return s;
}

// An unknown Action is cleared and so shows the full list; action_ afterwards holds only one of
// the two known words or nothing.
const CollectListPage::Layout& Collect_ItemHistory::layout() {
  action_ = field("Action");
  if (action_ != "Succeed" && action_ != "Failure") action_.clear();
  return action_.empty() ? kAll : kByResult;
}

// Must supply as many values as the chosen layout has marks: none for the full list, one for the
// filtered list, True for Succeed and False for Failure.
std::vector<Variant> Collect_ItemHistory::params() {
  if (action_.empty()) return {};
  return {Variant(action_ == "Succeed")};
}

std::string Collect_ItemHistory::beforeHeader() {
  return toolbar("<td>" + filterButton("全部记录", "Collect_ItemHistory.asp") +
                 filterButton("成功记录", "Collect_ItemHistory.asp?Action=Succeed") +
                 filterButton("失败记录", "Collect_ItemHistory.asp?Action=Failure") + "</td>");
}

std::string Collect_ItemHistory::headerRow() {
  return "<tr class=\"title\" align=\"center\"><td height=\"22\">标题</td><td>项目名称</td><td>所属系统</td>"
         "<td>(频道)栏目</td><td>来源</td><td>结果</td></tr>\n";
}

std::string Collect_ItemHistory::row(db::Recordset& rs) {
  const Variant channelValue = rs.field("ChannelID");
  const long channel = channelValue.isNull() || channelValue.text().empty() ? 0 : CLng(channelValue).lng();
  const Variant itemValue = rs.field("ItemID");
  const long itemId = itemValue.isNull() || itemValue.text().empty() ? 0 : CLng(itemValue).lng();
  const Variant result = rs.field("Result");
  // A null result has its own caption. Such rows appear in the full list only, since a comparison
  // with null matches neither filter.
  const char* shown = result.isNull() ? "异常" : CBool(result).boolean() ? "成功" : "失败";
  const std::string url = rs.field("NewsUrl").text();
  return "<tr class=\"tdbg\">" +
         nameCell("HistoryID", std::to_string(rs.field("HistoryID").lng()), "",
                  "../Images/folder/TheSmallWordNews1.gif", shownTitle(rs.field("Title").text())) +
         "<td align=\"center\">" +
         htmlEncode(CollectPickers::itemName(items(), itemId)) + "</td><td align=\"center\">" +
         htmlEncode(CollectPickers::channelName(db(), channel)) + "</td><td align=\"center\">" +
         htmlEncode(CollectPickers::className(db(), channel, rs.field("ClassID").text())) +
         "</td><td align=\"center\">" +
         text::StoredAddress::link(url, "点击访问", "title=\"" + attrEncode(url) + "\" target=\"_blank\"") + "</td><td align=\"center\"><font color=red>" + shown + "</font></td></tr>\n";
}

// Keeps the filter while paging. Without one the value is empty, which layout() reads as the full
// list again.
std::string Collect_ItemHistory::pagerParameters() { return "Action=" + action_; }

}  // namespace qw::collect
