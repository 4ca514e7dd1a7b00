// The saves of QW_Link: the administrator's, a visitor's application and an
// owner's edit and removal; what each refuses and what it stores.
#include "common/links/LinksTest.h"

#include <algorithm>
#include <tuple>

#include "common/links/LinkRecord.h"
#include "host/core/Error.h"
#include "host/crypto/PasswordHash.h"

namespace qw::common::test {
namespace {

// Form builders that start from a valid posting, a visitor's post and lookups of the stored row.
// The test framework makes a new fixture object for each test, so partners is a folder created
// anew each time.
struct LinkSavesTest : LinksTest {
  long long partners = folder("合作伙伴");

  // A change replaces the field of the same name or is appended when the form lacks it, so a test
  // names only what differs from a valid application.
  Fields application(const std::string& name, Fields changes = {}) {
    Fields form = {{"SiteName", name},        {"FolderID", std::to_string(partners)},
                   {"WebMaster", "站长"},     {"Email", "@"},
                   {"PassWord", "secret1"},   {"ConPassWord", "secret1"},
                   {"Url", "http://a.example/"}, {"LinkType", "0"},
                   {"Logo", "http://"},       {"Description", "简介"}};
    for (auto& [k, v] : changes) {
      bool found = false;
      for (auto& [fk, fv] : form)
        if (fk == k) fv = v, found = true;
      if (!found) form.push_back({k, v});
    }
    return form;
  }
  // The administrator's defaults are added only where the field is absent, so changes win:
  // {"Hits", "12"} is appended by application() and the default "0" is then skipped.
  Fields adminForm(const std::string& name, Fields changes = {}) {
    Fields form = application(name, std::move(changes));
    for (auto [k, v] : Fields{{"Action", "AddLink"}, {"Locked", "0"}, {"Hits", "0"}, {"Recommend", "0"},
                              {"AddDate", "2026-1-2 3:04:05"}})
      if (std::none_of(form.begin(), form.end(), [&](auto& p) { return p.first == k; })) form.push_back({k, v});
    return form;
  }
  // The sender's address is a parameter because the limits on applications and wrong passwords are
  // counted by it.
  PageResult apply(Fields form, std::string remote = "127.0.0.1") {
    return post("QW_Common.FriendLinkRegSave", std::move(form), {}, std::move(remote));
  }
  // The tests read 0 as no such row.
  long long idOf(const std::string& name) {
    return f.scalar("SELECT LinkID FROM QW_Link WHERE SiteName = ?", {name}).int64();
  }
  // Asks the hash to verify the password, because a salted hash cannot be compared with another as
  // text.
  bool opens(long long id, const std::string& password) {
    return crypto::PasswordHash::check(linkField(id, "PassWord").text(), password, "").matches;
  }
};

// Posts each bad form twice, as a visitor and as the administrator adding a link, because both go
// through the same checks in LinkRecord::read().
TEST_F(LinkSavesTest, BadValuesAreRefusedWithTheirMessages) {
  link("已有站点", partners, 0);  // a waiting link holds its name too
  // Some cases sit on an edge. 200 letters is the first length refused. An empty e-mail passes, so
  // that case reaches the password message. "12345 " equals "12345" once trimmed, so the complaint
  // is about the length of the confirmation.
  struct Case {
    Fields changes;
    const char* message;
  } cases[] = {
      {{{"SiteName", "<>\"'"}}, "请输入网站名称!"},
      {{{"SiteName", std::string(200, 'n')}}, "网站名称不能超过100个字符!"},
      {{{"WebMaster", ""}}, "请输入网站站长!"},
      {{{"Email", "a@b"}}, "非法电子邮箱!"},
      {{{"Email", ""}, {"PassWord", "12345"}, {"ConPassWord", "12345"}}, "网站密码不能少于6位!"},
      {{{"PassWord", "12345 "}, {"ConPassWord", "12345"}}, "确定密码不能少于6位!"},
      {{{"PassWord", "secret1"}, {"ConPassWord", "secret2"}}, "网站密码不一致!!!"},
      {{{"PassWord", ""}, {"ConPassWord", ""}}, "请输入网站密码!"},
      {{{"Url", "http://"}}, "请输入网站地址"},
      {{{"Url", "javascript:alert(1)"}}, "非法网站地址!"},
      {{{"Url", "//evil.example"}}, "非法网站地址!"},
      {{{"Logo", "javascript:x"}}, "非法LOGO地址!"},
      {{{"Logo", "x onerror=y"}}, "非法LOGO地址!"},
      {{{"FolderID", "abc"}}, "请选择所属类别!"},
      {{{"FolderID", "99999"}}, "请选择所属类别!"},
      {{{"SiteName", "已有站点"}}, LinkRecord::kDuplicate},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    auto r = apply(application("新站", c.changes));
    EXPECT_TRUE(r.contains(std::string("alert('") + c.message + "')")) << r.text;
    // A refusal must also lead back to the form; either history call will do.
    EXPECT_TRUE(r.contains("history.go(-1)") || r.contains("history.back")) << r.text;
    loginSuper();
    auto a = post("QW_Common.LinkAddSave", adminForm("新站", c.changes));
    EXPECT_TRUE(a.contains(c.message)) << a.text;
    // Ends the session so that the next case starts as a visitor again.
    logout();
  }
  loginSuper();
  // Hits and AddDate are checked only for the administrator, so they stand outside the shared
  // table.
  for (auto [field, value, message] : {std::tuple{"Hits", "x", "点击数必须是整数!"}, {"AddDate", "abc", "录入时间不正确!"}})
    EXPECT_TRUE(post("QW_Common.LinkAddSave", adminForm("新站", {{field, value}})).contains(message)) << message;
  // The one row is the waiting link created at the start.
  EXPECT_EQ(count("QW_Link"), 1) << "nothing stored";
}

TEST_F(LinkSavesTest, AnApplicationWaitsAndTheAdministratorsLinkIsApproved) {
  // Six blanks are equal after trimming and count six untrimmed, so they pass both password
  // checks.
  auto r = apply(application("<b>\"x\"</b>", {{"LinkType", "5"}, {"PassWord", "      "}, {"ConPassWord", "      "}}));
  EXPECT_TRUE(r.contains("您的申请已成功提交,请等待网站管理员的审核!")) << r.text;
  // The name loses its angle brackets, quotes and slash, which leaves bxb.
  const long long id = idOf("bxb");
  ASSERT_GT(id, 0) << "stored cleaned";
  EXPECT_EQ(linkField(id, "Verific").lng(), 0);
  // The posted "5" is not "1", so it was stored as 0.
  EXPECT_EQ(linkField(id, "LinkType").lng(), 0);
  EXPECT_TRUE(opens(id, "      ")) << "six blanks are a password";
  EXPECT_EQ(linkField(id, "PassWord").text().rfind("$scrypt$", 0), 0u);

  loginSuper();
  // Every administrator field gets a value other than its default, which shows that it is taken
  // from the form; Locked "7" is the exception and must fall back to 0.
  r = post("QW_Common.LinkAddSave", adminForm("管理员的", {{"LinkType", "1"}, {"Logo", "/UpFiles/a.gif"}, {"Locked", "7"},
                                                         {"Recommend", "1"}, {"Hits", "12"}}));
  EXPECT_TRUE(r.contains("location.href='LinkAdd.asp?FolderID=" + std::to_string(partners) + "'")) << r.text;
  const long long admin = idOf("管理员的");
  EXPECT_EQ(linkField(admin, "Verific").lng(), 1);
  EXPECT_EQ(linkField(admin, "Locked").lng(), 0);
  EXPECT_EQ(linkField(admin, "Recommend").lng(), 1);
  EXPECT_EQ(linkField(admin, "Hits").lng(), 12);
  EXPECT_EQ(linkField(admin, "AddDate").text(), "2026-1-2 3:04:05");

  // The edit keeps the password, the approval and the date; an unknown key stores nothing.
  Fields edit = adminForm("改名了", {{"Action", "EditLink"}, {"LinkID", std::to_string(admin)}, {"AddDate", "2020-1-1"}});
  EXPECT_TRUE(post("QW_Common.LinkAddSave", edit).contains("修改友情链接成功!"));
  EXPECT_EQ(linkField(admin, "SiteName").text(), "改名了");
  EXPECT_EQ(linkField(admin, "AddDate").text(), "2026-1-2 3:04:05");
  EXPECT_TRUE(opens(admin, "secret1"));
  // No row has this key. The lookup of the new name afterwards shows that the failed edit did not
  // turn into an insert.
  edit = adminForm("又改", {{"Action", "EditLink"}, {"LinkID", "99999"}});
  EXPECT_TRUE(post("QW_Common.LinkAddSave", edit).contains("参数传递出错!"));
  EXPECT_EQ(idOf("又改"), 0);
}

// The database itself must raise Error on a second row of the same name, because guarded() depends
// on that exception when two saves overlap.
TEST_F(LinkSavesTest, TheNameIsUniqueInTheDatabaseToo) {
  link("唯一", partners);
  EXPECT_THROW(link("唯一", partners), Error);
  link("WEIYI", partners);
  // Names that differ only in case count as the same.
  EXPECT_THROW(link("weiyi", partners), Error) << "as the database compares text";
}

TEST_F(LinkSavesTest, ApplicationsAreLimitedPerAddress) {
  for (int i = 0; i < 5; ++i)
    EXPECT_TRUE(apply(application("站" + std::to_string(i)), "192.0.2.7").contains("您的申请已成功提交")) << i;
  // The sixth application from one address is refused, while another address still gets through:
  // five rows plus one make the six counted at the end.
  EXPECT_TRUE(apply(application("站6"), "192.0.2.7").contains("申请过于频繁,请稍后再试!"));
  EXPECT_TRUE(apply(application("站7"), "192.0.2.8").contains("您的申请已成功提交")) << "another address";
  EXPECT_EQ(count("QW_Link"), 6);
}

// Follows one link through its owner's pages: an edit, the lock after wrong passwords, and the
// removal.
TEST_F(LinkSavesTest, TheOwnerEditsAndRemovesWithThePassword) {
  apply(application("自己的"));
  const long long id = idOf("自己的");
  // An application is stored with 0 in both columns, so other values are set first; a save that
  // reset them would show below.
  f.exec("UPDATE QW_Link SET Verific = 1, Hits = 9 WHERE LinkID = ?", {Variant(id)});
  const std::string key = std::to_string(id);
  // Posts a complete edit under a new name; the key is added here, and the caller supplies
  // OriPassWord, the proof of ownership.
  auto save = [&](Fields changes, std::string remote = "127.0.0.1") {
    changes.push_back({"LinkID", key});
    return post("QW_Common.FriendLinkModifySave", application("自己的新名", changes), {}, remote);
  };
  EXPECT_TRUE(save({{"OriPassWord", ""}}).contains("修改友情链接信息密码输入原设密码!"));
  EXPECT_TRUE(save({{"OriPassWord", "secret1"}, {"PassWord", ""}, {"ConPassWord", ""}}).contains("修改友情链接成功!"));
  EXPECT_EQ(linkField(id, "SiteName").text(), "自己的新名");
  EXPECT_EQ(linkField(id, "Verific").lng(), 1) << "approval and counters stay";
  EXPECT_EQ(linkField(id, "Hits").lng(), 9);
  EXPECT_TRUE(opens(id, "secret1")) << "empty new passwords keep the old one";

  // Five wrong proofs close the address; the right password then waits too.
  for (int i = 0; i < 5; ++i)
    EXPECT_TRUE(save({{"OriPassWord", "wrong" + std::to_string(i)}}, "192.0.2.9").contains("对不起,你输入的原设密码有误!"));
  EXPECT_TRUE(save({{"OriPassWord", "secret1"}}, "192.0.2.9").contains("密码错误次数过多,请15分钟后再试!"));
  // The removal page refuses as well, although the wrong passwords were posted to the edit page:
  // both share one count for the address.
  auto del = post("QW_Common.FriendLinkDel", {{"Action", "Del"}, {"LinkID", key}, {"OriPassWord", "secret1"}}, {},
                  "192.0.2.9");
  EXPECT_TRUE(del.contains("密码错误次数过多")) << del.text;
  EXPECT_EQ(count("QW_Link"), 1);

  // Another link's password opens nothing; the owner's removes the one row.
  apply(application("别人的", {{"PassWord", "other12"}, {"ConPassWord", "other12"}}));
  // Sent from the default address, which has no failures counted against it, so the answer
  // concerns the password and not the lock.
  del = post("QW_Common.FriendLinkDel", {{"Action", "Del"}, {"LinkID", key}, {"OriPassWord", "other12"}});
  EXPECT_TRUE(del.contains("对不起,你输入的原设密码有误!"));
  del = post("QW_Common.FriendLinkDel", {{"Action", "Del"}, {"LinkID", key}, {"OriPassWord", "secret1"}});
  EXPECT_TRUE(del.contains("友情链接删除成功!"));
  // Two rows stood before the removal; the one left is the other owner's.
  EXPECT_EQ(count("QW_Link"), 1);
  EXPECT_GT(idOf("别人的"), 0);
}

TEST_F(LinkSavesTest, OwnerPagesShowTheLinkEncodedAndRefuseBadKeys) {
  // Shown raw, this name would close a textarea and open a script. The link is still waiting, and
  // its owner's pages open all the same.
  const long long id = link("x</textarea><script>", partners, 0);
  for (const char* page : {"QW_Common.FriendLinkModify", "QW_Common.FriendLinkDel"}) {
    auto r = get(page, {{"LinkID", std::to_string(id)}});
    // The refusal script begins with the same text, so this also fails if the page turned the
    // valid key down.
    EXPECT_FALSE(r.contains("<script>a")) << page;
    EXPECT_TRUE(r.contains("x&lt;/textarea&gt;&lt;script&gt;")) << r.text;
    // The whole reply is compared, so no part of the form may be written before the key is
    // checked.
    for (const char* bad : {"", "abc"})
      EXPECT_EQ(get(page, {{"LinkID", bad}}).text, "<script>alert('参数传递出错!');history.back();</script>");
  }
}

}  // namespace
}  // namespace qw::common::test
