/*
 * Supplies the parts that the shared list page puts together for choosing items and starting a
 * run. The layout gives the query and its columns, beforeHeader opens the form, headerRow adds the
 * options and headings, and row fills in one item. The form stays open around the table until
 * afterTable closes it.
 */
#include "collect/engine/Collect_ItemStart.h"

#include "collect/engine/ItemListRow.h"
#include "host/core/ConversionFunctions.h"
#include "host/db/Recordset.h"

namespace qw::collect {

namespace {

// The single placeholder in the condition takes the True from params(). The column count of 5 must
// agree with the headings and the colspan in headerRow; the query reads more columns than are
// shown, for use by the row cells.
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

}  // namespace

const CollectListPage::Layout& Collect_ItemStart::layout() { return kLayout; }

std::string Collect_ItemStart::beforeHeader() {
  return "<form accept-charset=\"GB18030\" name=\"myform\" id=\"myform\" method=\"post\" action=\"Collect_ItemCollection.asp\">\n";
}

std::string Collect_ItemStart::headerRow() {
  // The radio values are the launcher's modes, 1 fast and 0 steady, and choosing one also clears
  // or ticks the preview box. An unticked box is not posted, so the launcher reads it as off.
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
  const Variant channelValue = rs.field("ChannelID");
  // An empty ChannelID counts as channel 1 and is kept away from CLng, which in VBScript raises a
  // type mismatch on empty text.
  const long channel = channelValue.text().empty() ? 1 : CLng(channelValue).lng();
  const std::string stored = rs.field("ClassID").text();
  const std::string classId = stored.empty() ? std::string("0") : stored;
  return ItemListRow::cells(rs, items(), db(), channel, classId, "异常", "") + "</tr>\n";
}

}  // namespace qw::collect
