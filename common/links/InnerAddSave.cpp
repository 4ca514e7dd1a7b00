/*
 * Adds or changes one QW_InnerLink row, as Action says; any other Action writes neither a row nor
 * an answer. The fields common to both jobs are read and checked first, then each branch looks for
 * the same word in another row before it writes.
 */
#include "common/links/InnerAddSave.h"

#include "common/links/LinksMarkup.h"
#include "common/links/RequestNumbers.h"
#include "host/core/DateFunctions.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"

namespace qw::common {

namespace {

// A piece of script, not a whole one: both success answers append it, so the bottom frame changes
// along with the list. The escape call makes the title, with its blanks and markup, fit for a
// query string.
constexpr const char* kToList =
    "parent.frames['BottomFrame'].location.href='../split.asp?ButtonSymbol=InnerLinkList&OpStr='+escape('系统管理 >> "
    "<font color=red>站内链接管理中心</font>');";

}  // namespace

void InnerAddSave::render() {
  if (!services().allowed(0, "QWCT10005")) services().refuse(Services::Refusal::Back);
  const std::string action = request().Form("Action").text();
  const std::string title = services().requestValue("Title");
  const std::string url = services().requestValue("Url");
  const std::string openType = services().requestValue("OpenType");
  // The column gets 1 or 0 and nothing else; a missing choice counts as off.
  const int open = request().Form("OpenTF").text() == "1" ? 1 : 0;
  if (title.empty()) services().alertBack("待替换文字不能为空!");
  if (url.empty()) services().alertBack("链接地址不能为空!");
  db::Connection& conn = db();
  if (action == "Add") {
    if (!conn.query("SELECT ID FROM QW_InnerLink WHERE Title = ?", {Variant(title)})->eof()) {
      write("<script>alert('对不起,待替换文字已存在!');history.back(-1);</script>");
      return;
    }
    conn.execute("INSERT INTO QW_InnerLink (Title, Url, AddDate, OpenType, OpenTF) VALUES (?, ?, ?, ?, ?)",
                 {Variant(title), Variant(url), Now(), Variant(openType), Variant(open)});
    write(std::string("<script>if (confirm('站内链接添加成功!继续添加吗?')) {location.href='InnerAdd.asp';} else "
                      "{location.href='Inner_Main.asp';") + kToList + "}</script>");
  } else if (action == "Edit") {
    auto id = RequestNumbers::key(request().item("InnerID").text());
    // The row is looked up first because the result of the UPDATE is not read, so a missing row
    // would pass for a success.
    if (!id || conn.query("SELECT ID FROM QW_InnerLink WHERE ID = ?", {Variant(*id)})->eof())
      services().alertBack("参数传递出错!");
    // The row's own ID is left out: saving row 7 with its word unchanged is no duplicate, but the
    // same word in row 9 is.
    if (!conn.query("SELECT ID FROM QW_InnerLink WHERE Title = ? AND ID <> ?", {Variant(title), Variant(*id)})->eof()) {
      write("<script>alert('对不起,标题已存在!');history.back(-1);</script>");
      return;
    }
    conn.execute("UPDATE QW_InnerLink SET Title = ?, Url = ?, OpenType = ?, OpenTF = ? WHERE ID = ?",
                 {Variant(title), Variant(url), Variant(openType), Variant(open), Variant(*id)});
    write("<script>alert('站内链接修改成功!');location.href='Inner_Main.asp?Page=" +
          LinksMarkup::pageNumber(request().Form("Page").text()) + "';" + kToList + "</script>");
  }
}

}  // namespace qw::common
