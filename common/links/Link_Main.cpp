/*
 * Renders one of three views from the same request values: the folder grid, the links of one
 * folder, or the results of a search. The values are read and normalised first, because the script
 * variables, the toolbar and the queries all use them. The grid writes its page and returns early;
 * the other two views share the table below it. That table's WHERE clause and parameters are built
 * once and serve both the count and the page query, so the two select by the same condition.
 */
#include "common/links/Link_Main.h"

#include <vector>

#include "common/links/LinkRows.h"
#include "common/links/LinksMarkup.h"
#include "common/links/RequestNumbers.h"
#include "host/core/StringFunctions.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/text/Escape.h"

namespace qw::common {

namespace {

using text::attrEncode;
using text::htmlEncode;

constexpr long long kPerPage = 16;
// Cells in a grid row: a full page of 16 folders fills two rows. The cell width is 100 / 8 in
// whole numbers, so 12 percent.
constexpr int kRowWidth = 8;
// Character references for a line break inside a title attribute. They are joined in between parts
// that are already encoded, since encoding them too would show them as text.
constexpr const char* kBreak = "&#13;&#10;";

// The call is placed in a double-quoted attribute as given, so it may contain single quotes only.
// A disabled button gets no onclick at all.
std::string button(const char* caption, const char* name, const char* title, const char* call, bool enabled) {
  return "<input type=\"button\" class=\"buttonstyle\" name=\"" + std::string(name) + "\" value=\"" + caption +
         "\" title=\"" + title + "\"" + (enabled ? " onclick=\"" + std::string(call) + "\"" : std::string(" disabled")) +
         ">\r\n";
}

}  // namespace

void Link_Main::render() {
  if (!services().allowed(0, "QWCT10001")) services().refuse(Services::Refusal::Back);
  const std::string keyWord = trimmedText(request().item("KeyWord"));
  const std::string searchText = trimmedText(request().item("SearchType"));
  // No search type means 0, the site name. A text that is no whole number, such as "abc", becomes
  // -1, which adds no keyword condition below.
  const long long searchType = searchText.empty() ? 0 : RequestNumbers::whole(searchText).value_or(-1);
  // A missing or unreadable folder number becomes 0, which without a keyword leads to the folder
  // grid.
  const long long folderId = RequestNumbers::whole(trimmedText(request().QueryString("FolderID"))).value_or(0);
  const long long asked = RequestNumbers::page(trimmedText(request().item("page")));
  // The keyword is URL-encoded here so that an & in it cannot start a new parameter. The result is
  // then escaped again for the script variable, but goes to the pager as it is.
  const std::string searchParam =
      "KeyWord=" + text::urlEncode(keyWord) + "&SearchType=" + std::to_string(searchType);

  std::string s = LinksMarkup::listHead(
      "友情链接管理",
      "var FolderID='" + std::to_string(folderId) + "';\r\nvar KeyWord='" + text::jsEncode(keyWord) +
          "';\r\nvar Page='" + std::to_string(asked) + "';\r\nvar SearchParam='" + text::jsEncode(searchParam) +
          "';\r\n",
      "LinkFunction.JS");
  // A keyword outranks a folder: with both given, the search runs over all folders, because the
  // folder condition is added only without a keyword.
  const bool top = keyWord.empty() && folderId == 0;
  if (keyWord.empty()) {
    s += "<table width=\"100%\" border=\"0\" cellpadding=\"2\" cellspacing=\"0\" class=\"sortbutton\"><tr><td>\r\n";
    // The three folder buttons work only in the grid, and the button for going up works only
    // inside a folder.
    s += button("添加类别", "CreateFolder", "添加友情链接类别", "CreateFolder();", top);
    s += button("编辑类别", "EditFolder", "编辑友情链接类别", "Edit('');", top);
    s += button("删除类别", "channeldel", "删除友情链接类别", "Delete('');", top);
    s += button("搜索助理", "SearchButton", "搜索小助理", "parent.frames['LeftFrame'].initializeSearch('Link');", true);
    s += button("审核申请", "SearchButton", "审核未申请的友情链接站点", "Verific();", true);
    s += button("回上一级", "channeldel", "返回上一级", "ChangeUp();", !top);
    s += "</td></tr></table>\r\n";
  } else {
    s += "<table width=\"100%\" border=\"0\" cellpadding=\"2\" cellspacing=\"0\"><tr><td><img src=\"../Images/home.gif\" "
         "align=\"absmiddle\"> <span style=\"cursor:pointer\" onclick=\"location.href='Link_Main.asp';"
         "parent.frames['BottomFrame'].location.href='../Split.asp?ButtonSymbol=Disabled&OpStr='+escape('常规管理 >> "
         "<font color=red>友情链接管理</font>');\">友情链接首页</span> &gt;&gt;&gt; 搜索结果: ";
    if (searchType == 0) s += "网站名称含有 <font color=red>" + htmlEncode(keyWord) + "</font> 的站点";
    if (searchType == 1) s += "网站简介含有 <font color=red>" + htmlEncode(keyWord) + "</font> 的站点";
    s += "</td></tr></table>\r\n";
  }

  db::Connection& conn = db();
  if (top) {
    s += "<table width=\"100%\" border=\"0\" cellpadding=\"0\" cellspacing=\"0\"><tr><td height=\"6\"></td></tr></table>\r\n";
    const long long total = conn.query("SELECT COUNT(*) FROM QW_LinkFolder")->field(0).int64();
    const long long page = RequestNumbers::fixPage(asked, kPerPage, total);
    auto rs = conn.query("SELECT FolderID, FolderName, Description, AddDate FROM QW_LinkFolder ORDER BY AddDate DESC, "
                         "FolderID DESC LIMIT ? OFFSET ?",
                         {Variant(kPerPage), Variant((page - 1) * kPerPage)});
    s += "<table width=\"100%\" border=\"0\" cellpadding=\"0\" cellspacing=\"0\">\r\n";
    while (!rs->eof()) {
      s += "<tr>\r\n";
      // The record moves on inside this loop, so one pass of the outer loop uses up to eight
      // folders. With 11 folders the second row holds three and is filled up with five blank
      // cells.
      for (int cell = 0; cell < kRowWidth; ++cell) {
        if (rs->eof()) {
          s += "<td width=\"70\">&nbsp;</td>\r\n";
          continue;
        }
        const std::string name = rs->field("FolderName").text();
        const std::string tip = attrEncode("类别名称:" + name) + kBreak + attrEncode("创建日期:" + rs->field("AddDate").text()) +
                                kBreak + attrEncode("简要描述:" + rs->field("Description").text());
        s += "<td width=\"" + std::to_string(100 / kRowWidth) + "%\" align=\"center\" valign=\"top\" title=\"" + tip +
             "\"><div FolderID=\"" + attrEncode(rs->field("FolderID").text()) + "\" TitleStr=\"" + attrEncode(name) +
             "\" onmousedown=\"mousedown(this);\" ondblclick=\"OpenTheFolder(this.FolderID,this.TitleStr);\" "
             "style=\"cursor:default\"><img src=\"../Images/Folder/LinkFolder.gif\"><div style=\"width:80px;height:16px\">" +
             services().listCaption(name, 24) + "</div></div></td>\r\n";
        rs->moveNext();
      }
      s += "</tr>\r\n<tr><td colspan=\"" + std::to_string(kRowWidth) + "\" height=\"10\"></td></tr>\r\n";
    }
    write(s + "</table>\r\n</body>\r\n</html>\r\n");
    return;
  }

  std::string where = "WHERE l.Verific = 1";
  std::vector<Variant> params;
  if (!keyWord.empty()) {
    // The column is picked from two fixed texts and the keyword is bound. The SQL names a single
    // backslash as the escape character, so likePattern must escape with the same one.
    if (searchType == 0 || searchType == 1) {
      where += searchType == 0 ? " AND l.SiteName LIKE ? ESCAPE '\\'" : " AND l.Description LIKE ? ESCAPE '\\'";
      params.emplace_back(LinkRows::likePattern(keyWord));
    }
  } else {
    where += " AND l.FolderID = ?";
    params.emplace_back(folderId);
  }
  s += "<table width=\"100%\" border=\"0\" cellpadding=\"2\" cellspacing=\"1\">\r\n<tr>";
  // Seven columns, matched by the cells of each row and the pager's colspan of 7; the first width
  // is repeated in the nameCell call.
  for (auto [caption, width] : {std::pair{"网站名称", 200}, {"所属类别", 90}, {"类 型", 100}, {"点击数", 60},
                                {"添加日期", 120}, {"推荐站点", 80}, {"锁 定", 80}})
    s += "<td class=\"sort\" width=\"" + std::to_string(width) + "\" align=\"center\">" + caption + "</td>";
  s += "</tr>\r\n";
  // The table needs the alias l here because the shared condition names its columns with it.
  const long long total = conn.query("SELECT COUNT(*) FROM QW_Link l " + where, params)->field(0).int64();
  if (total > 0) {
    const long long page = RequestNumbers::fixPage(asked, kPerPage, total);
    // Limit and offset are the last two placeholders, so they follow the keyword or folder value.
    // Page 2 binds 16 and 16.
    std::vector<Variant> pageParams = params;
    pageParams.emplace_back(kPerPage);
    pageParams.emplace_back((page - 1) * kPerPage);
    auto rs = conn.query(std::string(LinkRows::kSelect) + where + " ORDER BY l.AddDate DESC, l.LinkID DESC LIMIT ? OFFSET ?",
                         pageParams);
    for (; !rs->eof(); rs->moveNext()) {
      s += "<tr>\r\n" + LinkRows::nameCell(*rs, 200) + "<td align=\"center\">" + htmlEncode(rs->field("FolderName").text()) +
           "</td>\r\n<td align=\"center\">" + (rs->field("LinkType").text() == "0" ? "文字链接" : "LOGO链接") +
           "</td>\r\n<td align=\"center\">" + htmlEncode(rs->field("Hits").text()) + "</td>\r\n<td align=\"center\">" +
           htmlEncode(rs->field("AddDate").text()) + "</td>\r\n<td align=\"center\">" +
           (rs->field("Recommend").text() == "1" ? "<font color=red>√</font>" : "×") + "</td>\r\n<td align=\"center\">" +
           (rs->field("Locked").text() == "1" ? "<font color=red>已锁定</font>" : "<font color=green>正常</font>") +
           "</td>\r\n</tr>\r\n";
    }
    closeDb();
    // The folder and the search travel in the pager's extra parameters, so that turning the page
    // stays in the same view.
    s += "<tr><td colspan=\"7\" align=\"right\">" +
         services().pager(total, kPerPage, "Link_Main.asp", true, "个", page,
                          "FolderID=" + std::to_string(folderId) + "&" + searchParam) +
         "</td></tr>\r\n";
  }
  write(s + "</table>\r\n</body>\r\n</html>\r\n");
}

}  // namespace qw::common
