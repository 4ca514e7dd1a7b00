/*
 * Opens the date dialog through the test harness, first as a visitor and then as a logged-in
 * administrator, and checks the HTML and script variables that come back. The browser script
 * itself is not run.
 */
#include <gtest/gtest.h>

#include <string>

#include "host/core/DateFunctions.h"
#include "tests/support/SiteFixture.h"
#include "website/Pages.h"

using qw::Variant;
using qw::test::PageResult;
using qw::test::SiteFixture;

namespace {

class DateDialogTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { SiteFixture::useLinked(qw::site::kPageTable); }
  PageResult open(qw::test::Fields query = {}) {
    return f.harness().run("QW_Site.DateDialog", {.path = "/admin/Dialog/DateDialog.asp", .query = std::move(query)});
  }
  SiteFixture f;
};

TEST_F(DateDialogTest, AVisitorGetsTheRefusal) {
  PageResult r = open();
  EXPECT_TRUE(r.contains("你没有此项操作的权限"));
  // The refusal must replace the dialog, so not even the year select may appear.
  EXPECT_FALSE(r.contains("DateYear"));
}

TEST_F(DateDialogTest, TheSelectsStandAtTodayAndShowNowAddsTheTime) {
  f.session().set("Name", Variant("admin"));
  const Variant now = qw::Now();
  PageResult plain = open();
  // The expected text stops after the day: the time that follows may have moved on since now was
  // read.
  EXPECT_TRUE(plain.contains("var DateToday = {y: " + std::to_string(qw::Year(now).lng()) + ", m: " +
                             std::to_string(qw::Month(now).lng()) + ", d: " + std::to_string(qw::Day(now).lng())))
      << plain.text;
  EXPECT_TRUE(plain.contains("var DateShowNow = false;"));
  EXPECT_TRUE(plain.contains("value=\"确定\""));
  EXPECT_TRUE(plain.contains("value=\"取消\""));
  EXPECT_TRUE(plain.contains("src=\"../JS/Public.js\""));
  EXPECT_TRUE(open({{"shownow", "true"}}).contains("var DateShowNow = true;"));
  // Any value other than "true" picks the plain form, and markup in it does not change that.
  EXPECT_TRUE(open({{"shownow", "<script>"}}).contains("var DateShowNow = false;"));
}

}  // namespace
