/*
 * Drives the saver through the site harness and checks what a post leaves behind: the answer's
 * text, the QW_JSFile row and the file under JSFiles. form() gives a valid free word snippet, and
 * a test names just the fields it changes, so a refusal can be traced to that change. SetUp()
 * signs in a user with SuperTF 1, who needs no PowerList, and the last test swaps that for a
 * limited user.
 */
#include "website/snippets/AddJSSave.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "host/core/DateFunctions.h"
#include "host/text/CodePage.h"
#include "tests/support/SiteFixture.h"
#include "website/Pages.h"

using qw::Variant;
using qw::test::Fields;
using qw::test::SiteFixture;
namespace fs = std::filesystem;

namespace {

constexpr const char* kRefused = "你没有此项操作的权限";
const std::string kWord = "GetWordJS,A,1,,5,20,20,50,0,,0,,,,left,,,,";  // 18 values

class AddJSSaveTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { SiteFixture::useLinked(qw::site::kPageTable); }
  void SetUp() override {
    f.session().set("Name", Variant("admin"));
    f.session().set("SuperTF", Variant("1"));
    // One folder per type: 2 for system snippets, 3 for free ones. The form's default ParentID is
    // the free one; the other serves as a folder that exists but has the wrong type.
    f.exec("INSERT INTO QW_LabelFolder (ID, FolderName, ParentID, FolderType, TS) VALUES "
           "('2024000000000003', '系统', '0', 2, '2024000000000003,'), ('2024000000000004', '自由', '0', 3, '2024000000000004,')");
  }
  // The word snippet form as the wizard posts it, with `changes` applied.
  static Fields form(const Fields& changes = {}) {
    Fields out = {{"JSConfig", kWord}, {"JSType", "1"},        {"Action", "Add"},
                  {"Page", "2"},       {"JSID", ""},           {"FileUrl", "AddWordJS.asp"},
                  {"JSName", "公告条"}, {"JSFileName", "gg.js"}, {"ParentID", "2024000000000004"},
                  {"Descript", "首页"}, {"KeyWord", ""}};
    // A change replaces the default of the same name, and a name the form lacks is appended, so no
    // field is posted twice.
    for (const auto& [name, value] : changes) {
      bool found = false;
      for (auto& field : out)
        if (field.first == name) field.second = value, found = true;
      if (!found) out.emplace_back(name, value);
    }
    return out;
  }
  qw::test::PageResult post(const Fields& fields) {
    auto r = f.harness().run("QW_Site.AddJSSave", {.method = "POST", .path = "/admin/Template/JS/AddJSSave.asp",
                                                   .form = fields});
    // A refusal is an ordinary answer and does not count as a failed run, so the tests must look
    // for the alert text to tell it from success.
    EXPECT_FALSE(r.failed()) << r.outcome.errorDescription;
    return r;
  }
  // Without a condition the value comes from whichever row the query gives first, so use that form
  // while the table has one row.
  std::string column(const std::string& column, const std::string& where = "1 = 1") {
    return f.scalar("SELECT " + column + " FROM QW_JSFile WHERE " + where).text();
  }
  long rows() { return f.scalar("SELECT COUNT(*) FROM QW_JSFile").lng(); }
  // The snippet file's text (code page 936 on disk).
  std::string file(const std::string& name) {
    // A missing file reads as an empty string, which equals none of the contents expected below.
    std::ifstream in(f.siteRoot() / "JSFiles" / name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return qw::text::fromCp936(s.str());
  }
  SiteFixture f;
};

TEST_F(AddJSSaveTest, AddStoresTheRowAndWritesTheFileAtOnce) {
  auto r = post(form());
  EXPECT_TRUE(r.contains("添加JS成功,继续添加吗?")) << r.text;
  // The & shows as \x26 because the address is script-escaped inside its literal, after its values
  // were URL-encoded.
  EXPECT_TRUE(r.contains("location.href='AddWordJS.asp?FolderID=2024000000000004\\x26Page=2'")) << r.text;
  EXPECT_TRUE(r.contains("JS_Main.asp?JSType=1\\x26FolderID=2024000000000004\\x26Page=2")) << r.text;
  ASSERT_EQ(rows(), 1);
  const std::string jsid = column("JSID");
  // Four digits of the year and 12 more.
  EXPECT_EQ(jsid.size(), 16u);
  EXPECT_EQ(jsid.substr(0, 4), qw::Year(qw::Now()).str());
  EXPECT_EQ(column("JSName"), "{JS_公告条}");
  EXPECT_EQ(column("JSFileName"), "gg.js");
  EXPECT_EQ(column("JSType"), "1");
  EXPECT_EQ(column("JSConfig"), kWord);
  EXPECT_EQ(column("FolderID"), "2024000000000004");
  EXPECT_EQ(column("Description"), "首页");
  EXPECT_EQ(column("OrderID"), "1");
  EXPECT_FALSE(column("AddDate").empty());
  EXPECT_EQ(file("gg.js"), "document.write('');") << "a word list is rendered by the page generator";

  // The posted line break is gone from the file and the closing tag's slash gets a backslash, so
  // the text can stand in one script string. The empty ParentID is stored as the root "0".
  post(form({{"JSConfig", "GetExtJS,<b>今日\r\n公告</b>"}, {"FileUrl", "AddExtJS.asp"}, {"JSName", "页脚"},
             {"JSFileName", "foot.js"}, {"ParentID", ""}}));
  EXPECT_EQ(column("FolderID", "JSName = '{JS_页脚}'"), "0");
  EXPECT_EQ(file("foot.js"), "document.write('<b>今日公告<\\/b>');");
}

TEST_F(AddJSSaveTest, BadInputIsRefusedClearlyAndNothingIsStored) {
  // The first change of a case names it in a failure message. A value with a comma splits in two,
  // so that definition arrives with 19 values where 18 are due.
  struct Case {
    Fields changes;
    const char* message;
  } cases[] = {
      {{{"FileUrl", "');alert(1);//"}}, "参数传递出错!"},
      {{{"FileUrl", "javascript:alert(1)"}}, "参数传递出错!"},
      {{{"FileUrl", "http://evil.example/x.asp"}}, "参数传递出错!"},
      {{{"Action", "Delete"}}, "参数传递出错!"},
      {{{"JSConfig", kWord.substr(0, kWord.size() - 1)}}, "JS参数个数不正确"},  // 17 values
      {{{"JSConfig", "GetWordJS,A,1,,5,20,20,50,0,a,b,0,,,,left,,,,"}}, "JS参数个数不正确"},  // a value with a comma
      {{{"JSConfig", "GetArticleList,1,2"}, {"JSType", "0"}, {"ParentID", "0"}}, "JS参数个数不正确"},
      {{{"JSConfig", kWord}, {"JSType", "0"}, {"ParentID", "0"}}, "JS参数不正确!"},
      {{{"JSConfig", "GetPicJS,x"}}, "JS参数不正确!"},
      {{{"JSConfig", "GetExtJS, "}}, "请输入JS内容!"},
      {{{"JSName", " "}}, "请输入JS名称!"},
      {{{"JSFileName", ""}}, "请输入JS文件名"},
      {{{"JSFileName", "../x.js"}}, "JS文件名必须以.js结尾"},
      {{{"JSFileName", "sub/x.js"}}, "JS文件名必须以.js结尾"},
      {{{"JSFileName", "x.txt"}}, "JS文件名必须以.js结尾"},
      {{{"ParentID", "2024000000000003"}}, "所选的存放目录不存在!"},  // a folder of system snippets
      {{{"ParentID", "2024000000000099"}}, "所选的存放目录不存在!"},
  };
  for (const auto& c : cases) {
    auto r = post(form(c.changes));
    EXPECT_TRUE(r.contains(c.message)) << c.changes.front().first << "=" << c.changes.front().second << "\n" << r.text;
    EXPECT_TRUE(r.contains("history.back(-1)")) << r.text;
    // The table starts empty and must stay so through the loop, so a stray row shows up at the
    // case that stored it.
    EXPECT_EQ(rows(), 0) << c.changes.front().second;
  }
  // Seen from JSFiles, "../x.js" would land in the site root.
  EXPECT_FALSE(fs::exists(f.siteRoot() / "x.js"));
}

TEST_F(AddJSSaveTest, NamesAndFileNamesAreUniqueAndEditKeepsTheFileName) {
  post(form());
  const std::string jsid = column("JSID");
  EXPECT_TRUE(post(form({{"JSFileName", "other.js"}})).contains("JS名称已存在!"));
  // GG.JS against the stored gg.js: file names that differ in case alone count as the same.
  EXPECT_TRUE(post(form({{"JSName", "别的"}, {"JSFileName", "GG.JS"}})).contains("JS文件名已存在!"));
  EXPECT_EQ(rows(), 1);

  post(form({{"JSName", "别的"}, {"JSFileName", "b.js"}}));
  // The name 别的 now belongs to the second snippet, so the first can't take it. Its own name,
  // posted next, passes because its JSID is left out of the search.
  EXPECT_TRUE(post(form({{"Action", "Edit"}, {"JSID", jsid}, {"JSName", "别的"}})).contains("JS名称已存在!"));
  auto r = post(form({{"Action", "Edit"}, {"JSID", jsid}, {"JSName", "公告条"}, {"JSFileName", "moved.js"},
                      {"JSConfig", "GetWordJS,B,1,,5,20,20,50,0,,0,,,,left,,,,"}, {"ParentID", "0"},
                      {"Descript", "改"}}));
  EXPECT_TRUE(r.contains("修改JS成功!")) << r.text;
  // Two rows are stored by now, so the checks must name the edited one.
  const std::string where = "JSID = '" + jsid + "'";
  // The edit posted moved.js, which is not read for a stored snippet.
  EXPECT_EQ(column("JSFileName", where), "gg.js");
  EXPECT_EQ(column("FolderID", where), "0");
  EXPECT_EQ(column("Description", where), "改");
  EXPECT_EQ(column("JSConfig", where).substr(0, 11), "GetWordJS,B");
  EXPECT_FALSE(fs::exists(f.siteRoot() / "JSFiles" / "moved.js"));
}

TEST_F(AddJSSaveTest, RightOfThePostedTypeAndEditsOnlyOfThatType) {
  post(form());
  const std::string jsid = column("JSID");
  // From here the user holds just the right for system snippets, while the stored snippet is a
  // free one.
  f.session().set("Name", Variant("editor"));
  f.session().set("SuperTF", Variant("0"));
  f.session().set("PowerList", Variant("QWTemplatePower,QWTL10003"));
  EXPECT_TRUE(post(form({{"JSName", "二"}, {"JSFileName", "2.js"}})).contains(kRefused));
  // Right, definition and folder are all valid for type 0, so the request gets as far as comparing
  // the stored type, which is 1.
  auto r = post(form({{"JSType", "0"}, {"Action", "Edit"}, {"JSID", jsid}, {"ParentID", "0"},
                      {"JSConfig", "GetStripArticle,0,true,1,,1,20,30,0,,,"}, {"FileUrl", "AddStripArticleJS.asp"}}));
  EXPECT_TRUE(r.contains("参数传递出错!")) << "a free snippet edited as a system one";
  EXPECT_EQ(column("JSType"), "1");
  // Type 2 is refused as an unknown type, before a right is looked up for it.
  EXPECT_TRUE(post(form({{"JSType", "2"}})).contains(kRefused));
  EXPECT_EQ(rows(), 1);
}

}  // namespace
