/*
 * Builds the comment list of a channel as one string, written out at the end. The request's
 * filters become key lists that feed both the page's script variables and the WHERE clause, and
 * the count and the row query share that clause and its parameters. The count runs first because
 * the page shown depends on it. Nothing is changed here: buttons and rows call script functions,
 * and the script variables carry the names of the pages for viewing, approving and deleting.
 */
#include "cms/CommentMain.h"

#include <string>
#include <vector>

#include "cms/Comments.h"
#include "cms/DictionaryPage.h"
#include "cms/ListPaging.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/text/Escape.h"

namespace qw::cms {

namespace {

constexpr long kPageSize = 20;

// The arguments are written as they are, inside double-quoted attributes, so a caller must pass
// text without double quotes; scripts use single quotes for their strings.
std::string button(std::string_view caption, std::string_view title, std::string_view action) {
  return "<input type=\"button\" class=\"buttonstyle\" value=\"" + std::string(caption) + "\" title=\"" +
         std::string(title) + "\" onClick=\"" + std::string(action) + "\"> ";
}

}  // namespace

void CommentMain::render() {
  const CommentPages& pages = this->pages();
  const std::string classText = services().requestValue("ClassID");
  const std::string infoText = services().requestValue("InfoID");
  const std::vector<std::string> classes = commentFilter(classText, false);
  const std::vector<std::string> infos = commentFilter(infoText, true);
  if (!services().allowed(channel(), pages.right)) {
    // Each frame step has its own try, so a frame that cannot be reached does not stop the other
    // step.
    write("<script language=\"JavaScript\">alert('您没有此项操作的权限!');"
          "try{top.frames['MainFrame'].location.href=top.CommonComment.FromUrl;}catch(e){}"
          "try{top.frames['BottomFrame'].history.back();}catch(e){}</script>");
    // Ends the request here; without it the list would be read and written after the refusal.
    response().End();
  }
  const long requested = requestedPage(field("page"));

  std::string out =
      "<script language=\"JavaScript\">try{top.frames['LeftFrame'].frames['LeftInfoFrame'].SetEnabledStatus(true);}"
      "catch(e){}</script>\n";
  // The prepared filters contain single quotes of their own, hence the double-quoted script
  // strings around them.
  out += consoleHead("评论管理", "../Inc/Admin_Style.CSS",
                     "var Page='" + std::to_string(requested) + "';var InfoID=\"" + text::jsEncode(preparedFilter(infos)) +
                         "\";var ClassID=\"" + text::jsEncode(preparedFilter(classes)) +
                         "\";var CommentPages={view:'" + std::string(pages.viewPage) + "',verific:'" +
                         std::string(pages.verificPage) + "',del:'" + std::string(pages.deletePage) + "'};",
                     {"../JS/Common.js", "../JS/ContextMenu.js", "../JS/SelectElement.js", "../Common/CommentFunction.JS",
                      pages.listScript});
  out += std::string(kListBody) + "<table width=\"100%\" border=\"0\" cellpadding=\"2\" cellspacing=\"0\"><tr><td>" +
         button(pages.homeCaption, pages.homeCaption,
                "location.href='" + std::string(pages.homePage) +
                    "';try{top.frames['LeftFrame'].frames['LeftInfoFrame'].SetEnabledStatus(false);}catch(e){}") +
         button("审核评论", "审核评论", "Verific(1,0);") + button("取消审核", "审核评论", "Verific(0,0);") +
         button("删除评论", "删除评论", "DelComment();") + button("回上一级", pages.backTitle, "CommentBack();") +
         "</td></tr></table>\n";
  out += "<table width=\"100%\" border=\"0\" cellpadding=\"0\" cellspacing=\"1\" class=\"TableBorder\">\n"
         "<tr class=\"ButtonListLeft\"><td height=\"26\" align=\"center\">评论内容</td><td align=\"center\">发表人</td>"
         "<td align=\"center\">发表时间</td><td align=\"center\">审核与否</td></tr>\n";

  std::string where = " WHERE ChannelID = ?";
  std::vector<Variant> params{Variant(channel())};
  // Adds one condition to the clause and its keys to the parameters, which must stay in the order
  // of the markers. Two ClassID keys and one InfoID key give " WHERE ChannelID = ? AND ClassID IN
  // (?, ?) AND InfoID IN (?)" with four parameters. The column name is joined in as text, so it
  // must come from the code and not from the request.
  auto in = [&](const char* column, const std::vector<std::string>& keys) {
    if (keys.empty()) return;
    where += std::string(" AND ") + column + " IN (";
    // The comma operator keeps the marker and its parameter in one loop body, so their numbers
    // cannot drift apart.
    for (size_t i = 0; i < keys.size(); ++i) where += i ? ", ?" : "?", params.emplace_back(keys[i]);
    where += ")";
  };
  in("ClassID", classes);
  in("InfoID", infos);
  // COUNT(*) gives a row even when nothing matches, so no test for the end is needed.
  const long total = db().query("SELECT COUNT(*) FROM QW_Comment" + where, params)->field(size_t{0}).lng();
  if (total == 0) {
    write(out + "</table>\n</body>\n</html>\n");
    return;
  }
  // From here on the page is the one worked out from the total; the script variable Page above
  // keeps the number requested.
  const long page = shownPage(requested, total, kPageSize);
  // Without ID as a second sort key, comments with equal dates could be ordered differently per
  // query and be repeated or missed between pages.
  auto rs = db().query("SELECT ID, UserName, AddDate, Verific, Content FROM QW_Comment" + where +
                           " ORDER BY AddDate DESC, ID DESC" + pageClause(page, kPageSize),
                       params);
  for (; !rs->eof(); rs->moveNext()) {
    const std::string id = rs->field("ID").text();
    const std::string content = rs->field("Content").text();
    const bool approved = rs->field("Verific").lng() != 0;
    // The first argument of Verific is the state to set, so an approved row offers 0 and an
    // unapproved one 1.
    out += "<tr class=\"TdBgColor\"><td height=\"22\"><span CommentID=\"" + id +
           "\" onmousedown=\"mousedown(this);\" ondblclick=\"ViewComment(this.CommentID);\" title=\"" +
           text::attrEncode(content) +
           "\" style=\"position:relative;display:inline-block;width:100%\"><img src=\"../Images/MainComment.gif\" "
           "border=\"0\" align=\"absmiddle\"> " +
           services().gotTopic(content, 45) + "</span></td><td align=\"center\">" +
           text::htmlEncode(rs->field("UserName").text()) + "</td><td align=\"center\"><font color=\"red\">" +
           text::htmlEncode(rs->field("AddDate").text()) + "</font></td><td align=\"center\">" +
           (approved ? "<span style=\"cursor:pointer\" onClick=\"Verific(0,'" + id + "');\">是</span>"
                     : "<span style=\"cursor:pointer\" onClick=\"Verific(1,'" + id + "');\"><font color=\"red\">否</font></span>") +
           "</td></tr>\n";
  }
  // The links carry the filter texts as received, not the parsed keys, so the next request parses
  // the same lists again.
  out += "<tr><td colspan=\"4\" align=\"right\">" +
         services().pager(total, kPageSize, pages.listPage, true, "条", page,
                          "ClassID=" + text::urlEncode(classText) + "&InfoID=" + text::urlEncode(infoText)) +
         "</td></tr>\n";
  write(out + "</table>\n</body>\n</html>\n");
}

}  // namespace qw::cms
