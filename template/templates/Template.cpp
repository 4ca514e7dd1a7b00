/*
 * Builds the template list as one HTML string and writes it at the end. The request's type and
 * channel become one WHERE text and one parameter vector, which the count query and the row query
 * share so that both see the same rows. The count corrects the requested page number before the
 * row query and the pager use it. With no matching rows only the table head is shown.
 */
#include "template/templates/Template.h"

#include <vector>

#include "host/core/StringFunctions.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/text/Escape.h"
#include "template/templates/TemplateStore.h"
#include "template/templates/TemplateTypes.h"

namespace qw::tmpl {

namespace {

constexpr long kPerPage = 18;

}  // namespace

void Template::render() {
  using text::htmlEncode;
  using text::jsEncode;
  if (!services().allowed(0, "QWTL10005")) services().refuse(Services::Refusal::Back);
  const std::string typeText = field("TemplateType");
  const std::string channelText = field("ChannelID");
  const std::string pageText = field("page");
  // A missing page means 1, but text that is no whole number raises instead of falling back.
  long page = pageText.empty() ? 1 : TemplateStore::number(pageText);

  // The condition that is true for every row lets each filter add itself with AND, whether or not
  // another came before it.
  std::string where = " WHERE 1 = 1";
  std::vector<Variant> params;
  if (!typeText.empty()) {
    where += " AND TemplateType = ?";
    // Values are added in the order of their question marks, type before channel.
    params.emplace_back(TemplateStore::number(typeText));
  }
  if (!channelText.empty()) {
    where += " AND ChannelID = ?";
    params.emplace_back(TemplateStore::number(channelText));
  }

  std::string out =
      "<html>\n<head>\n<title>模板管理</title>\n"
      "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\n"
      "<link href=\"../Inc/Admin_Style.CSS\" rel=\"stylesheet\" type=\"text/css\">\n"
      "<script language=\"JavaScript\">\r\nvar Page='" + std::to_string(page) + "';\r\nvar ChannelID='" +
      jsEncode(channelText) + "';\r\nvar TemplateType='" + jsEncode(typeText) + " ';\r\n</script>\n"
      "<script language=\"JavaScript\" src=\"../JS/Common.js\"></script>\n"
      "<script language=\"JavaScript\" src=\"../JS/ContextMenu.js\"></script>\n"
      "<script language=\"JavaScript\" src=\"../JS/SelectElement.js\"></script>\n"
      "<script language=\"JavaScript\" src=\"../Common/TemplateFunction.JS\"></script>\n</head>\n"
      "<body topmargin=\"0\" leftmargin=\"0\" scroll=\"no\" onClick=\"SelectElement(event);\" "
      "onKeyDown=\"GetKeyDown(event);\" onselectstart=\"return false;\">\n"
      "<table class=\"ListTable\" width=\"100%\" border=\"0\" cellpadding=\"0\" cellspacing=\"0\">\n"
      "<tr><th>模板名称</th><th>是否默认</th><th>模板类型</th><th>导入数据库时间</th><th>最后更新时间</th></tr>\n";

  db::Connection& conn = db();
  const long long total = conn.query("SELECT COUNT(*) FROM QW_Template" + where, params)->field(0).int64();
  if (total > 0) {
    if (page < 1) page = 1;
    // A page past the end becomes the last one, rounded up: with 40 rows, page 4 would skip 54, so
    // it becomes (40 + 17) / 18 = 3.
    if ((page - 1) * kPerPage > total) page = static_cast<long>((total + kPerPage - 1) / kPerPage);
    // Catches the page just after a full last one, which the test above lets through: with 36
    // rows, page 3 would skip exactly 36 and show nothing, so the list starts again at page 1.
    if (page != 1 && (page - 1) * kPerPage >= total) page = 1;
    std::vector<Variant> pageParams = params;
    // LIMIT and OFFSET stand last in the statement, so their values follow the filter's; page 3
    // gives 18 and 36.
    pageParams.emplace_back(kPerPage);
    pageParams.emplace_back(static_cast<long long>(page - 1) * kPerPage);
    auto rs = conn.query(
        "SELECT TemplateID, TemplateName, TemplateType, IsDefault, AddDate, LastModifyTime FROM QW_Template" + where +
            " ORDER BY TemplateType, IsDefault DESC, TemplateID LIMIT ? OFFSET ?",
        pageParams);
    for (; !rs->eof(); rs->moveNext()) {
      // A null type becomes -1, which has no entry in the type table, so the row still appears,
      // with an empty type column.
      const long type = rs->field("TemplateType").isNull() ? -1 : rs->field("TemplateType").lng();
      const TemplateType* kind = templateType(type);
      std::string mark;
      if (type != kGeneralPage)
        mark = rs->field("IsDefault").text() == "1" ? "<font color=\"red\"><b>√</b></font>" : "<b>×</b>";
      // The name is cut to 28 characters before it is encoded; the other way round, the cut could
      // fall inside an entity such as &amp;.
      out += "<tr>\n<td><span SelectObjID=\"" + text::attrEncode(rs->field("TemplateID").text()) +
             "\" onmousedown=\"mousedown(this);\" ondblclick=\"EditTemplate('',this.SelectObjID);\">"
             "<img src=\"../Images/Template.gif\" align=\"absmiddle\"> " +
             htmlEncode(Left(rs->field("TemplateName"), Variant(28)).text()) + "</span></td>\n"
             "<td align=\"center\">" + mark + "</td>\n"
             "<td align=\"center\">" + (kind ? std::string(kind->listCaption) : "") + "</td>\n"
             "<td align=\"center\">" + htmlEncode(rs->field("AddDate").text()) + "</td>\n"
             "<td align=\"center\"><font color=\"red\">" + htmlEncode(rs->field("LastModifyTime").text()) +
             "</font></td>\n</tr>\n";
    }
    closeDb();
    // The filters are URL-encoded so that an & inside a value cannot start another query field.
    out += "<tr><td colspan=\"5\" align=\"right\">" +
           services().pager(total, kPerPage, "Template.asp", true, "个", page,
                            "TemplateType=" + text::urlEncode(typeText) + "&ChannelID=" + text::urlEncode(channelText)) +
           "</td></tr>\n";
  }
  out += "</table>\n</body>\n</html>\n";
  write(out);
}

}  // namespace qw::tmpl
