// AdminPagesTest: the fixture of the administrator and group page tests —
// a fresh site whose page identifiers (the module's page table) create the
// classes linked into the test program, logins of the kinds the pages tell
// apart, and rows.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "common/Pages.h"
#include "common/services/Common.h"
#include "host/crypto/PasswordHash.h"
#include "tests/support/SiteFixture.h"

namespace qw::common::test {

using qw::test::Fields;
using qw::test::PageRequest;
using qw::test::PageResult;
using qw::test::SiteFixture;

inline const std::string kRefusal0 =
    "<script>alert('错误提示:\\n\\n你没有此项操作的权限,请与系统管理员联系!');window.close();</script>";
inline const std::string kRefusal1 =
    "<script>alert('错误提示:\\n\\n你没有此项操作的权限,请与系统管理员联系!');location.href='javascript:history."
    "back();';</script>";

struct AdminPagesTest : ::testing::Test {
  SiteFixture f;

  AdminPagesTest() { SiteFixture::useLinked(kPageTable); }

  PageResult get(std::string_view progId, Fields query = {}) {
    return f.harness().run(progId, PageRequest{.query = std::move(query)});
  }
  PageResult post(std::string_view progId, Fields form, Fields query = {}) {
    return f.harness().run(progId, PageRequest{.method = "POST", .query = std::move(query), .form = std::move(form)});
  }

  void login(const std::string& name, int superTF, const std::string& powerList = "") {
    auto& s = f.session();
    s.set("Name", Variant(name));
    s.set("SuperTF", Variant(superTF));
    s.set("PowerList", Variant(powerList));
    s.set("ArticlePower", Variant(0));
    s.set("PicturePower", Variant(0));
    s.set("DownLoadPower", Variant(0));
  }
  void loginSuper() { login("admin", 1); }
  // An administrator of an ordinary group with the given rights.
  void loginManager(const std::string& powerList = "QWUserAdminPower,QWUA10001,QWUA10003,QWUA10004,QWUA10005") {
    login("manager", 0, powerList);
  }
  void logout() { f.harness().newSession(); }

  long superGroup() { return f.scalar("SELECT GroupID FROM QW_AdminGroup WHERE SuperTF = 1").lng(); }
  long superAdmin() { return f.scalar("SELECT AdminID FROM QW_Admin WHERE SuperTF = 1").lng(); }
  long addGroup(const std::string& name, const std::string& powerList = "0") {
    f.exec("INSERT INTO QW_AdminGroup (GroupName, Description, PowerList, ArticlePower, SuperTF) VALUES (?, '', ?, 0, 0)",
           {name, powerList});
    return f.scalar("SELECT GroupID FROM QW_AdminGroup WHERE GroupName = ?", {name}).lng();
  }
  long addAdmin(const std::string& name, long groupID, const std::string& password = "secret1") {
    f.exec("INSERT INTO QW_Admin (UserName, GroupID, PassWord, Locked, RealName, SuperTF, LoginTimes) "
           "VALUES (?, ?, ?, 0, ?, 0, 0)",
           {name, Variant(groupID), legacyDigest(password), name});
    return f.scalar("SELECT AdminID FROM QW_Admin WHERE UserName = ?", {name}).lng();
  }
  Variant adminField(long id, const std::string& column) {
    return f.scalar("SELECT " + column + " FROM QW_Admin WHERE AdminID = ?", {Variant(id)});
  }
  Variant groupField(long id, const std::string& column) {
    return f.scalar("SELECT " + column + " FROM QW_AdminGroup WHERE GroupID = ?", {Variant(id)});
  }
  long count(const std::string& table) { return f.scalar("SELECT COUNT(*) FROM " + table).lng(); }

  // The legacy stored form of a password, which rows made before the
  // hashed form hold (addAdmin stores it), made as the login makes it.
  std::string legacyDigest(const std::string& password) {
    auto page = f.page();
    Common& c = f.common(page);
    return c.call("MD5", c.call("ReplaceBadChar", password), Variant(16)).text();
  }
  // Whether the row stores `password` in the hashed form.
  bool holds(long id, const std::string& password) {
    return crypto::PasswordHash::check(adminField(id, "PassWord").text(), password, "").matches;
  }
};

}  // namespace qw::common::test
