/*
 * Sends GET and POST requests to the channel settings page and compares the answer with the
 * QW_Channel row and the folders on disk. show() and save() build the requests, form() gives a
 * field set that a test can spoil, and channel() reads a column back afterwards. The two path
 * functions are also called directly with tables of inputs.
 */
#include "common/settings/System_ChannelConfig.h"

#include <filesystem>

#include "common/settings/SettingsPageTest.h"

namespace qw::test {
namespace {

class ChannelConfigPageTest : public SettingsPageTest {
 protected:
  PageResult show(const std::string& channel) {
    return run("QW_Common.System_ChannelConfig",
               {.path = "/admin/System/System_ChannelConfig.asp", .query = {{"ChannelID", channel}}});
  }
  // The channel travels in the query and the fields in the body. Action comes from the argument,
  // so a test can also send a value that must not save.
  PageResult save(const std::string& channel, Fields form, const std::string& action = "Edit") {
    form.emplace_back("Action", action);
    return run("QW_Common.System_ChannelConfig", {.method = "POST",
                                                   .path = "/admin/System/System_ChannelConfig.asp",
                                                   .query = {{"ChannelID", channel}},
                                                   .form = std::move(form)});
  }
  // The quotes around jpg are sent on purpose: the save test expects them to be gone from the
  // stored list. UpFilesTF must stay at index 1, because the bad-number test replaces that
  // element.
  static Fields form(const std::string& folder, const std::string& size) {
    return {{"ChannelStatus", "0"},           {"UpFilesTF", "1"},
            {"UpfilesDir", folder},           {"UpfilesSize", size},
            {"AllowUpPhotoType", "gif|\"jpg\""}, {"AllowUpFlashType", "swf"},
            {"AllowUpMediaType", "wmv"},      {"AllowUpRealType", "rm"},
            {"AllowUpOtherType", "zip"},      {"VerificCommentTF", "0"}};
  }
  // Gives the column as text, so numbers are compared as strings such as "1024".
  std::string channel(int id, const char* column) {
    return f.scalar(std::string("SELECT ") + column + " FROM QW_Channel WHERE ChannelID = ?", {Variant(id)}).text();
  }
};

// Each case posts a complete save with size 5, so both the answer and the row are tested: a
// refusal shows the alert, leaves out the form and keeps channel 1 at 1024. The id "x" becomes
// number 0, which has no code, so even an administrator holding channel 1's code is refused.
TEST_F(ChannelConfigPageTest, RefusalAndAdmission) {
  struct Case {
    const char* name;
    const char* channel;
    const char* powerList;  // nullptr: nobody; "*": super administrator
    bool admitted;
  } cases[] = {
      {"nobody logged in", "1", nullptr, false},
      {"code without the module key", "1", "QWSTM10001", false},
      {"code and key, no channel right", "1", "QWSystemPower,QWSTM10001", true},
      {"another channel's code", "2", "QWSystemPower,QWSTM10001", false},
      {"shop for an administrator with every code", "4", "QWSystemPower,QWSTM10001,QWSTM10002,QWSTM10003", false},
      {"shop for the super administrator", "4", "*", true},
      {"a channel id with letters", "x", "QWSystemPower,QWSTM10001", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new session for each case, so that the rights set for the case before do not carry over.
    logout();
    if (c.powerList && std::string(c.powerList) == "*")
      loginSuper();
    else if (c.powerList)
      loginWith(c.powerList);
    auto r = save(c.channel, form("", "5"));
    EXPECT_EQ(r.contains(kDenied), !c.admitted);
    EXPECT_EQ(r.contains("SetChannelInfoForm"), c.admitted);
    // The whole && is the condition: "5" is expected only when the case is admitted and names
    // channel 1, otherwise "1024".
    EXPECT_EQ(channel(1, "UpFilesSize"), c.admitted && std::string(c.channel) == "1" ? "5" : "1024");
    // Puts the size back, so the next case starts from 1024 again.
    f.exec("UPDATE QW_Channel SET UpFilesSize = 1024 WHERE ChannelID = 1");
  }
  EXPECT_EQ(channel(4, "UpFilesSize"), "5");  // the super administrator saved the shop row
}

// Relies on channel 2 of the fresh site having status 1, the folder UpFiles/Picture/ and size
// 2048.
TEST_F(ChannelConfigPageTest, FormShowsTheRowUnderTheChannelsHeading) {
  loginSuper();
  auto r = show("2");
  EXPECT_TRUE(r.contains("<strong>图片中心设置</strong>"));
  EXPECT_TRUE(r.contains("name=\"ChannelStatus\" value=\"1\" checked>正常"));
  EXPECT_TRUE(r.contains("value=\"UpFiles/Picture/\""));
  EXPECT_TRUE(r.contains("value=\"2048\""));

  auto none = show("9");  // no such row: empty heading and fields
  EXPECT_TRUE(none.contains("<strong></strong>"));
  EXPECT_FALSE(none.contains("checked"));
}

// The list sent as gif|"jpg" must be stored as gif|jpg, the empty size as 0 and the empty folder
// as it is. ChannelName is not among the fields and must keep its value.
TEST_F(ChannelConfigPageTest, SaveStoresTheRowWithoutQuotesAndAnEmptySizeAsZero) {
  loginSuper();
  auto r = save("1", form("", ""));
  EXPECT_TRUE(r.contains("alert('模块配置信息修改成功！');parent.frames['FrameTop'].location.reload();"
                         "location.href='System_ChannelConfig.asp?ChannelID=1';"));
  EXPECT_EQ(channel(1, "ChannelStatus"), "0");
  EXPECT_EQ(channel(1, "UpFilesSize"), "0");
  EXPECT_EQ(channel(1, "UpFilesDir"), "");
  EXPECT_EQ(channel(1, "AllowUpPhotoType"), "gif|jpg");
  EXPECT_EQ(channel(1, "VerificCommentTF"), "0");
  EXPECT_EQ(channel(1, "ChannelName"), "文章中心");
}

// The action is compared with its case: a POST with "edit" only gets the form, and the size stays
// at 1024 instead of 7.
TEST_F(ChannelConfigPageTest, OtherActionsOnlyShowTheForm) {
  loginSuper();
  auto r = save("1", form("", "7"), "edit");
  EXPECT_FALSE(r.contains("成功"));
  EXPECT_EQ(channel(1, "UpFilesSize"), "1024");
}

// The fields of a save in an address's query (a GET) store nothing.
TEST_F(ChannelConfigPageTest, TheSavesFieldsInAnAddressStoreNothing) {
  loginSuper();
  Fields query = form("", "7");
  query.emplace_back("ChannelID", "1");
  query.emplace_back("Action", "Edit");
  // One list is changed too, so a save that ran would show in a text column as well as in the
  // size.
  for (auto& [name, value] : query)
    if (name == "AllowUpOtherType") value = "zip|html";
  auto r = run("QW_Common.System_ChannelConfig", {.path = "/admin/System/System_ChannelConfig.asp", .query = query});
  EXPECT_FALSE(r.contains("成功"));
  EXPECT_EQ(channel(1, "UpFilesSize"), "1024");
  EXPECT_EQ(channel(1, "AllowUpOtherType"), "rar|zip|txt|doc|xls|pdf");
}

// Two fields fail at once and the answer must name both. The folder itself is acceptable, so its
// absence on disk shows that the numbers are checked before anything is created.
TEST_F(ChannelConfigPageTest, BadNumbersStoreNothingAndNameTheFields) {
  loginSuper();
  Fields bad = form("NewDir/", "ten");
  bad[1] = {"UpFilesTF", ""};
  auto r = save("1", bad);
  EXPECT_TRUE(r.contains("允许上传的最大文件大小"));
  EXPECT_TRUE(r.contains("是否允许在此模块上传文件"));
  EXPECT_FALSE(r.contains("成功"));
  EXPECT_EQ(channel(1, "ChannelStatus"), "1");
  EXPECT_EQ(channel(1, "UpFilesSize"), "1024");
  EXPECT_FALSE(std::filesystem::exists(f.siteRoot() / "NewDir"));
}

// The numbers pass and the folder is empty, so what fails here is the missing row 9, for which
// save() gets null.
TEST_F(ChannelConfigPageTest, ChannelWithoutARowReportsTheFailure) {
  loginSuper();
  auto r = save("9", form("", "1"));
  EXPECT_TRUE(r.contains("模块配置信息修改失败！"));
  EXPECT_FALSE(r.contains("成功"));
}

// The directory is made under /cms/ together with its missing parents, while the row keeps the
// folder as typed, without InstallDir.
TEST_F(ChannelConfigPageTest, UploadFolderIsMadeBelowTheInstallationFolder) {
  loginSuper();
  f.exec("UPDATE QW_Config SET InstallDir = '/cms/'");
  auto r = save("1", form("UpFiles/New/Deep/", "10"));
  EXPECT_TRUE(r.contains("模块配置信息修改成功！"));
  EXPECT_TRUE(std::filesystem::is_directory(f.siteRoot() / "cms/UpFiles/New/Deep"));
  EXPECT_FALSE(std::filesystem::exists(f.siteRoot() / "UpFiles/New"));
  EXPECT_EQ(channel(1, "UpFilesDir"), "UpFiles/New/Deep/");
}

// Seen from /cms/, "../Outside/" would be Outside in the site root, which is where the disk check
// after the loop looks. The status stays 1 although the form sends 0, so no other field was stored
// either.
TEST_F(ChannelConfigPageTest, UploadFolderThatLeavesTheInstallationStoresNothing) {
  loginSuper();
  f.exec("UPDATE QW_Config SET InstallDir = '/cms/'");
  const std::string before = channel(1, "UpFilesDir");
  for (const char* folder : {"../Outside/", "UpFiles/../../Outside/", "..\\Outside", ".."}) {
    SCOPED_TRACE(folder);
    auto r = save("1", form(folder, "10"));
    EXPECT_TRUE(r.contains("文件上传目录必须在系统安装目录之下"));
    EXPECT_FALSE(r.contains("成功"));
    EXPECT_EQ(channel(1, "UpFilesDir"), before);
    EXPECT_EQ(channel(1, "ChannelStatus"), "1");
  }
  EXPECT_FALSE(std::filesystem::exists(f.siteRoot() / "Outside"));
  using common::System_ChannelConfig;
  for (const char* name : {"..", "../a", "a/../b", "a\\..\\b", "a/.."})
    EXPECT_TRUE(System_ChannelConfig::leavesInstallation(name)) << name;
  // Only a step that is exactly ".." counts: dots inside a name, three dots and a single dot all
  // pass.
  for (const char* name : {"", "UpFiles/", "a..b/", "...", ".hidden/", "a/./b"})
    EXPECT_FALSE(System_ChannelConfig::leavesInstallation(name)) << name;
}

// Covers a leading separator that is dropped, a missing final slash that is added, and an empty
// installation folder, which is taken as the root.
TEST_F(ChannelConfigPageTest, UploadSitePathJoinsTheInstallationFolder) {
  struct Case {
    const char* install;
    const char* folder;
    const char* path;
  } cases[] = {{"/", "UpFiles/A/", "/UpFiles/A/"},
               {"/cms/", "UpFiles/A/", "/cms/UpFiles/A/"},
               {"/cms/", "/UpFiles/A/", "/cms/UpFiles/A/"},
               {"/cms", "\\UpFiles\\A", "/cms/UpFiles\\A"},
               {"", "A/", "/A/"}};
  for (const auto& c : cases)
    EXPECT_EQ(common::System_ChannelConfig::uploadSitePath(c.install, c.folder), c.path) << c.install << c.folder;
}

}  // namespace
}  // namespace qw::test
