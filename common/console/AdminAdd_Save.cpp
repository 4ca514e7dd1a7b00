/*
 * Takes the posted administrator form, checks it and inserts or updates one row of QW_Admin. Names
 * and texts are cleaned first, so the empty, length and duplicate checks see the values that will
 * be stored. Checks common to both actions run in render(), and add() and edit() then do those
 * that need the tables. No code returns after a refusal: the steps rely on alertBack, alertGo and
 * refuse ending the page, and a write placed before a check would be kept.
 */
#include "common/console/AdminAdd_Save.h"

#include "common/console/AdminAccounts.h"
#include "common/console/AdminMarkup.h"
#include "host/core/DateFunctions.h"
#include "host/core/StringFunctions.h"
#include "host/db/Driver.h"

namespace qw::common {

namespace {

// Locked is 1 or 0; a post that is not a number is an error.
Variant lockedValue(const std::string& posted) {
  // An empty post is ruled out before number(), which would raise on it, and counts as 0. A number
  // other than 1, such as 2, also gives 0.
  return Variant(!posted.empty() && AdminAccounts::number(posted) == 1 ? 1 : 0);
}

}  // namespace

void AdminAdd_Save::render() {
  if (!services().allowed(0, "QWUA10004")) services().refuse(Services::Refusal::Close);
  write(AdminMarkup::dialogHead("管理员添加"));
  AdminAccounts acc(services(), db());
  auto posted = [&](const char* name) { return request().Form(name).text(); };
  auto cleaned = [&](const char* name) { return acc.clean(posted(name)); };
  // The initialisers follow the field order of Posted. As all the fields are strings, two swapped
  // entries would still compile.
  Posted p{posted("AdminID"),   cleaned("UserName"), posted("GroupID"),
           posted("Locked"),    cleaned("RealName"), posted("Sex"),
           cleaned("TelPhone"), cleaned("Email"),    cleaned("Description")};
  const std::string password = posted("PassWord");
  const std::string repeat = posted("ConPassWord");
  const std::string action = request().item("Action").text();

  if (action == "AddAdmin") checkPasswords(password, repeat);
  // Blanks at the ends are ignored in the comparison only: "secret1 " and " secret1" agree, and
  // the first is stored with its blank. An edit posts neither field, and two empty texts agree.
  if (trimmedText(password) != trimmedText(repeat)) services().alertBack("密码不一致!!!");
  if (p.userName.empty()) services().alertBack("请输入管理员名称!");
  if (AdminAccounts::length(p.userName) > AdminAccounts::kNameLimit)
    services().alertBack("管理员名称不能超过50个字符!");

  if (action == "AddAdmin")
    add(acc, p, password);
  else if (action == "EditAdmin")
    edit(acc, p);
}

void AdminAdd_Save::checkPasswords(const std::string& password, const std::string& repeat) {
  // The first field is judged before the repeat, so two empty fields give the message for the
  // missing password.
  for (auto [typed, isRepeat] : {std::pair{&password, false}, {&repeat, true}}) {
    const std::string problem = AdminAccounts::passwordProblem(*typed, isRepeat);
    if (!problem.empty()) services().alertBack(problem);
  }
}

// The group must exist even when it stays the same; changesGroup only switches on the rule about
// the default group. A groupID that is not a number raises.
void AdminAdd_Save::checkGroup(AdminAccounts& acc, const std::string& groupID, bool changesGroup) {
  const long id = AdminAccounts::number(groupID);
  if (acc.query("SELECT GroupID FROM QW_AdminGroup WHERE GroupID = ?", {Variant(id)})->eof())
    services().alertBack("隶属的管理员组不存在!");
  if (changesGroup && acc.isDefaultGroup(id) && !AdminAccounts::sessionIsSuper(session()))
    services().alertBack("只有系统默认管理员才能把管理员加入系统默认管理员组!");
}

void AdminAdd_Save::add(AdminAccounts& acc, const Posted& p, const std::string& password) {
  if (!acc.query("SELECT AdminID FROM QW_Admin WHERE UserName = ?", {p.userName})->eof())
    services().alertGo("数据库中已存在该管理员名称!", "AdminAdd.asp");
  checkGroup(acc, p.groupID, true);
  const Variant now = Now();
  // One time value fills all three date columns, so a new account's AddDate and LastLoginTime are
  // equal. SuperTF is a constant 0, so this page cannot create a super administrator.
  acc.exec(
      "INSERT INTO QW_Admin (AddDate, UserName, GroupID, PassWord, Locked, RealName, Sex, TelPhone, Email, "
      "Description, SuperTF, LastLoginIP, LastLoginTime, LastLogOutTime, LoginTimes) "
      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, 0)",
      {now, p.userName, Variant(AdminAccounts::number(p.groupID)), AdminAccounts::storedForm(password),
       lockedValue(p.locked), p.realName, p.sex, p.telPhone, p.email,
       p.description, clientAddress(), now, now});
  write("<script>if (confirm('添加管理员成功,继续添加吗?')) {location.href='AdminAdd.asp?GroupID=" +
        AdminMarkup::js(p.groupID) + "';} else { window.close();}</script>");
}

// p is taken by value because the lock may be overwritten below.
void AdminAdd_Save::edit(AdminAccounts& acc, Posted p) {
  const Variant id(AdminAccounts::number(p.adminID));
  auto row = acc.query("SELECT SuperTF, GroupID FROM QW_Admin WHERE AdminID = ?", {id});
  // Without this an unknown AdminID would update no row and still report success.
  if (row->eof()) raise(db::dberr::RowNotFound, "no administrator has this AdminID", "AdminAdd_Save");
  const bool isSuper = trimmedText(row->field("SuperTF")) == "1";
  // Judged by the stored row, not the post, so naming an ordinary group in the form does not get
  // round the rule.
  if (!AdminAccounts::sessionIsSuper(session()) && acc.allPowerful(row->field("SuperTF"), row->field("GroupID")))
    services().alertBack("只有系统默认管理员才能修改系统默认管理员!");
  // The account's own row is left out of the search, otherwise saving under an unchanged name
  // would be refused.
  if (!acc.query("SELECT AdminID FROM QW_Admin WHERE UserName = ? AND AdminID <> ?", {p.userName, id})->eof())
    services().alertGo("数据库中已存在该管理员名称!",
                       "AdminAdd.asp?AdminID=" + std::to_string(id.lng()) + "&Action=EditAdmin");
  checkGroup(acc, p.groupID, AdminAccounts::number(p.groupID) != AdminAccounts::number(row->field("GroupID")));
  if (isSuper) p.locked = "0";  // the super administrator can always log in
  // PassWord, SuperTF and the login columns are not in the list and keep their values.
  acc.exec(
      "UPDATE QW_Admin SET UserName = ?, GroupID = ?, Locked = ?, RealName = ?, Sex = ?, TelPhone = ?, Email = ?, "
      "Description = ? WHERE AdminID = ?",
      {p.userName, Variant(AdminAccounts::number(p.groupID)),
       lockedValue(p.locked), p.realName, p.sex, p.telPhone, p.email,
       p.description, id});
  write("<script>alert('修改管理员成功!');window.close();</script>");
}

// The visitor's address as the front gives it: a forwarded address counts
// only from a trusted proxy, never because a client sent the header.
std::string AdminAdd_Save::clientAddress() { return request().ServerVariables("REMOTE_ADDR").text(); }

}  // namespace qw::common
