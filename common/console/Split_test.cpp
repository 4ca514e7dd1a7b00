/*
 * Checks the toolbar page mostly by running it whole and searching the HTML it returns. The
 * fixture logs an administrator in before each of its tests, and its helpers return either the
 * full page or just the breadcrumb cell. The breadcrumb encoder is also tested directly, without a
 * site, because it is static. Tests that need folders insert their own rows first, and the last
 * one calls the lookup members by name without rendering the page.
 */
#include "common/console/Split.h"

#include <gtest/gtest.h>

#include "common/console/ConsoleTestSite.h"

using qw::common::Split;
using qw::test::PageRequest;

namespace {

// A test that needs a visitor has to undo the login made in SetUp, as the refusal test does.
struct SplitTest : ::testing::Test {
  qw::common::testing::ConsoleTestSite site;
  void SetUp() override { site.login("admin", "1"); }

  // Uses EXPECT because a fatal ASSERT cannot be used in a function that returns a value. After a
  // failure the caller still gets whatever text was produced.
  std::string page(qw::test::Fields query) {
    auto r = site.run("QW_Common.Split", {.path = "/admin/Split.asp", .query = std::move(query)});
    EXPECT_FALSE(r.failed()) << r.outcome.errorDescription;
    return r.text;
  }
  // The breadcrumb cell's content after the colon.
  std::string crumb(qw::test::Fields query) {
    std::string t = page(std::move(query));
    // Looks for the full-width colon. The label "操作导航:" before it ends in an ASCII colon and so
    // does not match.
    size_t start = t.find("：");
    size_t end = t.find("</td>", start);
    // A readable marker, so that a changed page layout shows up as a failed comparison instead of
    // an out-of-range substr().
    if (start == std::string::npos || end == std::string::npos) return "<no breadcrumb>";
    // size() counts bytes, which skips the multi-byte colon whole.
    start += std::string("：").size();
    return t.substr(start, end - start);
  }
};

bool has(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }

// Each case sends one symbol and lists text the page must and must not contain. " viewFOLDER "
// proves that case and outer blanks do not matter.
TEST_F(SplitTest, ModesSetCaptionsAndClickStatements) {
  // The prefix that clickStatements() puts before each action aimed at the main frame.
  const std::string main = "window.parent.frames['MainFrame'].";
  struct Case {
    const char* symbol;
    std::vector<std::string> present;
    // ".value=" can serve as proof that no caption was set: the buttons' own value attributes
    // follow a blank, not a dot.
    std::vector<std::string> absent;
  } cases[] = {
      {" viewFOLDER ",
       {"getElementById('Button1').value='添加文章';", "function ClickButton1(){" + main + "CreateNews('Article/');}",
        "function ClickButton3(){" + main + "Delete('Article/');}"},
       {".disabled=true"}},
      // A symbol without a mode: every button off, none doing nothing while it looks alive.
      {"",
       {"function ClickButton1(){}", "function ClickButton2(){}", "function ClickButton3(){}",
        "getElementById('Button1').disabled=true;", "getElementById('Button3').disabled=true;"},
       {".value="}},
      {"TemplateList", {"function ClickButton1(){}", "getElementById('Button2').disabled=true;"}, {".value="}},
      {"Disabled",
       {"getElementById('Button1').disabled=true;", "getElementById('Button2').disabled=true;",
        "getElementById('Button3').disabled=true;", "getElementById('Button3').style.display='none';",
        "function ClickButton1(){}"},
       {".value="}},
      {"AddArticle",
       {"getElementById('Button1').value='保存文章';",
        "function ClickButton2(){" + main +
            "location.href='Article/Article_Main.asp?ID=0';location.href='Split.asp?ButtonSymBol=ViewFolder&FolderID=0';}",
        "getElementById('Button3').disabled=true;"},
       {}},
      {"jsadd",
       {"function ClickButton2(){" + main + "location.href='javascript:history.back()';history.back(-1);}",
        "function ClickButton1(){" + main + "frames['JSFrame'].CheckForm();}"},
       {}},
      {"FunctionLabel", {"getElementById('Button1').value='新建标签';", main + "AddLabel('Template/');"}, {}},
      {"DownServerEdit", {"getElementById('Button1').value='确定修改';", main + "CheckForm();"}, {}},
      {"Template", {main + "frames['TemplateListFrame'].TemplateControl('Template/',2);"}, {}},
  };
  for (const auto& c : cases) {
    std::string t = page({{"ButtonSymbol", c.symbol}});
    for (const auto& p : c.present) EXPECT_TRUE(has(t, p)) << c.symbol << " lacks " << p;
    for (const auto& a : c.absent) EXPECT_FALSE(has(t, a)) << c.symbol << " has " << a;
    // Holds in every mode, since the caption is changed by script and not in the written HTML. The
    // double quotes tell it from the script's single-quoted assignment.
    EXPECT_TRUE(has(t, "value=\"添加文章\"")) << "the first button is written with its default caption";
  }
}

// The blank must become "+" and "&" must become "%26", or the id would split into two parameters.
// Both addresses are checked, the main frame's and the toolbar's own.
TEST_F(SplitTest, CancelCarriesTheFolderEncoded) {
  std::string t = page({{"ButtonSymbol", "AddPicture"}, {"FolderID", "x y&z"}});
  EXPECT_TRUE(has(t, "'Picture/Picture_Main.asp?ID=x+y%26z'"));
  EXPECT_TRUE(has(t, "'Split.asp?ButtonSymBol=ViewPictureFolder&FolderID=x+y%26z'"));
}

// Near misses matter most here: the red tag with an added attribute has to come out as text, while
// a mere difference in case is accepted and normalised.
TEST(SplitBreadcrumb, KeepsOnlyTheRedHighlight) {
  struct Case {
    const char* raw;
    const char* html;
  } cases[] = {
      {"文章管理 >> <font color=red>浏览频道</font>", "文章管理 &gt;&gt; <font color=red>浏览频道</font>"},
      {"<Font Color=Red>x</FONT>", "<font color=red>x</font>"},
      {"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;"},
      {"<font color=red onmouseover=alert(1)>x", "&lt;font color=red onmouseover=alert(1)&gt;x"},
      {"<img src=x onerror=alert(1)>", "&lt;img src=x onerror=alert(1)&gt;"},
      {"a\"b'c&d", "a&quot;b&#39;c&amp;d"},
      {"", ""},
  };
  for (const auto& c : cases) {
    std::string got = Split::breadcrumbHtml(c.raw);
    // The exact references for quotes are left open: this row only requires that no raw quote
    // remains and that "&" is encoded. Its html value is not compared.
    if (std::string(c.raw) == "a\"b'c&d") {
      EXPECT_EQ(got.find_first_of("\"'"), std::string::npos) << got;
      EXPECT_TRUE(has(got, "&amp;d")) << got;
    } else {
      EXPECT_EQ(got, c.html) << c.raw;
    }
  }
}

TEST_F(SplitTest, BreadcrumbFromFoldersAndLabelFolders) {
  site.f.exec("INSERT INTO QW_Class (ID, FolderName, TS, TN, TJ) VALUES ('b', 'B', 'b,', '0', 1)");
  // The markup in the name shows that folder names from the database are encoded too.
  site.f.exec("INSERT INTO QW_Class (ID, FolderName, TS, TN, TJ) VALUES ('a', '<i>A', 'b,a,', 'b', 2)");
  site.f.exec("INSERT INTO QW_LabelFolder (ID, FolderName, TS, FolderType) VALUES ('lb', 'LB', 'lb,', 1)");
  site.f.exec("INSERT INTO QW_LabelFolder (ID, FolderName, TS, FolderType) VALUES ('la', 'LA', 'lb,la,', 1)");
  site.f.exec("INSERT INTO QW_LabelFolder (ID, FolderName, TS, FolderType) VALUES ('l1', 'AAAAAAAAAA', 'l1,', 1)");
  // Two ten-letter names push the path past 30 characters, which the "l2" case needs to show the
  // cut.
  site.f.exec("INSERT INTO QW_LabelFolder (ID, FolderName, TS, FolderType) VALUES ('l2', 'BBBBBBBBBB', 'l1,l2,', 1)");
  // Type 7 has no section title, so the channel path before it survives.
  site.f.exec("INSERT INTO QW_LabelFolder (ID, FolderName, TS, FolderType) VALUES ('o', 'O', 'o,', 7)");
  struct Case {
    qw::test::Fields query;
    // The cell as written, hence "&gt;&gt;" for each separator. The long OpStr stays uncut because
    // its label folder does not exist.
    const char* shown;
  } cases[] = {
      {{{"FolderID", "a"}}, "B &gt;&gt; &lt;i&gt;A"},
      {{{"FolderID", "a"}, {"OpStr", "X"}}, "B &gt;&gt; &lt;i&gt;A &gt;&gt; <font color=red>X</font>"},
      {{{"FolderID", "missing"}, {"OpStr", "X"}}, " &gt;&gt; <font color=red>X</font>"},
      {{{"LabelFolderID", "la"}, {"OpStr", "X"}}, "标签管理 &gt;&gt; 自由标签 &gt;&gt; LB &gt;&gt; LA"},
      {{{"LabelFolderID", "l2"}}, "标签 &gt;&gt; AAAAAAAAAA &gt;&gt; BBBBBBBBBB"},
      {{{"LabelFolderID", "nothing"}, {"OpStr", "just this text, longer than thirty characters"}},
       "just this text, longer than thirty characters"},
      {{{"FolderID", "b"}, {"LabelFolderID", "o"}}, "B &gt;&gt; O"},
      {{{"OpStr", " <font color=red>系统管理中心</font>"}}, " <font color=red>系统管理中心</font>"},
  };
  // The message names the value of the first parameter to identify the case.
  for (const auto& c : cases) EXPECT_EQ(crumb(c.query), c.shown) << c.query.front().second;
}

TEST_F(SplitTest, RunsNoQueryWithoutFolderIds) {
  // Removed after the login, so that a lookup would have no connection string to work with. The
  // empty FolderID must count as "0" for the page to succeed.
  site.f.application().values().remove("ConnStr");
  std::string t = page({{"ButtonSymbol", "ViewFolder"}, {"OpStr", "<font color=red>x</font>"}, {"FolderID", ""}});
  EXPECT_TRUE(has(t, "id=\"daohang\""));
  EXPECT_TRUE(has(t, "<font color=red>x</font>"));
}

TEST_F(SplitTest, RefusesWithoutALoggedInAdministrator) {
  // Replaces the administrator logged in by SetUp.
  site.login("", "");
  std::string t = page({{"ButtonSymbol", "ViewFolder"}, {"OpStr", "<script>x</script>"}});
  EXPECT_TRUE(has(t, "你没有此项操作的权限"));
  // Covers the script as well, since "ClickButton1" contains the same text.
  EXPECT_FALSE(has(t, "Button1"));
  EXPECT_FALSE(has(t, "<script>x"));
  EXPECT_FALSE(has(t, "alert(")) << "the frame reloads during log-out: no dialog";
}

TEST_F(SplitTest, LookupMembersAnswerLateBound) {
  // These rows leave out the columns the three members do not read, such as FolderType.
  site.f.exec("INSERT INTO QW_Class (ID, FolderName, TS) VALUES ('b', 'B', 'b,')");
  site.f.exec("INSERT INTO QW_Class (ID, FolderName, TS) VALUES ('a', 'A', 'b,a,')");
  site.f.exec("INSERT INTO QW_LabelFolder (ID, FolderName, TS) VALUES ('l', 'L', 'l,')");
  auto page = site.f.page();
  qw::ObjectRef split = page.create("QW_Common.Split");
  qw::Variant id = "a";
  // The separator comes back as plain ">>": encoding happens only in render().
  EXPECT_EQ(split->call("GetFolderName", id).str(), "B >> A");
  EXPECT_EQ(split->call("GetSubFolderName", id).str(), "A");
  EXPECT_EQ(split->call("GetLabelFolderName", "l").str(), "L");
  // An unknown id is answered with an empty string, not an error.
  EXPECT_EQ(split->call("GetFolderName", "none").str(), "");
}

}  // namespace
