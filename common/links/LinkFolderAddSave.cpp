/*
 * Validates the posted folder form, then takes one of two branches by Action; any other value
 * writes just the page head. Each branch looks for a clash of names before its write. Failures go
 * through the alert calls of services(), and since no return follows them, the code relies on
 * those calls to end the request.
 */
#include "common/links/LinkFolderAddSave.h"

#include "common/links/LinksMarkup.h"
#include "common/links/RequestNumbers.h"
#include "common/links/RequestText.h"
#include "host/core/DateFunctions.h"
#include "host/core/StringFunctions.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"

namespace qw::common {

void LinkFolderAddSave::render() {
  if (!services().allowed(0, "QWCT10001")) services().refuse(Services::Refusal::Close);
  write(LinksMarkup::dialogHead("添加友情链接类别"));
  const std::string folderText = trimmedText(request().Form("FolderID"));
  const std::string name = RequestText::withoutQuotes(request().Form("FolderName").text());
  const std::string description = RequestText::withoutQuotes(request().Form("Description").text());
  // Tested after the quotes are gone, so a name made only of quotes is refused as empty.
  if (name.empty()) services().alertBack("请输入类别名称!");
  if (Len(Variant(name)).lng() >= 100) services().alertBack("类别名称不能超过50个字符!");
  const std::string action = request().item("Action").text();
  db::Connection& conn = db();
  if (action == "AddLink") {
    if (!conn.query("SELECT FolderID FROM QW_LinkFolder WHERE FolderName = ?", {Variant(name)})->eof())
      services().alertGo("数据库中已存在该类别名称!", "LinkFolderAdd.asp");
    conn.execute("INSERT INTO QW_LinkFolder (AddDate, FolderName, Description) VALUES (?, ?, ?)",
                 {Now(), Variant(name), Variant(description)});
    write("<script>if (confirm('添加友情链接类别成功,继续添加吗?')) {location.href='LinkFolderAdd.asp';} else { "
          "window.close();}</script>");
  } else if (action == "EditFolder") {
    auto id = RequestNumbers::key(folderText);
    // The order matters: the query dereferences id only when it holds a key, and the statements
    // below do so unconditionally.
    if (!id || conn.query("SELECT FolderID FROM QW_LinkFolder WHERE FolderID = ?", {Variant(*id)})->eof())
      services().alertBack("参数传递出错!");
    // Leaves out the folder's own row, so an edit that changes only the description is not taken
    // for a duplicate.
    if (!conn.query("SELECT FolderID FROM QW_LinkFolder WHERE FolderName = ? AND FolderID <> ?",
                    {Variant(name), Variant(*id)})
             ->eof())
      services().alertGo("数据库中已存在类别名称!", "LinkFolderAdd.asp?FolderID=" + std::to_string(*id) + "&Action=EditFolder");
    conn.execute("UPDATE QW_LinkFolder SET FolderName = ?, Description = ? WHERE FolderID = ?",
                 {Variant(name), Variant(description), Variant(*id)});
    write("<script>alert('修改友情链接类别成功!');window.close();</script>");
  }
}

}  // namespace qw::common
