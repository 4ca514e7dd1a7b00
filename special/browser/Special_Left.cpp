/*
 * Writes the folder tree as one HTML page, in a single pass: the right is tested, the head and
 * caption row go out, then one row for each folder of the query, then the closing tags. Rows are
 * written one step behind the recordset, because a row's node image depends on whether another row
 * follows it.
 */
#include "special/browser/Special_Left.h"

#include "host/core/StringFunctions.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/page/Services.h"
#include "host/text/Escape.h"

namespace qw::special {

void Special_Left::render() {
  Services& s = services();
  if (!s.allowed(0, "QWSPPower")) s.refuse(Services::Refusal::Back);
  write("<html>\n<head>\n<meta http-equiv=\"Content-Language\" content=\"zh-cn\">\n"
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\n<title>专题管理</title>\n"
        "<script language=\"JavaScript\" src=\"../JS/SetFocus.js\"></script>\n"
        "<script language=\"JavaScript\" src=\"../JS/Common.js\"></script>\n"
        "<link href=\"../Inc/ManageMent.css\" rel=\"stylesheet\">\n<link href=\"../Inc/Admin_Style.CSS\" "
        "rel=\"stylesheet\">\n</head>\n<body leftmargin=\"0\" topmargin=\"0\" marginwidth=\"0\" marginheight=\"0\" "
        "bgcolor=\"#F1FAFA\">\n<div align=\"center\" style=\"OVERFLOW: auto; WIDTH: 151px; HEIGHT: 96%\">\n"
        "<table width=\"100%\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">\n"
        "<tr AllParentID=\"0\" ParentID=\"0\" ClassID=\"OrdinaryMan\"><td><img src=\"../Images/HardWare.gif\" "
        "width=\"18\" height=\"18\"></td><td class=\"TempletItem\">文章专题管理</td></tr>\n<tr><td colspan=\"2\">"
        "<table width=\"100%\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">\n");
  // The article channel's live top folders; the last gets the last node.
  auto rs = db().query("SELECT ID, FolderName FROM QW_Class WHERE ChannelID = 1 AND TN = '0' AND DelTF = 0 "
                       "ORDER BY FolderOrder, ID");
  // Cells of the row read last, held back until it is known whether it is the final one.
  std::string pending;
  // Writes the held row, if there is one, and empties the buffer. The empty check covers the first
  // turn of the loop and a query without rows.
  auto flush = [&](bool last) {
    if (pending.empty()) return;
    write("<tr><td width=\"11%\"><img src=\"../Images/Folder/" + std::string(last ? "lastnode" : "Node") +
          ".gif\" width=\"16\" height=\"22\"><img src=\"../Images/Folder/Domain.gif\"></td>" + pending + "</tr>\n");
    pending.clear();
  };
  for (; !rs->eof(); rs->moveNext()) {
    // Another row has been read, so the held one is not the last. With folders A and B, A is
    // written here on the second turn and B after the loop.
    flush(false);
    const std::string id = trimmedText(rs->field(0)), name = trimmedText(rs->field(1));
    // The values pass through nested encodings, innermost first: the id for the URL, then each
    // argument for the script string, and the whole call for the HTML attribute when it is written
    // below. Another order would let a quote in a folder name end the string or the attribute.
    const std::string click = "SelectObjItem(this,'" + text::jsEncode(name + " >> <font color=red>所有专题</font>") +
                              "','Disabled','" + text::jsEncode("Special_Main.asp?FolderID=" + text::urlEncode(id)) +
                              "');";
    pending = "<td width=\"89%\" nowrap style=\"cursor:default\" onmouseover=\"this.className='LeftMouseOver'\" "
              "onmouseout=\"this.className='LeftMouseOut'\"><span onclick=\"" + text::attrEncode(click) + "\">" +
              text::htmlEncode(name) + "</span></td>";
  }
  // What is still held is the last folder, so it gets the closing node; with no folders nothing is
  // written.
  flush(true);
  write("</table></td></tr>\n</table>\n</div>\n</body>\n</html>\n");
}

}  // namespace qw::special
