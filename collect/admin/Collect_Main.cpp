#include "collect/admin/Collect_Main.h"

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

// The item's first list address, by its list type; "" for none.
std::string firstListAddress(const db::Recordset& rs) {
  auto f = [&](const char* name) { return rs.field(name).text(); };
  const Variant type = rs.field("ListPaingType");
  if (type.isNull() || type.text().empty()) return "";
  switch (CLng(type).lng()) {
    case 0:
    case 1: return f("ListStr");
    case 2: {
      std::string s = f("ListPaingStr2");
      const std::string first = f("ListPaingID1");
      for (size_t at = s.find("{$ID}"); at != std::string::npos; at = s.find("{$ID}", at + first.size()))
        s.replace(at, 5, first);
      return s;
    }
    case 3: {
      const std::string s = f("ListPaingStr3");
      return s.substr(0, s.find('|'));
    }
    default: return "";
  }
}

std::string button(const char* caption, const char* tip, const char* call) {
  return std::string("<td align=\"center\"><input type=\"button\" class=\"button\" value=\"") + caption +
         "\" title=\"" + tip + "\" onclick=\"" + call + "\"></td>";
}

}  // namespace

const CollectListPage::Layout& Collect_Main::layout() { return kLayout; }

std::string Collect_Main::beforeHeader() {
  return "<table width=\"100%\" border=\"0\" cellpadding=\"2\" cellspacing=\"1\" class=\"tdbg\"><tr>" +
         button("新建项目", "添加新的采集项目", "CreateCollectItem();") +
         button("编辑项目", "编辑采集项目", "EditCollectItem();") +
         button("删除项目", "删除采集项目", "DelCollectItem();") + button("属性设置", "属性设置", "SetCollectItemPro();") +
         button("项目测试", "测试采集项目是否有效", "TestCollectItem();") + "</tr></table>\n";
}

std::string Collect_Main::headerRow() {
  return "<tr class=\"title\" align=\"center\"><td width=\"28%\" height=\"22\">项目名称</td><td width=\"28%\">"
         "采集(站点)地址</td><td width=\"12%\">所属系统</td><td width=\"12%\">所属(频道)栏目</td><td width=\"15%\">"
         "上次采集</td><td width=\"5%\">状态</td></tr>\n";
}

std::string Collect_Main::row(db::Recordset& rs) {
  const long itemId = rs.field("ItemID").lng();
  const Variant channelValue = rs.field("ChannelID");
  const long channel = channelValue.isNull() || channelValue.text().empty() ? 0 : CLng(channelValue).lng();
  const std::string classId = rs.field("ClassID").text();
  auto last = items().query("SELECT CollecDate FROM QW_History WHERE ItemID = ? ORDER BY HistoryID DESC LIMIT 1",
                            {Variant(itemId)});
  const std::string lastText = last->eof() ? "尚无记录" : last->field(0).text();
  const Variant flag = rs.field("Flag");
  const bool done = !flag.isNull() && CBool(flag).boolean();
  return "<tr class=\"tdbg\"><td height=\"22\"><span ItemID=\"" + std::to_string(itemId) +
         "\" onmousedown=\"mousedown(this);\" ondblclick=\"EditCollectItem();\" style=\"cursor:default\">"
         "<img src=\"../Images/Collect.gif\" border=\"0\" align=\"absmiddle\"> " +
         htmlEncode(rs.field("ItemName").text()) + "</span></td><td><a href=\"" + attrEncode(firstListAddress(rs)) +
         "\" target=\"_blank\">" + htmlEncode(rs.field("WebName").text()) + "</a></td><td align=\"center\">" +
         htmlEncode(CollectPickers::channelName(db(), channel)) + "</td><td align=\"center\">" +
         htmlEncode(CollectPickers::className(db(), channel, classId)) + "</td><td align=\"center\">" +
         htmlEncode(lastText) + "</td><td align=\"center\">" + (done ? "√" : "<font color=\"red\">×</font>") +
         "</td></tr>\n";
}

}  // namespace qw::collect
