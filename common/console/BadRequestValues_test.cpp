// Request values that are not what a page needs: a value that is not the
// number a page reads answers 400 "参数错误" with the request id (the log
// keeps the detail), and the template picker answers a folder it cannot
// list with its own empty list. The requests an attacker sent, as a table.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/console/AdminPagesTest.h"

namespace qw::common::test {
namespace {

// One row of the parameter table: the page to run and the request that holds the unusable value.
struct BadValue {
  const char* progId;
  PageRequest request;
};

// GoogleTest finds this overload by its name and prints a failing parameter with it, so the report
// shows the page, the method and the fields instead of raw bytes. Query fields are marked with
// "?", form fields are not.
void PrintTo(const BadValue& c, std::ostream* os) {
  *os << c.progId << " " << c.request.method;
  for (const auto& [k, v] : c.request.query) *os << " ?" << k << "=" << v;
  for (const auto& [k, v] : c.request.form) *os << " " << k << "=" << v;
}

// Gives the requests real data to act on, so that a 400 comes from the bad value and not from a
// missing administrator, template or folder.
struct BadRequestValuesTest : AdminPagesTest {
  // Members are initialized in the order of declaration: the group must come before "mid", which
  // is added to it, and both exist before the constructor body logs in.
  long group = addGroup("编辑组", "QWUserAdminPower");
  long mid = addAdmin("mid", group);

  BadRequestValuesTest() {
    loginSuper();
    // One default template for each of the channels 1 to 3.
    for (int channel : {1, 2, 3})
      f.exec("INSERT INTO QW_Template (TemplateName, TemplateType, ChannelID, IsDefault) VALUES ('t', 1, ?, 1)",
             {Variant(channel)});
    // The folder "F1" that the Article_FolderEdit row of the table edits.
    f.exec("INSERT INTO QW_Class (ID, Folder, FolderName, TN, TJ, TS, ChannelID, DelTF, OrderID, TopFlag) "
           "VALUES ('F1', 'news', '新闻', '0', 1, 'F1,', 1, 0, 0, 1)");
  }
};

// A folder form in which only ArticleFsoType varies. With "x" passed in, that field is the one
// value that is not a number where a number is read.
Fields folderForm(const char* fsoType) {
  return {{"FolderID", "0"},          {"FolderName", "新目录"},      {"FolderEName", "fresh"},
          {"TopFlag", "1"},           {"FolderTemplateID", "1"},     {"FolderFsoIndex", "index.htm"},
          {"ArticleTemplateID", "1"}, {"ArticleFnameType", ".html"}, {"ArticleFsoType", fsoType},
          {"FolderDomain", ""},       {"FolderOrder", "0"}};
}

struct NotANumberTest : BadRequestValuesTest, ::testing::WithParamInterface<BadValue> {};

// Checks what the visitor sees and that nothing was deleted. The same expectations hold for every
// row, so a new case needs only a table entry.
TEST_P(NotANumberTest, AnswersBadRequestWithTheRequestId) {
  const BadValue& c = GetParam();
  PageResult r = f.harness().run(c.progId, c.request);
  EXPECT_EQ(r.status, 400) << r.text;
  EXPECT_TRUE(r.contains("参数错误")) << r.text;
  // Must stop the test here: an empty id would be found in any text, and the next check would pass
  // without proving anything.
  ASSERT_FALSE(r.outcome.requestId.empty());
  EXPECT_TRUE(r.contains(r.outcome.requestId));
  EXPECT_FALSE(r.contains(r.outcome.errorDescription)) << "the detail stays in the log";
  // The base fixture's "mid" plus the super administrator make two. This matters most for the
  // Admin_Del rows, where a value such as "1 or 1=1" must not reach the statement as a condition.
  EXPECT_EQ(count("QW_Admin"), 2);  // the super administrator and mid: nothing deleted
}

const std::string kFolderEdit = "/admin/Article/Article_FolderEdit.asp";

// The values cover different ways of not being a number: plain letters, digits followed by more
// text ("2x", "1;DROP"), and digits only but too large, as 99999999999 exceeds the 32-bit maximum
// of 2147483647.
INSTANTIATE_TEST_SUITE_P(
    Requests, NotANumberTest,
    ::testing::Values(
        BadValue{"QW_Common.User_AdminMain", {.query = {{"GroupID", "x"}}}},
        BadValue{"QW_Common.Admin_Del", {.query = {{"AdminID", "1 or 1=1"}}}},
        BadValue{"QW_Common.Admin_Del", {.query = {{"AdminID", "99999999999"}}}},
        BadValue{"QW_Common.SetAdminPass", {.query = {{"AdminID", "x"}}}},
        BadValue{"QW_Common.SetAdminPass", {.method = "POST", .form = {{"AdminID", "1;DROP"}}}},
        BadValue{"QW_Common.AdminGroupPower",
                 {.method = "POST", .query = {{"GroupID", "2"}}, .form = {{"Action", "SetOK"}, {"ArticlePower", "x"}}}},
        BadValue{"QW_Common.AdminGroupPower",
                 {.method = "POST", .query = {{"GroupID", "2"}}, .form = {{"Action", "SetOK"}, {"DownLoadPower", "2x"}}}},
        BadValue{"QW_Site.Article_CreateFolderSave",
                 {.method = "POST", .path = "/admin/Article/Article_CreateFolderSave.asp", .form = folderForm("x")}},
        BadValue{"QW_Article.Article_FolderEdit",
                 {.method = "POST",
                  .path = kFolderEdit,
                  .query = {{"Action", "Edit"}, {"FolderID", "F1"}},
                  .form = {{"FolderName", "新闻"}, {"FolderOrder", "0"}, {"ArticleTemplateID", "1"},
                           {"ArticleFsoType", "x"}}}}));

// The template picker, with the template folder "/tpl".
struct TemplatePickerValuesTest : BadRequestValuesTest {
  // Runs after the base constructor, so the session is already logged in. The folder gets one file
  // and one subfolder on disk, which gives the picker something to list and the cases below a real
  // file to name as if it were a folder.
  TemplatePickerValuesTest() {
    f.exec("UPDATE QW_Config SET InstallDir = '/', TemplateDir = 'tpl/'");
    std::filesystem::create_directories(f.siteRoot() / "tpl" / "sub");
    std::ofstream(f.siteRoot() / "tpl" / "Index.html") << "x";
  }
  // Runs the listing page for one CurrPath; an empty string stands for a request that names no
  // folder.
  PageResult list(const std::string& currPath) {
    return f.harness().run("QW_Common.FolderList",
                           {.path = "/admin/Dialog/FolderList.asp", .query = {{"CurrPath", currPath}}});
  }
};

// Each case sets the saved template folder and asks for a path. The path shown is the requested
// one when it lies under the template folder, and the template folder itself otherwise: "/etc"
// with "/../../etc/" saved is answered with "/../../etc".
TEST_F(TemplatePickerValuesTest, AFolderItCannotListGivesAnEmptyList) {
  // Shows first that a good folder does produce entries; without this the checks for missing
  // entries could pass on a page that never lists anything.
  ASSERT_TRUE(list("/tpl").contains("File=\"Index.html\""));  // what a list holds
  struct Case {
    const char* templateDir;
    const char* currPath;
    const char* shown;
  } cases[] = {
      {"tpl/", "/tpl/Index.html", "/tpl/Index.html"},  // a file
      {"tpl/", "/tpl/gone", "/tpl/gone"},              // a folder that is not there
      {"tpl/", "/tpl/sub/gone/deeper", "/tpl/sub/gone/deeper"},
      {"gone/", "", "/gone"},                          // the template folder itself is missing
      {"../outside/", "", "/../outside"},              // a saved TemplateDir outside the site
      {"/../../etc/", "/etc", "/../../etc"},
  };
  for (const auto& c : cases) {
    // Set anew for each case, since the cases share one site and the previous value would
    // otherwise remain.
    f.exec("UPDATE QW_Config SET TemplateDir = ?", {c.templateDir});
    auto r = list(c.currPath);
    EXPECT_EQ(r.status, 200) << c.templateDir << " " << c.currPath << "\n" << r.text;
    EXPECT_FALSE(r.contains("<tr title=")) << c.currPath;  // no entry
    EXPECT_TRUE(r.contains(std::string("var CurrPath='") + c.shown + "';")) << c.currPath << "\n" << r.text;
    // The surrounding dialog receives the same path and must also open normally, not fail because
    // its folder cannot be listed.
    auto dialog = f.harness().run("QW_Common.SelectTemplate",
                                  {.path = "/admin/Dialog/SelectTemplate.asp", .query = {{"CurrPath", c.currPath}}});
    EXPECT_EQ(dialog.status, 200) << c.templateDir << " " << c.currPath << "\n" << dialog.text;
  }
}

}  // namespace
}  // namespace qw::common::test
