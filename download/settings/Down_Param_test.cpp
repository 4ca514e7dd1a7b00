/*
 * Drives the settings page through whole requests and then reads the table, so both the answer and
 * the stored row are checked. The tests lean on the row the installation brings, whose Width of 0
 * differs from the 300 that a good save writes; a Width still at 0 therefore shows that a save was
 * refused.
 */
#include "download/items/DownPageTest.h"

namespace qw::download::test {
namespace {

class ParamTest : public DownPageTest {
 protected:
  // Posts a form that is valid as a whole; fields in extra take the place of the defaults, so a
  // test names only what it wants to be different.
  PageResult saveParam(const Fields& extra) {
    return post("Down_Param",
                with({{"DownLb", "a'\r\nb\"\r\n"}, {"DownYy", "中文"}, {"DownSq", "免费"}, {"DownPt", "Win9x\r\nLinux"},
                      {"Width", "300"}, {"Height", "0"}, {"ShowServerFlag", "1"}, {"DownShowNum", "5"}},
                     extra),
                {{"Action", "save"}});
  }
};

TEST_F(ParamTest, TheInstallationHasTheOneRowWithTheCommonLists) {
  EXPECT_EQ(count("SELECT COUNT(*) FROM QW_DownParam"), 1);
  auto row = f.query("SELECT DownPT, Width, Height, ShowServerFlag, DownShowNum FROM QW_DownParam");
  EXPECT_EQ(row->field(0).text(), "Win9x\r\nWinNT\r\nWin2000\r\nWinXP\r\nLinux");
  EXPECT_EQ(row->field(1).lng(), 0);
  EXPECT_EQ(row->field(3).lng(), 0);
  EXPECT_EQ(row->field(4).lng(), 5);
}

TEST_F(ParamTest, SaveStoresTheListsWithoutQuotesAndShowsTheFormAgain) {
  PageResult r = saveParam({});
  EXPECT_TRUE(r.contains("下载参数修改成功!")) << r.text;
  auto row = f.query("SELECT DownLB, Width, ShowServerFlag FROM QW_DownParam");
  // The single and the double quote are gone, while the line breaks between and after the entries
  // stay.
  EXPECT_EQ(row->field(0).text(), "a\r\nb\r\n");
  EXPECT_EQ(row->field(1).lng(), 300);
  EXPECT_EQ(row->field(2).lng(), 1);
  EXPECT_TRUE(r.contains("value=\"1\" checked>显示图标")) << r.text;
  EXPECT_TRUE(r.contains("name=\"Width\" type=\"text\" size=\"8\" value=\"300\"")) << r.text;
  // Only "save" in lower case stores.
  EXPECT_FALSE(post("Down_Param", {{"Width", "7"}}, {{"Action", "Save"}}).contains("修改成功"));
  // Had the capitalised action been taken as a save, Width would not have kept its 300.
  EXPECT_EQ(count("SELECT Width FROM QW_DownParam"), 300);
}

// Each case spoils one field, so the alert must name that one. Width is valid in the later cases
// and is checked first, yet it must not be stored either.
TEST_F(ParamTest, BadNumbersNameTheFieldAndStoreNothing) {
  const struct {
    Fields fields;
    const char* field;
  } cases[] = {
      {{{"Width", "abc"}}, "[缩略图宽度]"},       {{{"Width", "-1"}}, "[缩略图宽度]"},
      {{{"Width", "40000"}}, "[缩略图宽度]"},     {{{"Height", "1.5"}}, "[缩略图高度]"},
      {{{"ShowServerFlag", "2"}}, "[镜像服务器显示方式]"}, {{{"DownShowNum", ""}}, "[下载地址显示数]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    PageResult r = saveParam(c.fields);
    EXPECT_TRUE(r.contains(std::string("alert('") + c.field)) << r.text;
    EXPECT_FALSE(r.contains("修改成功")) << r.text;
    EXPECT_EQ(count("SELECT Width FROM QW_DownParam"), 0);
  }
}

TEST_F(ParamTest, NeedsItsRightAndASaveWithoutARowMakesIt) {
  loggedOut();
  EXPECT_TRUE(saveParam({}).contains(kRefused));
  asEditor("QWD20004");
  EXPECT_TRUE(saveParam({}).contains(kRefused));
  // The right code alone is not enough: with "0" as second argument the editor is still refused.
  asEditor("QWD20000", "0");
  EXPECT_TRUE(saveParam({}).contains(kRefused));
  EXPECT_EQ(count("SELECT Width FROM QW_DownParam"), 0);
  asSuper();
  // With the row gone, the form must fall back on its own default and the save must take the
  // insert branch.
  f.exec("DELETE FROM QW_DownParam");
  EXPECT_TRUE(get("Down_Param").contains("value=\"5\"")) << "the count offered without a row";
  EXPECT_TRUE(saveParam({}).contains("下载参数修改成功!"));
  EXPECT_EQ(count("SELECT COUNT(*) FROM QW_DownParam"), 1);
}

}  // namespace
}  // namespace qw::download::test
