/*
 * Runs the thumbnail settings page through whole requests and checks both the answer and the row
 * in QW_Thumb. Each save test posts the complete field set from form(), altered where the case
 * needs it, and reads columns back with thumb(). The refusal and failure cases compare against the
 * values the row starts with, such as a ThumbWidth of 120, to prove that nothing was stored. The
 * display cases write the row by SQL first and then look for exact pieces of markup, so a change
 * to the page's HTML has to be followed here.
 */
#include "common/settings/System_Thumb.h"

#include "common/settings/SettingsPageTest.h"

namespace qw::test {
namespace {

// Adds the page's two kinds of request to the shared fixture, a plain view and a post.
class ThumbPageTest : public SettingsPageTest {
 protected:
  PageResult show() { return run("QW_Common.System_Thumb", {.path = "/admin/System/System_Thumb.asp"}); }
  // The action travels in the query string while the fields travel in the body, just as the page's
  // own form sends them.
  PageResult save(Fields form, const std::string& action = "Modify") {
    return run("QW_Common.System_Thumb", {.method = "POST",
                                           .path = "/admin/System/system_thumb.asp",
                                           .query = {{"action", action}},
                                           .form = std::move(form)});
  }
  std::string thumb(const char* column) { return f.scalar(std::string("SELECT ") + column + " FROM QW_Thumb").text(); }
  // Holds a valid value for all 18 columns the save knows. The order matters: one test below
  // replaces entries by index, so a field added in the middle shifts them.
  static Fields form() {
    return {{"ThumbComponent", "1"}, {"RateTF", "0"},         {"ThumbWidth", "200"},
            {"ThumbHeight", "150"},  {"ThumbRate", "0.25"},   {"MarkComponent", "2"},
            {"MarkType", "2"},       {"MarkPosition", "3"},   {"MarkText", "水印\"文字'"},
            {"MarkFontSize", "14"},  {"MarkFontColor", "#FF0000"}, {"MarkFontName", "黑体"},
            {"MarkFontBond", "1"},   {"MarkPicture", "/UpFiles/logo.gif"}, {"MarkOpacity", ".8"},
            {"MarkTranspColor", ""}, {"MarkWidth", "88"},     {"MarkHeight", "31"}};
  }
};

TEST_F(ThumbPageTest, RefusedWithoutTheSwitchesCode) {
  // The three cases are no login, the page's code without QWSystemPower, and QWSystemPower with
  // another page's code; both codes are needed together.
  for (const char* list : {"", "QWST10004", "QWSystemPower,QWST10003"}) {
    SCOPED_TRACE(list);
    logout();
    if (*list) loginWith(list);
    // Posts a save instead of viewing the page, so the unchanged ThumbWidth shows that the refusal
    // comes before the update.
    auto r = save(form());
    EXPECT_TRUE(r.contains(kDenied));
    EXPECT_FALSE(r.contains("name=\"form\""));
    EXPECT_EQ(thumb("ThumbWidth"), "120");
  }
}

TEST_F(ThumbPageTest, SaveStoresEveryColumn) {
  loginWith("QWSystemPower,QWST10004");
  auto r = save(form());
  EXPECT_TRUE(r.contains("<script>alert('缩略图选项设置成功!');location.href='System_Thumb.asp';</script>"));
  EXPECT_EQ(thumb("ThumbComponent"), "1");
  EXPECT_EQ(thumb("ThumbWidth"), "200");
  EXPECT_EQ(thumb("MarkPosition"), "3");
  // The posted text has a double and a single quote in it; both are gone by the time it is stored.
  EXPECT_EQ(thumb("MarkText"), "水印文字");
  EXPECT_EQ(thumb("MarkFontName"), "黑体");
  EXPECT_EQ(thumb("MarkTranspColor"), " ");
  // The value passes through a float, which holds 0.8 only to about seven digits, so an exact
  // comparison with the double would fail.
  EXPECT_NEAR(f.scalar("SELECT MarkOpacity FROM QW_Thumb").dbl(), 0.8, 1e-6);
  // The form that follows shows the stored row.
  EXPECT_TRUE(r.contains("<option value=\"1\" selected>AspJpeg组件"));
  EXPECT_TRUE(r.contains("name=\"RateTF\" value=\"0\" checked"));
  EXPECT_TRUE(r.contains("<option value=\"黑体\" selected>黑体</option>"));
}

TEST_F(ThumbPageTest, EmptyFieldsStoreTheirDefaultsAndSelectsKeepTheirColumns) {
  loginSuper();
  // Sets the four columns that keep their value to something other than 0, so that keeping them
  // can be told from storing a zero.
  f.exec("UPDATE QW_Thumb SET ThumbComponent = 3, MarkType = 2, MarkFontBond = 1, MarkPosition = 4");
  Fields empty = form();
  for (auto& [name, value] : empty) value = "";
  auto r = save(empty);
  EXPECT_TRUE(r.contains("缩略图选项设置成功!"));
  for (const char* zero : {"RateTF", "ThumbWidth", "ThumbHeight", "ThumbRate", "MarkComponent", "MarkOpacity",
                           "MarkWidth", "MarkHeight"})
    EXPECT_EQ(f.scalar(std::string("SELECT ") + zero + " FROM QW_Thumb").dbl(), 0) << zero;
  EXPECT_EQ(thumb("MarkFontSize"), "12");
  for (const char* space : {"MarkText", "MarkFontColor", "MarkPicture", "MarkTranspColor"})
    EXPECT_EQ(thumb(space), " ") << space;
  // MarkFontName has no substitute, so it becomes truly empty where the other text columns get a
  // space.
  EXPECT_EQ(thumb("MarkFontName"), "");
  EXPECT_EQ(thumb("ThumbComponent"), "3");
  EXPECT_EQ(thumb("MarkType"), "2");
  EXPECT_EQ(thumb("MarkFontBond"), "1");
  EXPECT_EQ(thumb("MarkPosition"), "4");
}

TEST_F(ThumbPageTest, LettersInNumberFieldsStoreNothingAndNameTheFields) {
  loginSuper();
  Fields bad = form();
  // The indexes follow the order in form(): 2 is ThumbWidth, 14 is MarkOpacity and 9 is
  // MarkFontSize.
  bad[2] = {"ThumbWidth", "wide"};
  bad[14] = {"MarkOpacity", "half"};
  bad[9] = {"MarkFontSize", "99999"};  // beyond a 16-bit column
  auto r = save(bad);
  EXPECT_TRUE(r.contains("缩略图宽度"));
  EXPECT_TRUE(r.contains("LOGO图片透明度"));
  EXPECT_TRUE(r.contains("字体大小"));
  EXPECT_FALSE(r.contains("成功"));
  EXPECT_EQ(thumb("ThumbWidth"), "120");
  // ThumbComponent was posted with the valid value 1 and still reads 0, so the good fields are
  // held back along with the bad ones.
  EXPECT_EQ(thumb("ThumbComponent"), "0");
}

TEST_F(ThumbPageTest, OtherActionLetterCaseOnlyShowsTheForm) {
  loginSuper();
  // Action is compared with case: "modify" is no save, and the posted fields are ignored.
  auto r = save(form(), "modify");
  EXPECT_FALSE(r.contains("成功"));
  EXPECT_EQ(thumb("ThumbWidth"), "120");
}

TEST_F(ThumbPageTest, FormShowsStoredValues) {
  loginSuper();
  // Code 4 and RateTF 7 lie outside what the form offers, so neither may mark an option or a radio
  // button.
  f.exec("UPDATE QW_Thumb SET ThumbComponent = 4, MarkComponent = 2, RateTF = 7, MarkFontName = '楷体_GB2312'");
  auto r = show();
  EXPECT_TRUE(r.contains("action=\"system_thumb.asp?action=Modify\""));
  EXPECT_FALSE(r.contains("selected>关闭"));  // no option carries code 4
  // The count of one shows that the selection belongs to the MarkComponent list and did not leak
  // into the ThumbComponent list, which has the same captions.
  EXPECT_EQ(count(r.text, "<option value=\"2\" selected>wsImage组件"), 1u);
  EXPECT_FALSE(r.contains("name=\"RateTF\" value=\"1\" checked"));
  EXPECT_FALSE(r.contains("name=\"RateTF\" value=\"0\" checked"));
  EXPECT_TRUE(r.contains("<option value=\"楷体_GB2312\" selected>楷体</option>"));
  EXPECT_TRUE(r.contains("value=\"0.5\""));  // ThumbRate and MarkOpacity
  EXPECT_TRUE(r.contains("SelectPic.asp?Currpath=/UpFiles'"));
}

// The onLoad handler carries stored values as script strings inside an
// attribute; a value that is not a number (a row edited by hand) must stay
// inside both.
// A colour shows as a swatch beside its field; the field's own text keeps
// the page's colours, so a white mark colour does not write white on white.
TEST_F(ThumbPageTest, ColourFieldsShowASwatchAndOpenTheColourDialog) {
  loginSuper();
  f.exec("UPDATE QW_Thumb SET MarkFontColor = '#FFFFFF', MarkTranspColor = ' '");
  auto r = show();
  for (const char* field : {"MarkFontColor", "MarkTranspColor"}) {
    SCOPED_TRACE(field);
    const std::string name = field;
    const size_t input = r.text.find("name=\"" + name + "\"");
    const size_t swatch = r.text.find("id=\"" + name + "Swatch\"");
    const size_t button = r.text.find("onClick=\"PickColor(document.form." + name + ");\"");
    ASSERT_NE(input, std::string::npos);
    EXPECT_LT(input, swatch);
    EXPECT_LT(swatch, button);
    EXPECT_TRUE(r.contains("ShowColor(document.form." + name + ");"));
  }
  EXPECT_TRUE(r.contains("value=\"#FFFFFF\""));
  EXPECT_TRUE(r.contains("OpenThenSetValue('../Editor/SelectColor.asp',230,190,window,Field);"));
  // The swatch is painted through style.background, so any style.color assignment would mean a
  // field's own text is being recoloured.
  EXPECT_FALSE(r.contains(".style.color=")) << "no field's text takes its colour";
}

TEST_F(ThumbPageTest, StoredValuesStayInsideTheLoadHandler) {
  if (f.onPostgres()) GTEST_SKIP() << "the server database keeps only numbers in MarkType and RateTF";
  loginSuper();
  // The double quote in MarkType would end the onLoad attribute, and the single quote in RateTF
  // would end the script string; each value tests one of the two encodings.
  f.exec("UPDATE QW_Thumb SET MarkType = ?, RateTF = ?", {"1\" onmouseover=\"alert(1)", "0');alert('x"});
  auto r = show();
  EXPECT_FALSE(r.contains("\" onmouseover=")) << r.text;
  EXPECT_FALSE(r.contains("');alert('x"));
  // The backslash comes from the script encoding and the entity from the attribute encoding
  // applied after it, so this also pins their order.
  EXPECT_TRUE(r.contains("SetTypeArea('1\\&quot; onmouseover=\\&quot;alert(1)')"));
  EXPECT_TRUE(r.contains("ShowThumbSetting('0\\&#39;);alert(\\&#39;x')"));
}

TEST_F(ThumbPageTest, PickerFolderFollowsTheInstallation) {
  EXPECT_EQ(common::System_Thumb::pickerFolder("UpFiles/", "/"), "/UpFiles");
  EXPECT_EQ(common::System_Thumb::pickerFolder("UpFiles/", "/cms/"), "UpFiles");
  // With no upload folder set, only the leading slash of a site in "/" is left.
  EXPECT_EQ(common::System_Thumb::pickerFolder("", "/"), "/");
}

}  // namespace
}  // namespace qw::test
