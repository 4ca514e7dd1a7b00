#include "collect/engine/Collect_ItemStart.h"

#include "collect/engine/CollectItem.h"
#include "collect/engine/CollectPickers.h"
#include "host/core/ConversionFunctions.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/text/Escape.h"

namespace qw::collect {

namespace {

using text::attrEncode;
using text::htmlEncode;

constexpr CollectListPage::Layout kLayout{
    .right = "QWCL10002",
    .title = "采集系统",
    .clientScript = "../Common/CollectStartFunction.JS",
    .columns = "ItemID, ItemName, WebName, ChannelID, ClassID, ListStr, ListPaingType, ListPaingStr2, ListPaingID1, "
               "ListPaingStr3",
    .from = "FROM QW_CollectItem WHERE Flag = ? AND ChannelDir IS NOT NULL AND ChannelDir <> ''",
    .orderBy = "ORDER BY ItemID DESC",
    .pagerFile = "Collect_ItemStart.asp",
    .columnCount = 5,
};

// The first list address the row links to.
std::string firstListAddress(const db::Recordset& rs) {
  auto f = [&](const char* name) { return rs.field(name).text(); };
  const Variant type = rs.field("ListPaingType");
  const long t = type.isNull() ? -1 : CLng(type).lng();
  switch (t) {
    case 0:
    case 1: return f("ListStr");
    case 2: {
      std::string s = f("ListPaingStr2");
      for (size_t at = s.find("{$ID}"); at != std::string::npos; at = s.find("{$ID}", at))
        s.replace(at, 5, f("ListPaingID1"));
      return s;
    }
    case 3: {
      const std::string s = f("ListPaingStr3");
      return s.substr(0, s.find('|'));
    }
    default: return "异常";
  }
}

}  // namespace

const CollectListPage::Layout& Collect_ItemStart::layout() { return kLayout; }

std::string Collect_ItemStart::beforeHeader() {
  return "<form name=\"myform\" id=\"myform\" method=\"post\" action=\"Collect_ItemCollection.asp\">\n";
}

std::string Collect_ItemStart::headerRow() {
  return "<tr class=\"tdbg\"><td colspan=\"5\">采集选项：\n"
         "<input type=\"radio\" name=\"CollecType\" id=\"CollecFast\" value=\"1\" checked "
         "onclick=\"document.myform.Content_View.checked=false;\"><label for=\"CollecFast\">快速模式</label>\n"
         "<input type=\"radio\" name=\"CollecType\" id=\"CollecSteady\" value=\"0\" "
         "onclick=\"document.myform.Content_View.checked=true;\"><label for=\"CollecSteady\">稳定模式</label>\n"
         "<input type=\"checkbox\" name=\"CollecTest\" id=\"CollecTest\" value=\"yes\" style=\"display:none\" "
         "onclick=\"if(this.checked)document.myform.Content_View.checked=true;\">\n"
         "<input type=\"checkbox\" name=\"Content_View\" id=\"Content_View\" value=\"yes\"><label "
         "for=\"Content_View\">正文预览</label>\n"
         "<input type=\"hidden\" name=\"ItemIDS\" id=\"ItemIDS\" value=\"\">\n"
         "<input type=\"hidden\" name=\"Action\" value=\"Start\"></td></tr>\n"
         "<tr class=\"title\" align=\"center\"><td height=\"22\">项目名称</td><td>采集(站点)地址</td><td>所属系统</td>"
         "<td>所属(频道)栏目</td><td>上次采集</td></tr>\n";
}

std::string Collect_ItemStart::row(db::Recordset& rs) {
  const long itemId = rs.field("ItemID").lng();
  const Variant channelValue = rs.field("ChannelID");
  const long channel = channelValue.text().empty() ? 1 : CLng(channelValue).lng();
  std::string classId = rs.field("ClassID").text();
  if (classId.empty()) classId = "0";
  auto last = items().query("SELECT CollecDate FROM QW_History WHERE ItemID = ? ORDER BY HistoryID DESC LIMIT 1",
                            {Variant(itemId)});
  const std::string lastText = last->eof() ? "尚无记录" : last->field(0).text();
  return "<tr class=\"tdbg\"><td height=\"22\"><span ItemID=\"" + std::to_string(itemId) +
         "\" onmousedown=\"mousedown(this);\" style=\"cursor:default\"><img src=\"../Images/Collect.gif\" "
         "border=\"0\" align=\"absmiddle\"> " +
         htmlEncode(rs.field("ItemName").text()) + "</span></td><td><a href=\"" + attrEncode(firstListAddress(rs)) +
         "\" target=\"_blank\">" + htmlEncode(rs.field("WebName").text()) + "</a></td><td align=\"center\">" +
         htmlEncode(CollectPickers::channelName(db(), channel)) + "</td><td align=\"center\">" +
         htmlEncode(CollectPickers::className(db(), channel, classId)) + "</td><td align=\"center\">" +
         htmlEncode(lastText) + "</td></tr>\n";
}

}  // namespace qw::collect
