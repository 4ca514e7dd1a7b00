/*
 * Sends requests for the dialog frame page through the console test site and checks the HTML that
 * comes back. The requests go through wrap, which takes the member to run, so one helper reaches
 * both Execute and UserFrame. The cases follow the query fields into the iframe address and the
 * title, and check that a refused page name yields an alert and no iframe.
 */
#include "common/console/Frame.h"

#include <gtest/gtest.h>

#include "common/console/ConsoleTestSite.h"

using qw::common::Frame;

namespace {

bool has(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }

struct FrameTest : ::testing::Test {
  qw::common::testing::ConsoleTestSite site;
  std::string wrap(qw::test::Fields query, std::string_view member = "Execute") {
    auto r = site.run("QW_Common.Frame", {.path = "/admin/Dialog/Frame.asp", .query = std::move(query)}, member);
    EXPECT_FALSE(r.failed()) << r.outcome.errorDescription;
    return r.text;
  }
};

TEST_F(FrameTest, ShowsTheDialogWithTheOtherFieldsPassedOn) {
  // The page name and title fields drop out of src and the rest are encoded again: k=1 and k=2
  // join as "1, 2", hence k=1%2C+2. A lower-case "filename" still names the page but is passed on
  // as well.
  struct Case {
    qw::test::Fields query;
    const char* src;
    const char* title;
  } cases[] = {
      {{{"ChannelID", "1"}, {"PageTitle", "上传文件"}, {"FileName", "UpFileForm.asp"}, {"Path", "/a b/"}},
       "UpFileForm.asp?ChannelID=1&amp;Path=%2Fa+b%2F", "上传文件"},
      {{{"FileName", "SelectTemplate.asp"}, {"PageTitle", "导入模板"}}, "SelectTemplate.asp?", "导入模板"},
      {{{"FileName", "D.asp"}, {"k", "1"}, {"k", "2"}}, "D.asp?k=1%2C+2", ""},
      {{{"filename", "Dlg.asp"}}, "Dlg.asp?filename=Dlg%2Easp", ""},
      {{{"FileName", "Sub/Pick_2.ASP"}, {"PageTitle", "<script>"}}, "Sub/Pick_2.ASP?", "&lt;script&gt;"},
  };
  for (const auto& c : cases) {
    std::string t = wrap(c.query);
    EXPECT_TRUE(has(t, std::string("<iframe src=\"") + c.src + "\"")) << t;
    EXPECT_TRUE(has(t, std::string("<title>") + c.title + "</title>")) << t;
    EXPECT_TRUE(has(t, "-//W3C//DTD HTML 4.01 Transitional//EN"));
  }
}

TEST_F(FrameTest, RefusesMissingAndForeignPages) {
  const char* names[] = {"",        "http://evil.example/x.asp", "//evil.example/x.asp", "../Admin.asp", "/abs.asp",
                         "x.html",  "a//b.asp",                  "javascript:alert(1)",  "a.asp?x=1",    "a/.asp",
                         ".asp",    "a b.asp",                   "a\\b.asp",             "x.asp/"};
  for (const char* n : names) {
    EXPECT_FALSE(Frame::acceptablePage(n)) << n;
    std::string t = wrap({{"PageTitle", "T"}, {"FileName", n}});
    EXPECT_TRUE(has(t, "alert('文件不存在');window.close();")) << n;
    EXPECT_FALSE(has(t, "<iframe")) << n;
    EXPECT_TRUE(has(t, "<title>T</title>"));
  }
  // Here the field is absent altogether, unlike the empty name in the loop.
  EXPECT_TRUE(has(wrap({{"PageTitle", "T"}}), "alert('文件不存在')"));
}

TEST_F(FrameTest, UserDialogNamesItsPageByUrl) {
  std::string t = wrap({{"Url", "EditAdminPass.asp"}, {"PageTitle", "修改后台登录密码"}, {"AdminID", "管理员"}},
                       "UserFrame");
  // Each of the three characters becomes two percent-encoded GBK bytes, not three UTF-8 ones.
  EXPECT_TRUE(has(t, "<iframe src=\"EditAdminPass.asp?AdminID=%B9%DC%C0%ED%D4%B1\""));
  EXPECT_TRUE(has(wrap({{"Url", "http://x/y.asp"}}, "UserFrame"), "alert('文件不存在')"));
}

}  // namespace
