/*
 * Checks a posted announcement form, writes it to QW_Announce as a new row or over a stored one,
 * and answers with a script that moves the browser on. The form checks come first and use the
 * fields after their quotes are gone. From there the add and edit paths part, since each has its
 * own title test and its own way to find the row's ID. The code leans on refuse() and alertBack()
 * ending the request: nothing after them tests for failure again.
 */
#include "common/links/AnnounceAddSave.h"

#include "cms/SavedMarkup.h"
#include "common/links/LinksMarkup.h"
#include "common/links/RequestNumbers.h"
#include "common/links/RequestText.h"
#include "host/core/ConversionFunctions.h"
#include "host/core/TypeFunctions.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"

namespace qw::common {

namespace {

// Script without tags, because it is placed inside a larger script: in the else branch after an
// add, and after the location change following an edit. Both uses need its closing semicolon.
constexpr const char* kToList =
    "parent.frames['BottomFrame'].location.href='../split.asp?ButtonSymbol=AnnounceList&OpStr='+escape('系统管理 >> "
    "<font color=red>公告管理中心</font>');";
constexpr const char* kTitleTaken = "<script>alert('对不起,标题已存在!');history.back(-1);</script>";


}  // namespace

void AnnounceAddSave::render() {
  if (!services().allowed(0, "QWCT10002")) services().refuse(Services::Refusal::Back);
  const std::string action = request().Form("Action").text();
  const std::string title = RequestText::withoutQuotes(request().Form("Title").text());
  const std::string author = RequestText::withoutQuotes(request().Form("Author").text());
  const std::string date = RequestText::withoutQuotes(request().Form("AddDate").text());
  std::string content = RequestText::withoutQuotes(request().Form("Content").text());
  const int newest = request().Form("NewestTF").text() == "1" ? 1 : 0;
  if (title.empty()) services().alertBack("公告标题不能为空!");
  if (author.empty()) services().alertBack("公告作者不能为空!");
  if (date.empty()) services().alertBack("公告添加日期不能为空!");
  // Tested after the quotes are removed, since the removal can turn attribute text into markup.
  if (content.empty() || cms::savedMarkupBlank(*this, content)) services().alertBack("公告内容不能为空!");
  if (action != "Add" && action != "Edit") return;
  if (!IsDate(Variant(date))) services().alertBack("公告发布日期不正确!");
  const Variant when = CDate(Variant(date));
  db::Connection& conn = db();
  if (action == "Add") {
    if (!conn.query("SELECT ID FROM QW_Announce WHERE Title = ?", {Variant(title)})->eof()) {
      write(kTitleTaken);
      return;
    }
    // The inner links go in before savedMarkup(), so the text stored is what that step returns for
    // the linked content.
    content = cms::savedMarkup(*this, services().replaceInnerLink(content));
    conn.execute("INSERT INTO QW_Announce (Title, Author, AddDate, Content, NewestTF) VALUES (?, ?, ?, ?, ?)",
                 {Variant(title), Variant(author), when, Variant(content), Variant(newest)});
    if (newest == 1) {
      // The insert hands back no ID, so the row is found by its title, which the test above keeps
      // unique.
      const long long id = conn.query("SELECT MAX(ID) FROM QW_Announce WHERE Title = ?", {Variant(title)})->field(0).int64();
      conn.execute("UPDATE QW_Announce SET NewestTF = 0 WHERE ID <> ?", {Variant(id)});
    }
    write(std::string("<script> if (confirm('公告添加成功!继续添加吗?')) {location.href='AnnounceAdd.asp';}else{location.href="
                      "'Announce_Main.asp';") + kToList + "}</script>");
    return;
  }
  content = cms::savedMarkup(*this, content);
  auto id = RequestNumbers::key(request().item("AnnounceID").text());
  // The missing key is tested first, so *id is never read when empty.
  if (!id || conn.query("SELECT ID FROM QW_Announce WHERE ID = ?", {Variant(*id)})->eof())
    services().alertBack("参数传递出错!");
  // The row's own ID is left out, or saving an announcement under its unchanged title would be
  // refused.
  if (!conn.query("SELECT ID FROM QW_Announce WHERE Title = ? AND ID <> ?", {Variant(title), Variant(*id)})->eof()) {
    write(kTitleTaken);
    return;
  }
  conn.execute("UPDATE QW_Announce SET Title = ?, Author = ?, AddDate = ?, Content = ?, NewestTF = ? WHERE ID = ?",
               {Variant(title), Variant(author), when, Variant(content), Variant(newest), Variant(*id)});
  if (newest == 1) conn.execute("UPDATE QW_Announce SET NewestTF = 0 WHERE ID <> ?", {Variant(*id)});
  write("<script>alert('公告修改成功!');location.href='Announce_Main.asp?Page=" +
        LinksMarkup::pageNumber(request().Form("Page").text()) + "';" + kToList + "</script>");
}

}  // namespace qw::common
