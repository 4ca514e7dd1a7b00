/*
 * Shows one collected article by its key. The plain fields are HTML-encoded on their way out,
 * while the content, which has to stay markup, takes the other path through the cleaner and
 * shownMarkup.
 */
#include "collect/admin/Collect_View.h"

#include "cms/ContentCleaner.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/text/Escape.h"

namespace qw::collect {

void Collect_View::render() {
  requireRight("QWCL10004");
  const std::string id = services().requestValue("id");
  if (id.empty()) return;
  auto rs = items().query(
      "SELECT Title, Author, Origin, ArticleInput, AddDate, ArticleContent FROM QW_Article WHERE NewsID = ?",
      {Variant(id)});
  if (rs->eof()) {
    write("参数传递出错!");
    return;
  }
  // Encodes a field for use as text; do not use it for ArticleContent, whose tags would then show
  // as characters.
  auto f = [&](const char* name) { return text::htmlEncode(rs->field(name).text()); };
  // The window's caption is the article's title.
  const std::string title = f("Title");
  write("<title>" + title + " - 查看采集文章</title>\n<center>" + title + "</center><br><div align='center'>作者:" + f("Author") + "  来源:" + f("Origin") +
        " 录入:" + f("ArticleInput") + " 更新时间:" + f("AddDate") + "</div> <hr>" +
        shownMarkup(cms::ContentCleaner::clean(rs->field("ArticleContent").text())).markup() +
        "<br><div align='center'><input type='button' value='关闭窗口' onclick='window.close()'></div>");
}

}  // namespace qw::collect
