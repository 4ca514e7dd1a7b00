/*
 * Runs the System_SiteConfig page against a test database and compares both the answer and the
 * stored row. The helper show requests a tab and save posts a form to it; tab1 and allTabs supply
 * valid fields, which a test then alters with set. Most tests log in, change the row directly by
 * SQL if they need a special start, run the page, and read columns back with config. Checking the
 * row as well as the text matters, because an answer without the success message does not by
 * itself prove that nothing was stored.
 */
#include "common/settings/System_SiteConfig.h"

#include "common/settings/SettingsPageTest.h"
#include "host/crypto/SecretBox.h"

namespace qw::test {
namespace {

class SiteConfigPageTest : public SettingsPageTest {
 protected:
  // A plain GET, so it exercises the display without any save.
  PageResult show(const std::string& setType) {
    return run("QW_Common.System_SiteConfig", {.path = "/admin/System/System_SiteConfig.asp",
                                                .query = {{"SetType", setType}}});
  }
  // SetType goes into the query and the fields into the body, as the browser does with the form's
  // empty action. The form is taken by value, so adding Action leaves the caller's copy fit for
  // another save.
  PageResult save(const std::string& setType, Fields form) {
    form.emplace_back("Action", "Edit");
    return run("QW_Common.System_SiteConfig", {.method = "POST",
                                                .path = "/admin/System/System_SiteConfig.asp",
                                                .query = {{"SetType", setType}},
                                                .form = std::move(form)});
  }
  // The fields the form posts for tab 1, with WebName set.
  static Fields tab1(const std::string& webName) {
    // The empty MailUserPass leaves the stored password alone, so tests using these fields do not
    // depend on sealing. InstallDir is included because the browser posts it, though the save does
    // not read it.
    return {{"WebName", webName}, {"WebTitle", "标题"},       {"WebUrl", "http://example.com"},
            {"InstallDir", "/"},  {"WebLogo", ""},            {"IndexFile", "Index"},
            {"FsoIndexExt", ".htm"}, {"DefaultUpFilesSize", "2048"}, {"DefaultAllowUpFilesType", "gif|jpg"},
            {"Webmaster", "站长"}, {"WebmasterEmail", "a@b.c"}, {"MailServer", ""},
            {"MailUserName", ""}, {"MailUserPass", ""},       {"PublishInfo", "0"},
            {"Copyright", "c"}};
  }
  // Every tab's fields, as the form posts them (hidden tabs included).
  static Fields allTabs(const std::string& webName) {
    // Every value here passes its column's rule, so when a save fails, the field the test altered
    // is the cause.
    Fields form = tab1(webName);
    Fields rest = {{"AdminDir", "admin/"},   {"TemplateDir", "Templates/"}, {"UpFilesDir", "UpFiles/"},
                   {"BeyondPicDir", "BeyondPic/"}, {"JSDir", "JSFiles/"}, {"CommonDir", "Common/"},
                   {"ArticleDir", "Article/"}, {"PicDir", "Picture/"},   {"DownDir", "DownLoad/"},
                   {"SpecialDir", "Special/"}, {"SessionTimeout", "10"},  {"MaxPerPage", "20"},
                   {"DisplayMode", "3"},       {"FsoObjName", "Scripting.FileSystemObject"},
                   {"SaveImgByDate", "1"},     {"FsoWay", "0"},           {"SoftKeyBoardTF", "0"},
                   {"ShowDetail", "1"},        {"NonPowerShowStyle", "0"}};
    form.insert(form.end(), rest.begin(), rest.end());
    return form;
  }
  // Replaces the value of a field already in the list. A name that is not there changes nothing
  // and gives no error, so a misspelled name would leave the test running on the default.
  static void set(Fields& form, const std::string& name, const std::string& value) {
    for (auto& [n, v] : form)
      if (n == name) v = value;
  }
};

// Each case attempts a save rather than a view, so one request shows that neither the form nor the
// update gets past the refusal. The super administrator cases show that a bad SetType is refused
// whatever rights are held.
TEST_F(SiteConfigPageTest, RefusesWithoutTheTabsRightOrAValidTab) {
  struct Case {
    const char* name;
    const char* setType;
    const char* powerList;  // nullptr: nobody logged in; "*": the super administrator
  } cases[] = {
      {"nobody logged in", "1", nullptr},
      {"no SetType", "", "*"},
      {"SetType 5", "5", "*"},
      {"SetType with letters", "abc", "*"},
      {"another tab's code", "2", "QWSystemPower,QWST10001"},
      {"code without the module key", "1", "QWST10001"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one fixture, so the login of the previous case has to go first.
    logout();
    if (c.powerList && std::string(c.powerList) == "*")
      loginSuper();
    else if (c.powerList)
      loginWith(c.powerList);
    auto r = save(c.setType, tab1("改过"));
    EXPECT_TRUE(r.contains(kDenied));
    EXPECT_TRUE(r.contains("parent.frames['BottomFrame'].location.href='javascript:history.back()'"));
    EXPECT_FALSE(r.contains("SetWebInfoForm"));
    // The fixture's own name, not the one posted, must still be in the row.
    EXPECT_EQ(config("WebName"), "我的网站");
  }
}

// The heading is what tells the tabs apart: the fields of all four tabs are in every answer,
// hidden ones included. This is also why the WebUrl and password checks hold for each SetType.
TEST_F(SiteConfigPageTest, ShowsTheChosenTabAndOffersTheCurrentAddress) {
  loginSuper();
  struct Case {
    const char* setType;
    const char* heading;
    const char* field;
  } cases[] = {{"1", "基本信息设置", "WebName"},
               {"2", "目录信息设置", "TemplateDir"},
               {"3", "附加选项设置", "MaxPerPage"},
               {"4", "开关选项设置", "NonPowerShowStyle"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.setType);
    auto r = show(c.setType);
    EXPECT_TRUE(r.contains(std::string("<strong>") + c.heading + "</strong>"));
    EXPECT_TRUE(r.contains(std::string("name=\"") + c.field + "\""));
    EXPECT_TRUE(r.contains("name=\"WebUrl\" type=\"text\" id=\"WebUrl\" value=\"http://localhost\""))  // the stored one
        << r.text;
    EXPECT_TRUE(r.contains("name=\"MailUserPass\" type=\"password\" id=\"MailUserPass\" value=\"\""));
  }
}

// A site without a stored address is offered the one the request came to,
// its port included; a stored one is kept.
TEST_F(SiteConfigPageTest, WithoutAStoredAddressTheRequestsHostAndPortAreOffered) {
  loginSuper();
  // An empty stored address is the condition under which the page turns to the request.
  f.exec("UPDATE QW_Config SET WebUrl = ''");
  struct Case {
    const char* host;  // nullptr: no Host header
    const char* offered;
  } cases[] = {{"127.0.0.1:8123", "http://127.0.0.1:8123"}, {"site.test", "http://site.test"}, {nullptr, "http://127.0.0.1"}};
  for (const auto& c : cases) {
    Fields headers;
    if (c.host) headers.emplace_back("Host", c.host);
    auto r = run("QW_Common.System_SiteConfig",
                 {.path = "/admin/System/System_SiteConfig.asp", .query = {{"SetType", "1"}}, .headers = headers});
    EXPECT_TRUE(r.contains(std::string("id=\"WebUrl\" value=\"") + c.offered + "\"")) << r.text;
  }
  // The second half turns the case round: with an address stored, the different Host header
  // "other:1" must have no effect.
  f.exec("UPDATE QW_Config SET WebUrl = 'http://127.0.0.1:8123'");
  auto r = run("QW_Common.System_SiteConfig", {.path = "/admin/System/System_SiteConfig.asp",
                                                .query = {{"SetType", "1"}}, .headers = {{"Host", "other:1"}}});
  EXPECT_TRUE(r.contains("id=\"WebUrl\" value=\"http://127.0.0.1:8123\"")) << r.text;
}

// The installation folder offered is the web host's, whatever is stored,
// and the save of the basic tab stores it: the site moves to the folder the
// server is set up for (and back to the root).
TEST_F(SiteConfigPageTest, TheInstallationFolderOfferedIsTheHostsAndTheSaveStoresIt) {
  loginSuper();
  struct Case {
    const char* stored;
    const char* app;  // the server's application path
    const char* offered;
  } cases[] = {{"/", "/sub", "/sub/"}, {"/sub/", "", "/"}, {"", "/a/b", "/a/b/"}, {"/old/", "/sub", "/sub/"}};
  // In each case the stored folder differs from the host's, so the expected value cannot come from
  // the row. An empty application path stands for the root and gives "/".
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.stored) + " with " + c.app);
    f.exec("UPDATE QW_Config SET InstallDir = ?", {Variant(c.stored)});
    const PageRequest shown{.path = "/admin/System/System_SiteConfig.asp", .query = {{"SetType", "1"}},
                            .appVirtualPath = c.app};
    auto r = run("QW_Common.System_SiteConfig", shown);
    EXPECT_TRUE(r.contains(std::string("id=\"InstallDir\" value=\"") + c.offered + "\" size=\"30\" readonly")) << r.text;
    // Copied from the shown request, so the save runs under the same application path and SetType
    // as the form it answers.
    PageRequest save = shown;
    save.method = "POST";
    save.form = tab1("站");
    set(save.form, "InstallDir", c.offered);
    save.form.emplace_back("Action", "Edit");
    r = run("QW_Common.System_SiteConfig", save);
    EXPECT_TRUE(r.contains("网站配置信息修改成功")) << r.text;
    EXPECT_EQ(f.scalar("SELECT InstallDir FROM QW_Config").text(), c.offered);
  }
}

// The field is read-only in the form, and a posted value, forged or left
// over from another server, is never stored: the save takes the host's.
TEST_F(SiteConfigPageTest, APostedInstallationFolderIsNeverStored) {
  loginSuper();
  for (const char* posted : {"/forged\"dir/", "/elsewhere/", "", "/"}) {
    SCOPED_TRACE(posted);
    // Neither "/old/" nor any of the posted values equals the expected "/sub/", so the result can
    // only come from the application path.
    f.exec("UPDATE QW_Config SET InstallDir = '/old/'");
    PageRequest save{.method = "POST", .path = "/admin/System/System_SiteConfig.asp", .query = {{"SetType", "1"}},
                     .form = tab1("站"), .appVirtualPath = "/sub"};
    set(save.form, "InstallDir", posted);
    save.form.emplace_back("Action", "Edit");
    EXPECT_TRUE(run("QW_Common.System_SiteConfig", save).contains("网站配置信息修改成功"));
    EXPECT_EQ(config("InstallDir"), "/sub/");
  }
}

// Calls the function directly, without a page. The two spellings of the root take different ways
// through it: "Root" is found by the search, "ROOT" is removed by the later replacement, and both
// must give the same folder.
TEST_F(SiteConfigPageTest, OffersTheInstallationFolderFromTheMetabasePath) {
  struct Case {
    const char* path;
    const char* offered;
  } cases[] = {{"/LM/W3SVC/1/Root", "/"},
               {"/LM/W3SVC/1/Root/cms", "/cms/"},
               {"/LM/W3SVC/1/ROOT", "/"},
               {"/LM/W3SVC/1/ROOT/cms", "/cms/"},
               {"", "/"}};
  for (const auto& c : cases) EXPECT_EQ(common::System_SiteConfig::offeredInstallDir(c.path), c.offered) << c.path;
}

// Saves the same form under tab 2 first and checks that the columns of tabs 1 and 3 are unchanged,
// then saves those two and checks the lot. The first half shows the filter by tab, the second the
// rule of each column kind.
TEST_F(SiteConfigPageTest, SaveStoresEachColumnAsTheFormRules) {
  loginSuper();
  f.exec("UPDATE QW_Config SET MailUserPass = 'old-secret'");
  Fields form = allTabs("  新网站  ");
  set(form, "Copyright", "<a href=\"x\" title='y'>c</a>");
  set(form, "PublishInfo", " 发布 ");
  set(form, "AdminDir", " admin ");
  set(form, "TemplateDir", "Templates");  // no trailing "/": stored as posted
  set(form, "MaxPerPage", " 30 ");
  // A save stores its own tab's columns only, whatever the form holds.
  auto r = save("2", form);
  EXPECT_TRUE(r.contains("alert('网站配置信息修改成功！');location.href='System_SiteConfig.asp?SetType=2';"));
  EXPECT_EQ(config("WebName"), "我的网站");
  EXPECT_EQ(config("MaxPerPage"), "20");
  // The folder columns are stored raw, so the outer spaces survive here, while WebName below loses
  // its own.
  EXPECT_EQ(config("AdminDir"), " admin ");
  EXPECT_EQ(config("TemplateDir"), "Templates");
  for (const char* tab : {"1", "3"}) save(tab, form);
  EXPECT_EQ(config("WebName"), "新网站");
  // Both kinds of quote are gone from the stored text; the rest of the markup is kept.
  EXPECT_EQ(config("Copyright"), "<a href=x title=y>c</a>");
  EXPECT_EQ(config("PublishInfo"), " 发布 ");
  EXPECT_EQ(config("AdminDir"), " admin ");
  EXPECT_EQ(config("TemplateDir"), "Templates");
  EXPECT_EQ(config("FsoIndex"), "Index.htm");
  EXPECT_EQ(config("DefaultUpFilesSize"), "2048");
  // " 30 " is trimmed before the number check, so outer spaces do not make it a bad number.
  EXPECT_EQ(config("MaxPerPage"), "30");
  EXPECT_EQ(config("MailUserPass"), "old-secret");  // an empty field keeps it
  EXPECT_FALSE(r.contains("old-secret"));
}

// The fields of a save in an address's query (a GET) store nothing: the
// page saves a posted form only.
TEST_F(SiteConfigPageTest, TheSavesFieldsInAnAddressStoreNothing) {
  loginSuper();
  Fields query = tab1("新网站");
  set(query, "Copyright", "<script>planted()</script>");
  // Everything a save needs is present, and the login has every right, so the request method is
  // the one thing that stops it.
  query.emplace_back("SetType", "1");
  query.emplace_back("Action", "Edit");
  auto r = run("QW_Common.System_SiteConfig", {.path = "/admin/System/System_SiteConfig.asp", .query = query});
  EXPECT_FALSE(r.contains("成功"));
  EXPECT_TRUE(r.contains("SetWebInfoForm")) << "the form is shown";
  EXPECT_EQ(config("WebName"), "我的网站");
  EXPECT_EQ(config("Copyright").find("planted"), std::string::npos);
}

// Follows the password through a first save, the display and a second save. The search for
// "secret" covers the part of the typed password that would show up if it were stored or written
// in plain form.
TEST_F(SiteConfigPageTest, TheMailPasswordIsStoredSealedAndNeverShown) {
  loginSuper();
  Fields form = allTabs("网站");
  set(form, "MailUserPass", " 新-secret ");
  EXPECT_TRUE(save("1", form).contains("网站配置信息修改成功！"));
  std::string stored = config("MailUserPass");
  EXPECT_TRUE(stored.starts_with("enc1:")) << stored;
  EXPECT_EQ(stored.find("secret"), std::string::npos);
  std::string opened;
  // An assertion that stops the test, since the comparison below has no meaning if the value could
  // not be opened.
  ASSERT_TRUE(crypto::SecretBox::open(stored, opened));
  EXPECT_EQ(opened, "新-secret");  // trimmed

  auto r = show("1");
  EXPECT_FALSE(r.contains("secret"));
  EXPECT_FALSE(r.contains("enc1:"));
  EXPECT_TRUE(r.contains("name=\"MailUserPass\" type=\"password\" id=\"MailUserPass\" value=\"\""));

  // Saving again with the field left empty keeps the sealed value as it is.
  set(form, "MailUserPass", "  ");
  set(form, "WebName", "又改");
  // Two spaces trim to an empty password, so the column is skipped while WebName is still updated.
  // Equality with the earlier sealed text shows that the column was left alone.
  save("1", form);
  EXPECT_EQ(config("WebName"), "又改");
  EXPECT_EQ(config("MailUserPass"), stored);
}

// The administrator holds the code of tab 1 but posts fields of tabs 2 and 3 as well. The save
// succeeds and those extra fields are ignored, not treated as an error.
TEST_F(SiteConfigPageTest, SaveAssignsOnlyTheTabsTheAdministratorHolds) {
  loginWith("QWSystemPower,QWST10001");
  Fields form = tab1("一号");
  form.push_back({"AdminDir", "hacked/"});
  form.push_back({"MaxPerPage", "99"});
  auto r = save("1", form);
  EXPECT_TRUE(r.contains("网站配置信息修改成功！"));
  EXPECT_EQ(config("WebName"), "一号");
  EXPECT_EQ(config("AdminDir"), "admin/");
  EXPECT_EQ(config("MaxPerPage"), "20");
}

// One form carries bad numbers for tab 3 and tab 4 at once, and each save must name just its own
// tab's fields. An empty SaveImgByDate counts as bad, like letters.
TEST_F(SiteConfigPageTest, LettersInANumberFieldStoreNothingAndNameTheField) {
  loginSuper();
  Fields form = allTabs("不该保存");
  set(form, "MaxPerPage", "twenty");
  set(form, "SaveImgByDate", "");
  set(form, "FsoWay", "x");
  // Read before the saves, so the later check compares with whatever value the row started with.
  const std::string byDate = config("SaveImgByDate");
  auto r = save("4", form);
  EXPECT_TRUE(r.contains("按日期存放图片"));
  EXPECT_TRUE(r.contains("生成方式"));
  EXPECT_FALSE(r.contains("操作区每页显示数量")) << "another tab's field";
  EXPECT_FALSE(r.contains("成功"));
  EXPECT_TRUE(r.contains("history.back(-1)"));
  r = save("3", form);
  EXPECT_TRUE(r.contains("操作区每页显示数量"));
  EXPECT_FALSE(r.contains("成功"));
  EXPECT_EQ(config("WebName"), "我的网站");
  EXPECT_EQ(config("MaxPerPage"), "20");
  EXPECT_EQ(config("SaveImgByDate"), byDate);
}

// ".shtm" is the beginning of ".shtml", so the last check of the display would catch a comparison
// by prefix. The save then goes the other way, joining "Index" and ".asp".
TEST_F(SiteConfigPageTest, IndexFileNameAndExtensionRoundTrip) {
  loginSuper();
  f.exec("UPDATE QW_Config SET FsoIndex = 'Default.shtml'");
  auto r = show("1");
  EXPECT_TRUE(r.contains("name=\"IndexFile\" value=\"Default\" checked"));
  EXPECT_TRUE(r.contains("<option value=\".shtml\" selected>"));
  EXPECT_FALSE(r.contains("<option value=\".shtm\" selected>"));

  Fields form = allTabs("网站");
  set(form, "FsoIndexExt", ".asp");
  save("1", form);
  EXPECT_EQ(config("FsoIndex"), "Index.asp");
}

TEST_F(SiteConfigPageTest, StoredValuesAreEscapedInTheForm) {
  loginSuper();
  // Written by SQL rather than through the form, so the markup is in the row exactly as given. The
  // two columns cover the two places a value can land: an attribute and the content of a textarea.
  f.exec("UPDATE QW_Config SET WebName = ?, Copyright = ?", {Variant("a<b>&"), Variant("</textarea><script>")});
  auto r = show("1");
  EXPECT_TRUE(r.contains("value=\"a&lt;b&gt;&amp;\""));
  EXPECT_FALSE(r.contains("</textarea><script>"));
}

}  // namespace
}  // namespace qw::test
