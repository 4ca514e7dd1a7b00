/*
 * Lists the articles that carry a free snippet's key, 20 to a page, with boxes to tick the ones to
 * move out. render() looks up the snippet's name, counts the members, brings the page number into
 * range and then fetches that page's rows. The ticked keys are posted to JS_ArticleMoveOut.asp;
 * this page itself changes nothing.
 */
#include "website/snippets/JSFreeView.h"

#include <algorithm>
#include <string>

#include "cms/SnippetMembers.h"
#include "host/core/StringFunctions.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/text/Escape.h"

namespace qw::site {

namespace {

constexpr long long kPerPage = 20;

// Text that is empty, longer than nine characters or not all digits gives page 1, and so does 0.
// The length limit keeps stoll() and the offset worked out from the page within range.
long long pageNumber(const std::string& s) {
  if (s.empty() || s.size() > 9 || s.find_first_not_of("0123456789") != std::string::npos) return 1;
  return std::max(1LL, std::stoll(s));
}

// The page's own buttons do not submit by themselves, so the form goes out through MoveOutNews(),
// which first wants a ticked box and a confirmation. The name NewsID must match the boxes written
// in render().
constexpr const char* kScript = R"(<script language="JavaScript">
function SelectAllNews(on)
{
	var boxes = document.getElementsByName('NewsID');
	for (var i = 0; i < boxes.length; i++) boxes[i].checked = on;
}
function MoveOutNews()
{
	var boxes = document.getElementsByName('NewsID'), chosen = 0;
	for (var i = 0; i < boxes.length; i++) if (boxes[i].checked) chosen++;
	if (chosen == 0) { alert('请选择要移出的文章!'); return false; }
	if (!confirm('确定要把选中的文章移出此JS吗?')) return false;
	document.NewsForm.submit();
	return true;
}
</script>
)";

}  // namespace

void JSFreeView::render() {
  if (!services().allowed(0, "QWTL10004")) services().refuse(Services::Refusal::Back);
  const std::string jsid = field("JSID");
  long long page = pageNumber(field("Page"));

  // A missing or system snippet is not refused here: found chooses the heading, and name stays
  // empty.
  auto snippet = db().query("SELECT JSName FROM QW_JSFile WHERE JSID = ? AND JSType = 1", {Variant(jsid)});
  const bool found = !snippet->eof();
  const std::string name = found ? snippet->field(0).text() : std::string();
  snippet->close();

  // The count and the row query share this clause and the pattern, so the number of pages fits the
  // rows fetched.
  const std::string where = std::string(" FROM QW_Article WHERE ") + cms::kSnippetMemberSql;
  const Variant pattern(cms::snippetMemberPattern(jsid));
  // Without a key no count is run, and the total of 0 keeps the row query below from running too.
  const long long total = jsid.empty() ? 0 : db().query("SELECT COUNT(*)" + where, {pattern})->field(size_t{0}).int64();
  // Rounds up, with at least one page: 24 articles give 43 / 20 = 2, and none give 19 / 20 = 0,
  // raised to 1. A page past the end then becomes the last one, so 9 becomes 2.
  const long long pages = std::max(1LL, (total + kPerPage - 1) / kPerPage);
  page = std::min(page, pages);

  std::string out =
      "<html>\n<head>\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\n"
      "<title>JS中的文章</title>\n<link href=\"../Inc/Admin_Style.CSS\" rel=\"stylesheet\" type=\"text/css\">\n" +
      std::string(kScript) + "</head>\n<body leftmargin=\"0\" topmargin=\"0\" marginwidth=\"0\" marginheight=\"0\">\n" +
      "<table width=\"100%\" border=\"0\" cellpadding=\"3\" cellspacing=\"0\"><tr><td class=\"sortbutton\" id=\"JSTitle\">" +
      (found ? "JS：" + text::htmlEncode(name) + " 中的文章 (共" + std::to_string(total) + "篇)"
             : std::string("JS不存在或不是自由JS")) +
      "</td></tr></table>\n";
  // The action carries the page after correction, not the one asked for.
  out += "<form accept-charset=\"GB18030\" name=\"NewsForm\" method=\"post\" action=\"JS_ArticleMoveOut.asp?Page=" + std::to_string(page) +
         "\">\n<input type=\"hidden\" name=\"JSID\" value=\"" + text::attrEncode(jsid) + "\">\n"
         "<table width=\"100%\" border=\"0\" cellpadding=\"3\" cellspacing=\"1\" id=\"NewsList\">\n"
         "<tr><td width=\"40\" align=\"center\">选择</td><td>文章标题</td><td width=\"140\" align=\"center\">更新时间</td>"
         "<td width=\"60\" align=\"center\">状态</td></tr>\n";
  if (total > 0) {
    // Page 2 starts at offset (2 - 1) * 20 = 20. The fixed order is needed, or pages could repeat
    // or miss rows.
    auto rs = db().query("SELECT NewsID, Title, AddDate, Verific, DelTF" + where + " ORDER BY ID DESC LIMIT ? OFFSET ?",
                         {pattern, Variant(kPerPage), Variant((page - 1) * kPerPage)});
    for (; !rs->eof(); rs->moveNext()) {
      // DelTF is tested first, so an approved article that was deleted shows as 已删除.
      std::string state = rs->field("DelTF").text() == "1"   ? "已删除"
                          : rs->field("Verific").text() == "1" ? "已审核"
                                                               : "未审核";
      out += "<tr><td align=\"center\"><input type=\"checkbox\" name=\"NewsID\" value=\"" +
             text::attrEncode(rs->field("NewsID").text()) + "\"></td><td>" + text::htmlEncode(rs->field("Title").text()) +
             "</td><td align=\"center\">" + text::htmlEncode(rs->field("AddDate").text()) + "</td><td align=\"center\">" +
             state + "</td></tr>\n";
    }
  } else {
    out += "<tr><td colspan=\"4\" align=\"center\">此JS中没有文章</td></tr>\n";
  }
  // The pager is given the JSID to carry along, since a page opened without it would list nothing.
  out += "</table>\n<table width=\"100%\" border=\"0\" cellpadding=\"3\" cellspacing=\"0\"><tr><td>"
         "<input type=\"button\" class=\"buttonstyle\" value=\"全选\" onClick=\"SelectAllNews(true);\"> "
         "<input type=\"button\" class=\"buttonstyle\" value=\"全不选\" onClick=\"SelectAllNews(false);\"> "
         "<input type=\"button\" class=\"buttonstyle\" name=\"MoveOutButton\" value=\"移出选中的文章\""
         " onClick=\"MoveOutNews();\"></td><td align=\"right\">" +
         services().pager(total, kPerPage, "JSFreeView.asp", true, "篇", page, "JSID=" + text::urlEncode(jsid)) +
         "</td></tr></table>\n</form>\n</body>\n</html>\n";
  write(out);
}

}  // namespace qw::site
