/*
 * Supplies the parts of a list page that are special to collection items: the query layout, the
 * toolbar, the header and one table row per record. The base class asks for them through the
 * overridden methods. Layout, header and row must agree, since the row reads columns the layout
 * selects.
 */
#include "collect/admin/Collect_Main.h"

#include "collect/engine/ItemListRow.h"
#include "host/core/ConversionFunctions.h"
#include "host/db/Recordset.h"

namespace qw::collect {

namespace {

// A field that row() or ItemListRow::cells reads must be named in columns. The columnCount of 6
// matches the six header cells, whose widths add up to 100%.
constexpr CollectListPage::Layout kLayout{
    .right = "QWCL10001",
    .title = "采集项目管理",
    .clientScript = "../Common/CollectFunction.JS",
    .columns = "ItemID, ItemName, WebName, ListStr, ListPaingType, ListPaingStr2, ListPaingID1, ListPaingID2, "
               "ListPaingStr3, ChannelID, ClassID, Flag",
    .from = "FROM QW_CollectItem",
    .orderBy = "ORDER BY ItemID DESC",
    .pagerFile = "Collect_Main.asp",
    .columnCount = 6,
};

std::string buttonCell(const char* caption, const char* tip, const char* call) {
  return "<td align=\"center\">" + CollectListPage::button(caption, tip, call) + "</td>";
}

}  // namespace

const CollectListPage::Layout& Collect_Main::layout() { return kLayout; }

std::string Collect_Main::beforeHeader() {
  return toolbar(buttonCell("新建项目", "添加新的采集项目", "CreateCollectItem();") +
                 buttonCell("编辑项目", "编辑采集项目", "EditCollectItem();") +
                 buttonCell("删除项目", "删除采集项目", "DelCollectItem();") +
                 buttonCell("属性设置", "属性设置", "SetCollectItemPro();") +
                 buttonCell("项目测试", "测试采集项目是否有效", "TestCollectItem();"));
}

std::string Collect_Main::headerRow() {
  return "<tr class=\"title\" align=\"center\"><td width=\"28%\" height=\"22\">项目名称</td><td width=\"28%\">"
         "采集(站点)地址</td><td width=\"12%\">所属系统</td><td width=\"12%\">所属(频道)栏目</td><td width=\"15%\">"
         "上次采集</td><td width=\"5%\">状态</td></tr>\n";
}

// ItemListRow::cells supplies the leading cells and leaves the table row open; the status cell is
// added here and closes it.
std::string Collect_Main::row(db::Recordset& rs) {
  const Variant channelValue = rs.field("ChannelID");
  // A null or empty channel becomes 0 without reaching CLng.
  const long channel = channelValue.isNull() || channelValue.text().empty() ? 0 : CLng(channelValue).lng();
  const Variant flag = rs.field("Flag");
  // A null Flag counts as not set up and shows the red mark.
  const bool done = !flag.isNull() && CBool(flag).boolean();
  return ItemListRow::cells(rs, items(), db(), channel, rs.field("ClassID").text(), "", "EditCollectItem();") +
         "<td align=\"center\">" + (done ? "√" : "<font color=\"red\">×</font>") + "</td></tr>\n";
}

}  // namespace qw::collect
