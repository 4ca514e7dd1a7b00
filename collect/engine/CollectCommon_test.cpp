/*
 * Calls the collector's service object by member name against a site fixture with real databases
 * and files. The tests check what a page can observe: return values, changes to variables passed
 * by reference, and text written to the page output. Several of them alter configuration or rows
 * halfway through, so the order of statements inside a test matters.
 */
#include "collect/engine/CollectCommon.h"

#include <gtest/gtest.h>

#include <fstream>

#include "collect/Pages.h"
#include "host/db/Connection.h"
#include "tests/support/SiteFixture.h"

using qw::Variant;

namespace {

bool has(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }

class CollectCommonTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { qw::test::SiteFixture::useLinked(qw::collect::kPageTable); }
  qw::test::SiteFixture f;
  // Members initialise in declaration order: the page is made from f and cc from the page, so
  // these three lines must keep their order.
  qw::test::SitePage page = f.page({.path = "/admin/Collect/x.asp"});
  qw::ObjectRef cc = page.create("QW_Collect.CollectCommon");
};

TEST_F(CollectCommonTest, ByReferenceArgumentsChangeTheCallersVariables) {
  // Named Variants are needed here: a temporary would take the write-back and be gone before it
  // could be checked.
  Variant text("<B>Hi</B>"), start("<B>"), end("</B>");
  EXPECT_EQ(cc->call("GetBody", text, start, end, false, false).text(), "Hi");
  EXPECT_EQ(start.text(), "<b>");
  EXPECT_EQ(end.text(), "</b>");
  Variant num("x");
  // "x" is no number, so the length becomes 2 and the text is cut into "ab", "bc" and a last "c",
  // without the space.
  EXPECT_EQ(cc->call("CreateKeyWord", "ab c", num).text(), "ab|bc|c");
  EXPECT_EQ(num.lng(), 2);
  Variant files, content("<img src=a.gif>"), save(true);
  // The configured picture folder has the name of an ordinary file, created on the next line, so
  // making the folder must fail.
  f.exec("UPDATE QW_Config SET BeyondPicDir = 'taken.txt/'");
  std::ofstream(f.siteRoot() / "taken.txt") << "x";
  cc->call("ReplaceSaveRemoteFile", files, content, "/", "news", save, "http://h.cn/n/1.htm");
  EXPECT_FALSE(save.boolean()) << "a folder that cannot be made turns saving off for the caller";
  // The relative address is still made absolute although saving was turned off.
  EXPECT_EQ(content.text(), "<img src=http://h.cn/n/a.gif>");
  EXPECT_EQ(files.text(), "http://h.cn/n/a.gif");
  EXPECT_TRUE(cc->call("IsObjInstalled", "Scripting.FileSystemObject").boolean());
  EXPECT_FALSE(cc->call("IsObjInstalled", "No.Such").boolean());
  EXPECT_TRUE(cc->call("CheckDir", "/").boolean());
  // Has to follow the successful CheckDir above, since it replaces the component name in the
  // configuration that CheckDir depends on.
  f.exec("UPDATE QW_Config SET FsoObjName = 'No.Such'");
  EXPECT_FALSE(cc->call("CheckDir", "/").boolean()) << "no file-system component: no folder, no failure";
}

TEST_F(CollectCommonTest, PicturesAreResolvedQuotedOrNotAndNonPicturesDropped) {
  // The src decides, not the alt: a tag whose src ends in .exe or .zip goes entirely, even with
  // alt=a.gif. A src ending in .gif or .PNG keeps its quoting, one without an extension comes back
  // in double quotes, and data images or tags with no src stay as they were.
  struct Case {
    const char* content;
    const char* expected;
  } cases[] = {
      {"<p><img src=x.exe>正文</p>", "<p>正文</p>"},
      {"<img src=\"../soft/x.exe\" alt=a.gif>甲<img src='y.zip'>", "甲"},
      {"<img src=pic/a.gif>", "<img src=http://h.cn/n/pic/a.gif>"},
      {"<img src='pic/b.PNG' border=0>", "<img src='http://h.cn/n/pic/b.PNG' border=0>"},
      {"<img width=9 src=/show?id=3>", "<img width=9 src=\"http://h.cn/show?id=3\">"},
      {"<IMG SRC = 'photo' alt=x>", "<IMG SRC = \"http://h.cn/n/photo\" alt=x>"},
      {"<img src=\"data:image/png;base64,AAAA\">", "<img src=\"data:image/png;base64,AAAA\">"},
      {"<img alt=x.exe>", "<img alt=x.exe>"},
  };
  for (const Case& c : cases) {
    // New variables for each case, because the call overwrites the list, the content and possibly
    // the flag.
    Variant files, content(c.content), save(false);
    cc->call("ReplaceSaveRemoteFile", files, content, "/", "news", save, "http://h.cn/n/1.htm");
    EXPECT_EQ(content.text(), c.expected) << c.content;
  }
}

TEST_F(CollectCommonTest, PickersNameAndOfferRowsEscaped) {
  // With no channel open to collection, only the two placeholder options remain.
  f.exec("UPDATE QW_Channel SET CollectTF = 0");
  EXPECT_EQ(cc->call("Collect_ShowChannel_Option", 1).text(),
            "<option value=\"0\" selected>---请选择系统模块---</option><option value=\"0\">-------</option>");
  f.exec("UPDATE QW_Channel SET CollectTF = 1 WHERE ChannelID IN (1, 3)");
  // The name holds a double quote and a closing script tag, the two things that could break out of
  // the generated array.
  f.exec("INSERT INTO QW_Class (ID, ChannelID, FolderName, TN, TJ) VALUES ('9', 3, '下载\"</script>', '0', 1)");
  EXPECT_EQ(cc->call("Collect_ShowChannel_Name", 99).text(), "无指定系统模块");
  EXPECT_EQ(cc->call("Collect_ShowClass_Name", 1, "9").text(), "无指定栏目") << "a folder of another channel";
  EXPECT_NE(cc->call("GetTemplate", 3, 0).text().find("下载内容页默认模板</option>"), std::string::npos);
  // Removing the channel's templates switches the same call from the default template to the
  // placeholder option.
  f.exec("DELETE FROM QW_Template WHERE ChannelID = 3");
  EXPECT_EQ(cc->call("GetTemplate", 3, 0).text(), "<option value=0>请先添加模板</option>");
  cc->call("GetClassList");
  const std::string script = page.output();
  EXPECT_TRUE(has(script, "ClassArr[1] =new Array(\"")) << script;
  EXPECT_TRUE(has(script, "ClassArr[3] =new Array(\""));
  // Only channels 1 and 3 were opened to collection, so no array may appear for 2.
  EXPECT_FALSE(has(script, "ClassArr[2]"));
  EXPECT_FALSE(has(script, "</script>\"")) << "a folder name cannot close the script";
  qw::db::Connection items;
  items.open(f.collectConnStr());
  items.execute("INSERT INTO QW_CollectItem (ItemName) VALUES ('甲'), ('<乙>')");
  // The picker takes its connection as an object inside a Variant, so a second one is opened
  // through the late-bound call.
  Variant conn(std::make_shared<qw::db::Connection>());
  qw::call(conn, "Open", f.collectConnStr());
  // The later item, 2, is listed first, item 1 is marked as selected, and the angle brackets in
  // the other name arrive escaped.
  EXPECT_EQ(cc->call("Collect_ShowItem_Option", 1, conn).text(),
            "<select Name=\"ItemID\" ID=\"ItemID\"><option value=\"\">请选择项目</option><option value=\"2\">&lt;乙&gt;"
            "</option><option value=\"1\" Selected>甲</option></select>");
  EXPECT_EQ(cc->call("Collect_ShowItem_Name", 7, conn).text(), "无指定项目");
}

TEST_F(CollectCommonTest, MessagePages) {
  cc->call("WriteCollectSuccedStart", "<br>正在采集");
  // The message is inserted as markup, so its line break tag appears unescaped; this page also has
  // no button.
  const std::string bare = page.output();
  EXPECT_TRUE(has(bare, "<tr><td height='100' valign='top' align='center'><br>正在采集</td></tr>"));
  EXPECT_FALSE(has(bare, "input type='button'"));
  // A second page gives a separate output, so the checks on the error page cannot match text
  // written by the first call.
  auto other = f.page({.path = "/admin/Collect/x.asp"});
  other.create("QW_Collect.CollectCommon")->call("WriteErrMsg", "");
  EXPECT_TRUE(has(other.output(), "<tr ><td height='80' valign='top'></td></tr>"));
  EXPECT_TRUE(has(other.output(), "oncontextmenu='return false'"));
}

}  // namespace
