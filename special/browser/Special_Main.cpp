/*
 * Builds the topic browser's page in one method that serves three modes: a folder's topics, a
 * topic's articles and search results. The request selects the mode, and the mode sets the
 * columns, condition, order and parameters that both the count and the page query share. The count
 * comes first because the shown page number depends on it, and that number goes into the script
 * variables, the row offset and the pager. The toolbar is sent before the rows, so an empty result
 * still gets a complete page.
 */
#include "special/browser/Special_Main.h"

#include "cms/ListPaging.h"
#include "host/core/ConversionFunctions.h"
#include "host/core/DateFunctions.h"
#include "host/core/StringFunctions.h"
#include "host/core/TypeFunctions.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/db/SqlText.h"
#include "host/page/Request.h"
#include "host/page/Services.h"
#include "host/text/Escape.h"

namespace qw::special {

namespace {

// Twelve full rows of kPerRow cells.
constexpr long kPerPage = 96;
constexpr int kPerRow = 8;

// The arguments go into the tag unencoded, so callers pass fixed text, and `click` must hold no
// double quote, which would end the attribute.
std::string button(const char* name, const char* caption, const char* tip, const char* click, bool disabled) {
  return std::string("<input type=\"button\" class=\"buttonstyle\" name=\"") + name + "\" value=\"" + caption +
         "\" title=\"" + tip + "\" onclick=\"" + click + "\"" + (disabled ? " disabled" : "") + "> ";
}

}  // namespace

void Special_Main::render() {
  Services& s = services();
  qw::Request& rq = request();
  const std::string keyWord = rq.item("KeyWord").text();
  const bool search = !keyWord.empty();
  // A keyword alone turns the request into a search and so changes the right that is asked; this
  // happens before any query or output.
  if (!s.allowed(0, search ? "QWSP10004" : "QWSPPower")) s.refuse(Services::Refusal::Back);
  const std::string searchType = rq.item("SearchType").text();
  std::string startDate = rq.item("StartDate").text(), endDate = rq.item("EndDate").text();
  // Both dates must be valid; one alone is ignored, in the condition and in the header.
  const bool dated = IsDate(Variant(startDate)) && IsDate(Variant(endDate));
  std::string folderId = trimmedText(rq.QueryString("FolderID"));
  if (folderId.empty()) folderId = "0";
  std::string specialId = trimmedText(rq.QueryString("SpecialID"));
  if (specialId.empty()) specialId = "0";
  // A search takes precedence: with a keyword present, SpecialID no longer selects the article
  // listing.
  const bool articles = !search && specialId != "0";
  // Encoded once here and used twice, in the script's SearchParam and in the pager's links, so
  // that turning a page keeps the search.
  const std::string searchParam = "KeyWord=" + text::urlEncode(keyWord) + "&SearchType=" +
                                  text::urlEncode(searchType) + "&StartDate=" + text::urlEncode(startDate) +
                                  "&EndDate=" + text::urlEncode(endDate);
  const long requested = cms::requestedPage(rq.item("page").text());

  // The rows of the mode, as a condition and its parameters.
  std::string from, order, columns;
  // Kept in the order of the question marks in `from`, since values are bound by position.
  std::vector<Variant> params;
  if (articles) {
    // The cells below read columns by position, so a change to this list must be matched there: 1
    // is Title, 4 PicNews, 5 Verific.
    columns = "NewsID, Title, ArticleInput, AddDate, PicNews, Verific";
    // A NULL mark counts as not deleted; `DelTF <> 1` alone would drop those rows, as a comparison
    // with NULL is not true in SQL.
    from = " FROM QW_Article WHERE SpecialID = ? AND (DelTF IS NULL OR DelTF <> 1)";
    // ID settles equal dates, so that rows keep one order between page queries and none is
    // repeated or skipped at a page boundary.
    order = " ORDER BY AddDate DESC, ID DESC";
    params.push_back(Variant(specialId));
  } else {
    columns = "ID, FolderID, SpecialName, Creater, SpecialAddDate, SpecialNote";
    // The always-true condition lets each later one start with AND.
    from = " FROM QW_Special WHERE 1 = 1";
    order = " ORDER BY SpecialAddDate DESC, ID DESC";
    if (!search) {
      from += " AND FolderID = ?";
      params.push_back(Variant(folderId));
    } else {
      if (searchType == "0" || searchType == "1") {
        // The column name is one of two literals and the keyword is bound as a parameter. The
        // ESCAPE clause goes with likeEscaped, so a percent sign in the keyword is matched as
        // itself.
        from += std::string(" AND ") + (searchType == "0" ? "SpecialName" : "SpecialNote") + " LIKE ? ESCAPE '\\'";
        params.push_back(Variant("%" + db::likeEscaped(keyWord) + "%"));
      }
      if (dated) {
        from += " AND SpecialAddDate >= ? AND SpecialAddDate <= ?";
        params.push_back(CDate(Variant(startDate)));
        // The end day counts in full: its date is moved on by one day, so an EndDate of 2030-1-1
        // still finds a topic stamped 15:00 that day.
        params.push_back(DateAdd(Variant("d"), Variant(1), DateValueOf(CDate(Variant(endDate)))));
      }
    }
  }
  const long total = db().query("SELECT COUNT(*)" + from, params)->field(0).lng();
  // Fits the requested number to the count: with 97 rows, a request for page 9 shows page 2.
  const long page = cms::shownPage(requested, total, kPerPage);

  auto js = [](const std::string& v) { return text::jsEncode(v); };
  std::string out =
      "<html>\n<head>\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\n<title>专题中心</title>\n"
      "<link href=\"../Inc/Admin_Style.CSS\" rel=\"stylesheet\">\n<script language=\"JavaScript\">\nvar Page='" +
      std::to_string(page) + "';\nvar FolderID='" + js(folderId) + "';\nvar SpecialID='" + js(specialId) +
      "';\nvar KeyWord='" + js(keyWord) + "';\nvar SearchParam='" + js(searchParam) +
      "';\n</script>\n<script language=\"JavaScript\" src=\"../JS/Common.js\"></script>\n"
      "<script language=\"JavaScript\" src=\"../JS/ContextMenu.js\"></script>\n"
      "<script language=\"JavaScript\" src=\"../JS/SelectElement.js\"></script>\n"
      "<script language=\"JavaScript\" src=\"../Common/SpecialFunction.JS\"></script>\n</head>\n"
      "<body scroll=\"no\" topmargin=\"0\" leftmargin=\"0\" OnClick=\"SelectElement();\" onkeydown=\"GetKeyDown();\" "
      "onselectstart=\"return false;\">\n<table width=\"100%\" class=\"sortbutton\"><tr><td height=\"23\" "
      "align=\"left\">";
  if (!search) {
    // Inside a topic the add, edit and delete buttons are disabled and going up is enabled; in a
    // folder it is the reverse.
    const bool open = specialId != "0";
    out += button("CreateFolder", "添加专题", "添加专题", "CreateFolder();", open) +
           button("EditFolder", "编辑专题", "编辑专题", "Edit('');", open) +
           button("channeldel", "删除专题", "删除专题", "Delete('')", open) +
           button("SearchButton", "搜索助理", "搜索小助理", "parent.frames['LeftFrame'].initializeSearch('Special')",
                  false) +
           button("channeldel", "回上一级", "返回上一级", "ChangeUp();", !open);
  } else {
    out += "<span style=\"cursor:pointer\" onclick=\"SendFrameInfo('Special_Main.asp','Special_Left.asp','../Split.asp?"
           "ButtonSymbol=Disabled&OpStr=专题管理 >> <font color=red>管理首页</font>');\"><img src=\"../Images/home.gif\" "
           "border=\"0\" align=\"absmiddle\">专题首页</span>&gt;&gt;&gt; 搜索结果: ";
    if (dated)
      out += "专题更新日期在 <font color=red>" + text::htmlEncode(startDate) + "</font> 至 <font color=red> " +
             text::htmlEncode(endDate) + "</font>&nbsp;&nbsp;&nbsp;&nbsp;";
    if (searchType == "0" || searchType == "1")
      out += std::string(searchType == "0" ? "名称含有 <font color=red>" : "简要说明中含有 <font color=red>") +
             text::htmlEncode(keyWord) + "</font> 的专题";
  }
  out += "</td></tr></table>\n<table width=\"100%\" cellspacing=\"1\">\n<tr><td height=\"6\"></td></tr>\n";
  write(out);
  // No rows: the table is closed without a pager, and the second query is not run.
  if (total == 0) {
    write("</table>\n</body>\n</html>\n");
    return;
  }

  // Added only after the count has run, as that statement has no marks for them. They stand last
  // because LIMIT and OFFSET end the statement.
  params.push_back(Variant(static_cast<int32_t>(kPerPage)));
  // Pages count from 1, so page 1 skips nothing and page 2 skips 96 rows.
  params.push_back(Variant(static_cast<int32_t>((page - 1) * kPerPage)));
  auto rs = db().query("SELECT " + columns + from + order + " LIMIT ? OFFSET ?", params);
  const std::string br = "&#13;&#10;";
  while (!rs->eof()) {
    std::string row = "<tr><td><table width=\"100%\"><tr>";
    int cells = 0;
    // Takes up to eight records for one grid row. The cursor moves on with each cell, so the outer
    // loop resumes at the first record not yet shown.
    for (; cells < kPerRow && !rs->eof(); ++cells, rs->moveNext()) {
      std::string tip, span, icon, name;
      if (articles) {
        // Any value but 1 reads as not approved; the digit picks both the tooltip's wording and
        // the icon file.
        const std::string verific = rs->field(5).lng() == 1 ? "1" : "0";
        name = rs->field(1).text();
        tip = "名 称:" + name + br + "日 期:" + rs->field(3).text() + br + "审 核:" +
              (verific == "1" ? "已审核" : "未审核") + br + "录 入:" + rs->field(2).text();
        span = "ArticleID=\"" + text::attrEncode(rs->field(0).text()) + "\"";
        // An approved picture article, for example, gets ThePicNews1.gif.
        icon = std::string(rs->field(4).lng() == 1 ? "../Images/Folder/ThePicNews" : "../Images/Folder/TheWordNews") +
               verific + ".gif";
      } else {
        name = rs->field(2).text();
        tip = "名 称:" + name + br + "日 期:" + rs->field(4).text() + br + "创 建:" + rs->field(3).text();
        // The handler reads id and name back from the element's attributes, so neither has to be
        // encoded for script as well.
        span = "SpecialID=\"" + text::attrEncode(rs->field(0).text()) + "\" SpecialName=\"" + text::attrEncode(name) +
               "\" OnDblClick=\"OpenTheFolder(this.SpecialID,this.SpecialName)\"";
        icon = "../Images/Folder/Special.gif";
      }
      // The tooltip's line breaks are character references: encode the
      // lines, keep the joins.
      std::string title;
      // Splits at each join, encodes the piece and puts the join back as it was. Encoding the
      // whole tip at once would turn the joins' ampersands into visible text; the piece after the
      // last join ends the loop.
      for (size_t at = 0;;) {
        const size_t next = tip.find(br, at);
        title += text::attrEncode(tip.substr(at, next == std::string::npos ? std::string::npos : next - at));
        if (next == std::string::npos) break;
        title += br;
        at = next + br.size();
      }
      row += "<td width=\"12%\" style=\"cursor:default\" align=\"center\" TITLE=\"" + title +
             "\"><span onmousedown=\"mousedown(this);\" style=\"POSITION:relative;\" " + span + "><img src=\"" + icon +
             "\" border=\"0\" align=\"absmiddle\"><span style=\"display:block;height:16;width:80;cursor:default\">" +
             s.listCaption(name, 24) + "</span></span></td>";
    }
    // Fills a short last row to eight cells, so that its icons keep the grid's column count; a
    // single topic is followed by seven blanks.
    for (; cells < kPerRow; ++cells) row += "<td width=70>&nbsp;</td>";
    write(row + "</tr><tr><td colspan=\"8\" height=\"10\"></td></tr></table></td></tr>\n");
  }
  rs->close();
  // The links carry the topic, the folder and the search fields together, so the next page opens
  // in the same mode.
  write("<tr><td align=\"right\">" +
        s.pager(total, kPerPage, "Special_Main.asp", true, "个", page,
                "SpecialID=" + text::urlEncode(specialId) + "&FolderID=" + text::urlEncode(folderId) + "&" +
                    searchParam) +
        "</td></tr>\n</table>\n</body>\n</html>\n");
}

}  // namespace qw::special
