/*
 * Takes the posted group form, strips quotes from both texts, checks the name and then either
 * inserts or updates a row, depending on Action. The alerts that refuse a name end the page, so
 * the statements below them can rely on a name that passed. Any Action other than the two handled
 * leaves just the dialog head.
 */
#include "common/console/AdminGroupAdd_Save.h"

#include "common/console/AdminAccounts.h"
#include "common/console/AdminMarkup.h"
#include "host/core/DateFunctions.h"
#include "host/core/StringFunctions.h"
#include "host/db/Driver.h"

namespace qw::common {

namespace {

// Removes both kinds of quotes and leaves other markup alone: 编"辑'组<b> becomes 编辑组<b>. The form
// encodes what remains when it shows it.
std::string withoutQuotes(const Variant& v) {
  return Replace(Replace(Variant(v.text()), "\"", ""), "'", "").text();
}

}  // namespace

void AdminGroupAdd_Save::render() {
  if (!services().allowed(0, "QWUA10001")) services().refuse(Services::Refusal::Close);
  write(AdminMarkup::dialogHead("管理员组添加"));
  const std::string groupID = request().Form("GroupID").text();
  const std::string name = withoutQuotes(request().Form("GroupName"));
  const std::string description = withoutQuotes(request().Form("Description"));
  // Tested after the stripping, so a name made of quotes alone counts as empty.
  if (name.empty()) services().alertBack("请输入管理员组名称!");
  if (AdminAccounts::length(name) > AdminAccounts::kNameLimit)
    services().alertBack("管理员组名称不能超过50个字符!");

  AdminAccounts acc(services(), db());
  const std::string action = request().item("Action").text();
  if (action == "AddAdmin") {
    if (!acc.query("SELECT GroupID FROM QW_AdminGroup WHERE GroupName = ?", {name})->eof())
      services().alertGo("数据库中已存在该管理员组名称!", "AdminGroupAdd.asp");
    acc.exec("INSERT INTO QW_AdminGroup (AddDate, GroupName, Description, PowerList, ArticlePower, PicturePower, "
             "DownLoadPower, SuperTF) VALUES (?, ?, ?, '0', 0, 0, 0, 0)",
             {Now(), name, description});
    write("<script>if (confirm('添加管理员组成功,继续添加吗?')) {location.href='AdminGroupAdd.asp';} else { "
          "window.close();}</script>");
  } else if (action == "EditGroup") {
    // Text that is not a number fails here, before the table is read.
    const long id = AdminAccounts::number(groupID);
    auto row = acc.query("SELECT SuperTF FROM QW_AdminGroup WHERE GroupID = ?", {Variant(id)});
    // Must precede the SuperTF test, which needs a row to read.
    if (row->eof()) raise(db::dberr::RowNotFound, "no administrator group has this GroupID", "AdminGroupAdd_Save");
    if (row->field("SuperTF").text() == "1") {
      write("<script>alert('系统默认管理员组不能修改!');window.close();</script>");
      response().End();
    }
    // The group's own ID is left out of the search; otherwise saving a new description under an
    // unchanged name would be refused as a duplicate.
    if (!acc.query("SELECT GroupID FROM QW_AdminGroup WHERE GroupName = ? AND GroupID <> ?", {name, Variant(id)})
             ->eof())
      services().alertGo("数据库中已存在该管理员组名称!",
                         "AdminGroupAdd.asp?GroupID=" + std::to_string(id) + "&Action=EditGroup");
    acc.exec("UPDATE QW_AdminGroup SET GroupName = ?, Description = ? WHERE GroupID = ?",
             {name, description, Variant(id)});
    write("<script>alert('修改管理员组成功!');window.close();</script>");
  }
}

}  // namespace qw::common
