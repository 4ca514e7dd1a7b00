/*
 * Exercises the label component both ways it is reached: late-bound, by member name through a page
 * object, and natively through formatDate. Each test gets its own site, page and component from
 * the fixture struct. The tests pin down when the connection opens and closes, which target
 * attribute each link-target value gives, and what text each date-rule code yields.
 */
#include "common/labelfunctions/RefreshFunction.h"

#include <gtest/gtest.h>

#include "common/Pages.h"
#include "host/core/DateFunctions.h"
#include "host/db/Connection.h"
#include "tests/support/SiteFixture.h"

using qw::Variant;
using qw::common::RefreshFunction;
using qw::test::SiteFixture;

namespace {

// Member order matters here: page is made from f, refresh from page, and r points into the object
// refresh holds. Members initialise in declaration order, so moving one up would make it use an
// unbuilt neighbour.
struct RefreshFunctionTest : ::testing::Test {
  static void SetUpTestSuite() { SiteFixture::useLinked(qw::common::kPageTable); }
  SiteFixture f;
  qw::test::SitePage page = f.page();
  Variant refresh{page.create("QW_Common.RefreshFunction")};
  RefreshFunction& r = *qw::as<RefreshFunction>(refresh);
};

TEST_F(RefreshFunctionTest, OwnsOneConnectionForTheRequest) {
  EXPECT_TRUE(r.db().isOpen());
  EXPECT_EQ(r.db().query("SELECT COUNT(*) FROM QW_Channel")->field(0).lng(), 4);
  EXPECT_EQ(r.services().config("WebName"), "我的网站");
  // The test holds its own pointer to the connection, because r.db() throws once the request has
  // ended and could no longer be asked whether it is open.
  auto conn = std::dynamic_pointer_cast<qw::db::Connection>(r.db().shared_from_this());
  page.context().endRequest();
  EXPECT_FALSE(conn->isOpen());
  EXPECT_THROW(r.context(), qw::Error);
  EXPECT_THROW(r.db(), qw::Error);
}

TEST_F(RefreshFunctionTest, LinkTargets) {
  struct Case { Variant openType; const char* want; } cases[] = {
      {Variant(), ""},
      {Variant(""), ""},
      {Variant::Null, ""},
      {Variant(false), ""},
      {Variant("False"), ""},
      {Variant("0"), ""},
      {Variant(0), ""},
      {Variant(true), " target=\"_blank\""},
      {Variant("TRUE"), " target=\"_blank\""},
      {Variant(-1), " target=\"_blank\""},
      {Variant("_top"), " target=\"_top\""},
      {Variant("main"), " target=\"main\""},
      {Variant("a\"b"), " target=\"a&quot;b\""},
  };
  for (auto& k : cases) EXPECT_EQ(qw::call(refresh, "GetOpenTypeStr", k.openType).str(), k.want) << k.openType.text();
}

TEST_F(RefreshFunctionTest, DateRules) {
  // The added seconds give 09:07:02 on 5 March 2006. The index in forms is the rule code: code 14
  // leaves the minute unpadded (7), while code 15 pads it (07).
  Variant when = qw::DateAdd("s", 9 * 3600 + 7 * 60 + 2, qw::DateSerial(2006, 3, 5));
  const char* forms[] = {"",           "2006-03-05", "2006.03.05", "2006/03/05", "03/05/2006", "2006年03月",
                         "2006年03月05日", "03.05.2006", "03-05-2006", "03/05",      "03.05",      "03月05日",
                         "05日09时",   "05日09点",   "09时7分",    "09:07",      "03-05"};
  for (int code = 0; code <= 16; ++code) {
    EXPECT_EQ(qw::call(refresh, "DateFormat", when, Variant(code)).str(), forms[code]) << code;
    EXPECT_EQ(RefreshFunction::formatDate(when, std::to_string(code)).str(), forms[code]) << code;
  }
  // A text that reads as a date is formatted; minutes of code 15 keep two digits.
  EXPECT_EQ(RefreshFunction::formatDate("2021-12-25 23:59:00", 1).str(), "2021-12-25");
  EXPECT_EQ(RefreshFunction::formatDate("2021-12-25 08:05:00", 15).str(), "08:05");
  // Any other code hands the value back as it came.
  for (Variant code : {Variant("17"), Variant("01"), Variant(""), Variant("x")}) {
    // "01" is among these codes although 1 is a valid one, so codes have to be matched as text,
    // not by numeric value.
    Variant same = RefreshFunction::formatDate(when, code);
    EXPECT_TRUE(same.isDate()) << code.text();
    EXPECT_TRUE(qw::equals(same, when));
  }
  // What is not a date gives empty text for every code.
  for (Variant code : {Variant(1), Variant(17)})
    for (Variant notDate : {Variant("yesterday"), Variant(""), Variant(Variant::Null), Variant()})
      EXPECT_EQ(RefreshFunction::formatDate(notDate, code).text(), "") << code.text();
}

}  // namespace
