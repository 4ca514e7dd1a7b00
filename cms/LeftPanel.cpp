/*
 * Builds a channel's left panel as one HTML string, from the query values, the caller's details
 * block and its menu captions. The query values choose which commands appear. The rows talk to
 * MainFrame through the page's own script: MainCall runs a function there only while EnabledTF is
 * true and the function exists, whereas MainGo loads a page regardless. SetEnabledStatus keeps
 * EnabledTF and the greyed rows in step, and a page in MainFrame can set that state through the
 * idle script, whichever of the two loads first.
 */
#include "cms/LeftPanel.h"

#include "host/page/Page.h"
#include "host/page/Request.h"
#include "host/page/Services.h"

namespace qw::cms {

LeftQuery leftQuery(Page& page) {
  qw::Request& rq = page.request();
  LeftQuery q{rq.QueryString("Type").text(), rq.QueryString("ID").text(), rq.QueryString("StatusFlag").text()};
  if (q.type.empty()) q.type = "-1";
  if (q.id.empty()) q.id = "0";
  if (q.status.empty()) q.status = "0";
  // This test relies on the ID default above: "?Type=0" alone first gets ID "0" and only then
  // becomes "-1". Type "1" without an ID stays "1" with ID "0".
  if (q.type == "0" && q.id == "0") q.type = "-1";
  return q;
}

std::string panelIdleScript() {
  // The mark is set before the try, so it stays even when the panel frame is not there yet and the
  // call throws.
  return "<script>var ChannelPanelIdle=true;"
         "try{parent.frames['LeftFrame'].LeftInfoFrame.SetEnabledStatus(true);}catch(e){}</script>";
}

std::string leftPanel(Page& page, const Channel& channel, const LeftQuery& q, const std::string& details,
                      const LeftMenu& menu) {
  const std::string word(channel.itemWord);
  std::string out =
      "<html lang=\"zh-cn\">\n<head>\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\n"
      "<title>" + word + "管理</title>\n<script language=\"JavaScript\" src=\"../JS/SetFocus.js\"></script>\n"
      "<script language=\"JavaScript\" src=\"../JS/Common.js\"></script>\n"
      "<link href=\"../Inc/ManageMent.css\" rel=\"stylesheet\" type=\"text/css\">\n"
      "<link href=\"../Inc/Admin_Style.CSS\" rel=\"stylesheet\" type=\"text/css\">\n"
      "<script language=\"JavaScript\">\nvar EnabledTF=true;\nfunction SetEnabledStatus(Value)\n{\n"
      " for (var i=1;i<=3;i++) { var e=document.getElementById('EnabledArea'+i); if (e) { e.disabled=Value; "
      "if (Value) e.setAttribute('disabled',''); else e.removeAttribute('disabled'); } }\n"
      " EnabledTF=!Value;\n}\nfunction MainGo(Url) { ConsoleTop().frames['MainFrame'].location.href=new URL(Url, document.location.href).href; }\n"
      "function MainCall(Name, Arg) { var w=ConsoleTop().frames['MainFrame']; "
      "if (EnabledTF && w && typeof w[Name]=='function') w[Name](Arg); }\n"
      "window.addEventListener('load', function () { try { if (ConsoleTop().frames['MainFrame'].ChannelPanelIdle) "
      "SetEnabledStatus(true); } catch (e) {} });\n</script>\n</head>\n"
      "<body bgcolor=\"#F1FAFA\">\n<div style=\"height:96%;overflow:auto\">\n"
      "<table width=\"100%\" border=\"0\" cellpadding=\"2\" cellspacing=\"0\">\n"
      "<tr><td class=\"sort\">详细信息</td></tr>\n<tr><td height=\"270\" valign=\"top\" "
      "style=\"word-break:break-all\" id=\"DetailArea\">" +
      details + "</td></tr>\n<tr><td class=\"sort\">" + word + "管理菜单</td></tr>\n";
  // The click text lands inside a double-quoted attribute, so it must hold no double quote itself.
  // A null rowId leaves the row without an id, out of SetEnabledStatus's reach.
  auto entry = [](const char* rowId, const std::string& caption, const std::string& click) {
    return std::string("<tr") + (rowId ? std::string(" id=\"") + rowId + "\"" : "") +
           "><td><img src=\"../Images/Folder/Node.gif\" align=\"absmiddle\"><span style=\"cursor:hand\" "
           "onclick=\"" + click + "\">" + caption + "</span></td></tr>\n";
  };
  out += entry(nullptr, word + "首页",
               "SetEnabledStatus(false);SelectObjItem(this,'','','');MainGo('" + channel.pageName("Main") + "');");
  // StatusFlag "1" counts only with a real ID; with ID "0" the captions still speak of the
  // channel.
  const std::string kind = q.status == "1" && q.id != "0" ? "栏目" : "频道";
  // The argument goes into the script as written, so callers pass a complete JavaScript literal
  // such as '' or null.
  auto call = [](const char* fn, const char* arg) {
    return std::string("SelectObjItem(this,'','','');MainCall('") + fn + "'," + arg + ");";
  };
  if (q.type == "-1" || q.type == "0") {
    out += entry("EnabledArea3", q.type == "-1" ? "评论管理" : kind + "下的评论", call("Comment", "''"));
    out += entry("EnabledArea1", "添加一个新" + kind, call("CreateFolder", "null"));
    out += entry("EnabledArea2", menu.addItem, call("CreateNews", "''"));
  } else {
    // Any Type other than "-1" and "0" lands here. The EnabledArea ids match the other branch,
    // because SetEnabledStatus looks for exactly 1 to 3.
    out += entry("EnabledArea3", menu.itemCommands[0], call("Comment", "''"));
    out += entry("EnabledArea1", menu.itemCommands[1], call("Edit", "''"));
    out += entry("EnabledArea2", menu.itemCommands[2], call("Delete", "''"));
  }
  out += "<tr AllParentID=\"0\" ParentID=\"0\" ClassID=\"OrdinaryMan\"><td class=\"sort\">常规管理</td></tr>\n";
  for (size_t i = 0; i < menu.dictionaries.size(); ++i) {
    const LeftDictionary& d = menu.dictionaries[i];
    const std::string node = i + 1 == menu.dictionaries.size() ? "lastnode.gif" : "Node.gif";
    // Without the right, the row keeps its place and icon but gets no onclick. In the active row
    // the browser decodes the entities in the attribute, so the script receives a real font tag.
    if (page.services().allowed(channel.number, d.code))
      out += "<tr><td><img src=\"../Images/Folder/" + node +
             "\" align=\"absmiddle\"><span style=\"cursor:hand\" onclick=\"SetEnabledStatus(true);SelectObjItem(this,'" +
             word + "管理中心 &gt;&gt; &lt;font color=red&gt;" + d.caption + "&lt;/font&gt;','" + d.symbol + "','" + d.page +
             "');\">" + d.caption + "</span></td></tr>\n";
    else
      out += "<tr disabled><td><img src=\"../Images/Folder/" + node + "\" align=\"absmiddle\">" +
             "<span style=\"color:gray\">" + d.caption + "</span></td></tr>\n";
  }
  return out + "</table>\n</div>\n</body>\n</html>\n";
}

}  // namespace qw::cms
