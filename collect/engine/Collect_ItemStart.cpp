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

constexpr long kPerPage = 20;
constexpr const char* kReady = "FROM QW_CollectItem WHERE Flag = ? AND ChannelDir IS NOT NULL AND ChannelDir <> ''";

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

void Collect_ItemStart::render() {
  requireRight("QWCL10002");
  std::string pageText = field("page");
  if (pageText.empty()) pageText = "1";
  long page = CInt(Variant(pageText)).lng();

  write("<html>\n<head>\n<title>采集系统</title>\n<meta http-equiv=\"Content-Type\" content=\"text/html; "
        "charset=gb2312\">\n<link href=\"../inc/Admin_Style.css\" rel=\"stylesheet\" type=\"text/css\">\n"
        "<script language=\"JavaScript\">var Page='" +
        text::jsEncode(pageText) +
        "';</script>\n<script language=\"JavaScript\" src=\"../JS/Common.js\"></script>\n"
        "<script language=\"JavaScript\" src=\"../JS/ContextMenu.js\"></script>\n"
        "<script language=\"JavaScript\" src=\"../JS/SelectElement.js\"></script>\n"
        "<script language=\"JavaScript\" src=\"../Common/CollectStartFunction.JS\"></script>\n</head>\n"
        "<body topmargin=\"2\" leftmargin=\"2\" onclick=\"SelectElement();\" onkeydown=\"GetKeyDown();\" "
        "onselectstart=\"return false;\">\n"
        "<form name=\"myform\" id=\"myform\" method=\"post\" action=\"Collect_ItemCollection.asp\">\n"
        "<table width=\"100%\" border=\"0\" cellpadding=\"2\" cellspacing=\"1\" class=\"border\">\n"
        "<tr class=\"tdbg\"><td colspan=\"5\">采集选项：\n"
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
        "<td>所属(频道)栏目</td><td>上次采集</td></tr>\n");

  const long total = items().query(std::string("SELECT COUNT(*) ") + kReady, {Variant(true)})->field(0).lng();
  if (total == 0) {
    write("</table>\n</form>\n</body>\n</html>\n");
    return;
  }
  if (page < 1) page = 1;
  long skip = 0;
  if (kPerPage * (page - 1) > total) page = (total + kPerPage - 1) / kPerPage;
  if (page != 1 && kPerPage * (page - 1) < total)
    skip = kPerPage * (page - 1);
  else
    page = 1;

  auto rs = items().query(
      std::string("SELECT ItemID, ItemName, WebName, ChannelID, ClassID, ListStr, ListPaingType, ListPaingStr2, "
                  "ListPaingID1, ListPaingStr3 ") +
          kReady + " ORDER BY ItemID DESC LIMIT ? OFFSET ?",
      {Variant(true), Variant(kPerPage), Variant(skip)});
  for (; !rs->eof(); rs->moveNext()) {
    const long itemId = rs->field("ItemID").lng();
    const Variant channelValue = rs->field("ChannelID");
    const long channel = channelValue.text().empty() ? 1 : CLng(channelValue).lng();
    std::string classId = rs->field("ClassID").text();
    if (classId.empty()) classId = "0";
    auto last = items().query("SELECT CollecDate FROM QW_History WHERE ItemID = ? ORDER BY HistoryID DESC LIMIT 1",
                              {Variant(itemId)});
    const std::string lastText = last->eof() ? "尚无记录" : last->field(0).text();
    write("<tr class=\"tdbg\"><td height=\"22\"><span ItemID=\"" + std::to_string(itemId) +
          "\" onmousedown=\"mousedown(this);\" style=\"cursor:default\"><img src=\"../Images/Collect.gif\" "
          "border=\"0\" align=\"absmiddle\"> " +
          htmlEncode(rs->field("ItemName").text()) + "</span></td><td><a href=\"" + attrEncode(firstListAddress(*rs)) +
          "\" target=\"_blank\">" + htmlEncode(rs->field("WebName").text()) + "</a></td><td align=\"center\">" +
          htmlEncode(CollectPickers::channelName(db(), channel)) + "</td><td align=\"center\">" +
          htmlEncode(CollectPickers::className(db(), channel, classId)) + "</td><td align=\"center\">" +
          htmlEncode(lastText) + "</td></tr>\n");
  }
  write("<tr class=\"tdbg\"><td colspan=\"5\" align=\"right\">" +
        services().pager(total, kPerPage, "Collect_ItemStart.asp", true, "条", page) + "</td></tr>\n");
  write("</table>\n</form>\n</body>\n</html>\n");
}

}  // namespace qw::collect
