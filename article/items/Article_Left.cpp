#include "article/items/Article_Left.h"

#include "article/items/ArticleMarks.h"
#include "cms/ChannelAccess.h"
#include "host/core/ConversionFunctions.h"
#include "host/core/StringFunctions.h"
#include "host/core/TypeFunctions.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/page/Request.h"
#include "host/text/Escape.h"
#include "host/text/CodePage.h"

namespace qw::article {

namespace {

std::string h(const std::string& s) { return text::htmlEncode(s); }

struct Dictionary {
  const char* code;
  const char* caption;
  const char* symbol;
  const char* page;
};
constexpr Dictionary kDictionaries[] = {{"QWA20001", "关键字管理", "KeyWordPage", "Article_KeyWordlist.asp"},
                                        {"QWA20002", "来源管理", "OriginPage", "Article_OriginList.asp"},
                                        {"QWA20003", "作者管理", "AUTHORPAGE", "Article_AuthorList.asp"},
                                        {"QWA20004", "责任编辑管理", "EDITORPAGE", "Article_EditorList.asp"}};

long flag(const Variant& v) { return v.isNull() || v.isEmpty() || !IsNumeric(v) ? 0 : CLng(v).lng(); }

}  // namespace

std::string Article_Left::details(const std::string& type, const std::string& id) {
  const long kind = IsNumeric(Variant(type)) ? CLng(Variant(type)).lng() : -1;
  if (kind == 0) {
    auto rs = db().query("SELECT FolderName, TJ, CreateDate FROM QW_Class WHERE ID = ?", {Variant(id)});
    if (rs->eof()) return "";
    const long subs = db().query("SELECT COUNT(*) FROM QW_Class WHERE TN = ?", {Variant(id)})->field(0).lng();
    const long items = db().query("SELECT COUNT(*) FROM QW_Article WHERE Tid = ?", {Variant(id)})->field(0).lng();
    return "<b>" + h(rs->field(0).text()) + "</b><br>类型:" + (rs->field(1).lng() == 1 ? "文章频道" : "文章栏目") +
           "<br>栏目总数：<font color=red>" + std::to_string(subs) + "</font>个<br>文章总数：<font color=red>" +
           std::to_string(items) + "</font>篇<br>创建日期：" + h(rs->field(2).text());
  }
  if (kind == 1) {
    auto rs = db().query(
        "SELECT Title, PicNews, AddDate, ArticleContent, Recommend, Popular, Strip, Rolls, Slide FROM QW_Article "
        "WHERE NewsID = ?",
        {Variant(id)});
    if (rs->eof()) return "";
    std::string marks;
    for (const ArticleMark& m : kArticleMarks)
      if (flag(rs->field(m.column)) == 1)
        marks += std::string(marks.empty() ? "" : "&nbsp;") + "<span title=\"" + m.title + "\"><font color=\"" +
                 m.colour + "\">" + m.mark + "</font></span>";
    return "<b>" + h(rs->field(0).text()) + "</b><br>类型:" + (flag(rs->field(1)) == 1 ? "图片文章" : "文章") +
           "<br>大 小：" + std::to_string(text::charCount(rs->field(3).text())) + "byte(s)<br>属 性：" +
           (marks.empty() ? "无" : marks) + "<br>添加日期：" + h(rs->field(2).text());
  }
  const long tops = db().query("SELECT COUNT(*) FROM QW_Class WHERE ChannelID = 1 AND TN = '0' AND DelTF = 0")
                        ->field(0)
                        .lng();
  const long items = db().query("SELECT COUNT(*) FROM QW_Article WHERE DelTF = 0")->field(0).lng();
  const long waiting = db().query("SELECT COUNT(*) FROM QW_Article WHERE Verific = 0")->field(0).lng();
  return "频道总数：<font color=blue>" + std::to_string(tops) + "</font>个<br>文章总数：<font color=blue>" +
         std::to_string(items) + "</font>篇<br>待审文章：<font color=red>" + std::to_string(waiting) +
         "</font>篇<br><br>小技巧：按住<font color=red>Shift</font>键可连续选择，按住<font color=red>Ctrl</font>"
         "键可逐个选择，按<font color=red>Delete</font>键可删除选中的项目。";
}

void Article_Left::render() {
  if (!cms::holdsChannel(*this, cms::requiredOpenChannel(1))) services().refuse(Services::Refusal::Back);
  qw::Request& rq = request();
  std::string type = rq.QueryString("Type").text(), id = rq.QueryString("ID").text(),
              status = rq.QueryString("StatusFlag").text();
  if (type.empty()) type = "-1";
  if (id.empty()) id = "0";
  if (status.empty()) status = "0";
  if (type == "0" && id == "0") type = "-1";

  std::string out =
      "<html lang=\"zh-cn\">\n<head>\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\n"
      "<title>文章管理</title>\n<script language=\"JavaScript\" src=\"../JS/SetFocus.js\"></script>\n"
      "<script language=\"JavaScript\" src=\"../JS/Common.js\"></script>\n"
      "<link href=\"../Inc/ManageMent.css\" rel=\"stylesheet\" type=\"text/css\">\n"
      "<link href=\"../Inc/Admin_Style.CSS\" rel=\"stylesheet\" type=\"text/css\">\n"
      "<script language=\"JavaScript\">\nvar EnabledTF=true;\nfunction SetEnabledStatus(Value)\n{\n"
      " for (var i=1;i<=3;i++) { var e=document.getElementById('EnabledArea'+i); if (e) e.disabled=Value; }\n"
      " EnabledTF=!Value;\n}\nfunction MainGo(Url) { ConsoleTop().frames['MainFrame'].location.href=new URL(Url, document.location.href).href; }\n"
      "function MainCall(Name, Arg) { var w=ConsoleTop().frames['MainFrame']; "
      "if (EnabledTF && w && typeof w[Name]=='function') w[Name](Arg); }\n</script>\n</head>\n"
      "<body bgcolor=\"#F1FAFA\">\n<div style=\"height:96%;overflow:auto\">\n"
      "<table width=\"100%\" border=\"0\" cellpadding=\"2\" cellspacing=\"0\">\n"
      "<tr><td class=\"sort\">详细信息</td></tr>\n<tr><td height=\"270\" valign=\"top\" "
      "style=\"word-break:break-all\" id=\"DetailArea\">" +
      details(type, id) + "</td></tr>\n<tr><td class=\"sort\">文章管理菜单</td></tr>\n";
  auto entry = [](const char* rowId, const std::string& caption, const std::string& click) {
    return std::string("<tr") + (rowId ? std::string(" id=\"") + rowId + "\"" : "") +
           "><td><img src=\"../Images/Folder/Node.gif\" align=\"absmiddle\"><span style=\"cursor:hand\" "
           "onclick=\"" + click + "\">" + caption + "</span></td></tr>\n";
  };
  out += entry(nullptr, "文章首页",
               "SetEnabledStatus(false);SelectObjItem(this,'','','');MainGo('Article_Main.asp');");
  const std::string kind = status == "1" && id != "0" ? "栏目" : "频道";
  auto call = [](const char* fn, const char* arg) {
    return std::string("SelectObjItem(this,'','','');MainCall('") + fn + "'," + arg + ");";
  };
  if (type == "-1" || type == "0") {
    out += entry("EnabledArea3", type == "-1" ? "评论管理" : kind + "下的评论", call("Comment", "''"));
    out += entry("EnabledArea1", "添加一个新" + kind, call("CreateFolder", "null"));
    out += entry("EnabledArea2", "添加一篇新文章", call("CreateNews", "''"));
  } else {
    out += entry("EnabledArea3", "查看选中文章的评论", call("Comment", "''"));
    out += entry("EnabledArea1", "编辑这篇文章", call("Edit", "''"));
    out += entry("EnabledArea2", "删除这篇文章", call("Delete", "''"));
  }
  out += "<tr AllParentID=\"0\" ParentID=\"0\" ClassID=\"OrdinaryMan\"><td class=\"sort\">常规管理</td></tr>\n";
  for (size_t i = 0; i < std::size(kDictionaries); ++i) {
    const Dictionary& d = kDictionaries[i];
    const std::string node = i + 1 == std::size(kDictionaries) ? "lastnode.gif" : "Node.gif";
    if (services().allowed(1, d.code))
      out += std::string("<tr><td><img src=\"../Images/Folder/") + node +
             "\" align=\"absmiddle\"><span style=\"cursor:hand\" onclick=\"SetEnabledStatus(true);SelectObjItem(this,'"
             "文章管理中心 &gt;&gt; &lt;font color=red&gt;" + d.caption + "&lt;/font&gt;','" + d.symbol + "','" +
             d.page + "');\">" + d.caption + "</span></td></tr>\n";
    else
      out += std::string("<tr disabled><td><img src=\"../Images/Folder/") + node + "\" align=\"absmiddle\">" +
             "<span style=\"color:gray\">" + d.caption + "</span></td></tr>\n";
  }
  write(out + "</table>\n</div>\n</body>\n</html>\n");
}

}  // namespace qw::article
