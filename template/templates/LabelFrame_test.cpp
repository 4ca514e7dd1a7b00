/*
 * Checks the frame page's two outcomes: a frame with the expected address, or a closing script
 * without any frame.
 */
#include "template/templates/LabelFrame.h"

#include <gtest/gtest.h>

#include "template/templates/TemplateAreaPage.h"
#include "template/templates/LabelPageTest.h"

using qw::tmpl::test::has;

namespace {

// Adds nothing to the shared fixture; it gives these tests a suite name of their own.
struct LabelFrameTest : qw::tmpl::test::LabelPageTest {
};

TEST_F(LabelFrameTest, FramesATemplateAreaPageWithTheEditorsKeys) {
  auto r = get("LabelFrame", {{"Url", "LabelFolder.asp"}, {"LabelType", "1"}, {"PageTitle", "<新目录>"}});
  EXPECT_TRUE(has(r, "<title>&lt;新目录&gt;</title>"));
  EXPECT_TRUE(has(r, "src=\"LabelFolder.asp?FolderID=&amp;LabelType=1\"")) << r.text;
  // The keys are passed in reverse and with an extra one, to show that the page sets the order
  // itself and leaves "Other" out.
  auto all = get("LabelFrame", {{"JSID", "9"}, {"ChannelID", "2"}, {"LabelType", "0"}, {"LabelID", "a&b"},
                                     {"Action", "EditFolder"}, {"FolderID", "2020 1"}, {"Url", "Add_JS2.asp"},
                                     {"Other", "x"}});
  // In the address a blank becomes "+" and the "&" inside LabelID becomes "%26", while the
  // separators appear as "&amp;" because they stand in an HTML attribute.
  EXPECT_TRUE(has(all, "src=\"Add_JS2.asp?FolderID=2020+1&amp;Action=EditFolder&amp;LabelID=a%26b&amp;LabelType=0&amp;"
                       "ChannelID=2&amp;JSID=9\""))
      << all.text;
}

TEST_F(LabelFrameTest, AnyOtherAddressClosesTheWindow) {
  for (const char* url : {"javascript:alert(1)", "//evil.example/", "../../x.asp", "http://evil.example/x.asp",
                          "Sub/LabelFolder.asp", "x.asp\"onload=\"alert(1)", "LabelFolder.html", ".asp", ""}) {
    // The name test is called directly as well as through the page, so a failure shows which of
    // the two is at fault.
    EXPECT_FALSE(qw::tmpl::isTemplateAreaPage(url)) << url;
    auto r = get("LabelFrame", {{"Url", url}, {"PageTitle", "T"}});
    EXPECT_TRUE(has(r, "alert('文件不存在');window.close();")) << url;
    EXPECT_FALSE(has(r, "<iframe")) << url;
  }
}

}  // namespace
