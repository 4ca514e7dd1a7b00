// Watermarks through fake image components: placement, colours, opacity,
// each component's calls, and when nothing is drawn.
#include "common/images/WaterMark.h"

#include <gtest/gtest.h>

#include "common/images/ThumbTestSite.h"

using qw::Variant;
using Calls = std::vector<std::string>;

namespace qw::test::thumb {
namespace {

// The log writes each value as its type name and its text, so the expected calls check the Variant
// types too.
const std::string kPic = "String SITE/UpFiles/a.jpg";

// Fixture with one 800x600 picture and a complete settings row. Tests overwrite single columns
// with settings(), and columns they do not name keep their values, so the order of changes within
// a test matters.
class WaterMarkTest : public ThumbTest {
 protected:
  void SetUp() override {
    ThumbTest::SetUp();
    file("/UpFiles/a.jpg");
    pictureSize(800, 600);
    // The measured text sizes, 100 wide and 24 high, are fixed here because the expected
    // coordinates are worked out from them.
    answer("Persits.Jpeg", "TextExtent", Variant::lng(100));
    answer("SoftArtisans.ImageGen", "TextWidth", Variant::lng(100));
    answer("SoftArtisans.ImageGen", "TextHeight", Variant::lng(24));
    answer("SoftArtisans.ImageGen", "ImageFormat", Variant::lng(1));
    settings({{"MarkType", 1}, {"MarkText", " A&B <站> "}, {"MarkFontColor", "#FF0000"}, {"MarkFontName", "Arial"},
              {"MarkFontBond", 1}, {"MarkFontSize", 20}, {"MarkPosition", 5}, {"MarkPicture", "/UpFiles/logo.png"},
              {"MarkWidth", 100}, {"MarkHeight", 50}, {"MarkOpacity", 0.7}, {"MarkTranspColor", "#FFFFFF"}});
  }
  // The name needs a variable of its own, since AddWaterMark writes the disk path back into it.
  Outcome mark(const std::string& sitePath = "/UpFiles/a.jpg") {
    Variant name(sitePath);
    return run("AddWaterMark", name);
  }
  Calls marked(int component) {
    settings({{"MarkComponent", component}});
    // Clearing the log first makes the returned calls those of this run alone.
    log().lines.clear();
    mark();
    return log().calls();
  }
};

TEST_F(WaterMarkTest, GetPostionPlacesTheMark) {
  const Variant E;
  struct Case {
    int position, w, h, mw, mh;
    Variant x, y;
  } cases[] = {
      {1, 800, 600, 100, 50, 1, 1},     {2, 800, 600, 100, 50, 1, 549},  {3, 800, 600, 100, 50, 350, 275},
      {4, 800, 600, 100, 50, 699, 1},   {5, 800, 600, 100, 50, 699, 549}, {3, 801, 600, 100, 50, 350, 275},
      {5, 100, 80, 120, 60, -21, 19},   {3, 100, 80, 121, 60, -11, 10},   // rounded down, below zero too
      {0, 800, 600, 100, 50, E, E},     {6, 800, 600, 100, 50, E, E},
  };
  // x and y start Empty in every round, so an Empty result shows that codes 0 and 6 did not touch
  // them. In the below-zero cases 100 - 120 - 1 gives -21, and (100 - 121) / 2 = -10.5 goes down
  // to -11.
  for (const auto& c : cases) {
    Variant position(c.position), x, y;
    run("GetPostion", position, x, y, c.w, c.h, c.mw, c.mh);
    EXPECT_TRUE(equals(x, c.x) || (x.isEmpty() && c.x.isEmpty())) << c.position << ": x " << x.text();
    EXPECT_TRUE(equals(y, c.y) || (y.isEmpty() && c.y.isEmpty())) << c.position << ": y " << y.text();
    // The type is checked as well: a placed coordinate has to be a Long.
    EXPECT_EQ(x.typeName(), c.x.isEmpty() ? "Empty" : "Long");
  }
}

TEST_F(WaterMarkTest, TextMarkOfEachComponent) {
  // The text is drawn as it stands: "&" and "<" are no markup.
  const std::string kText = "String A&B <站>";
  // Position 5 with the font size as height: x = 800 - 100 - 1 = 699, y = 600 - 20 - 1 = 579. The
  // blanks around the stored text are gone.
  EXPECT_EQ(marked(1), (Calls{"Open(" + kPic + ")", "Canvas.Font.Color=String &HFF0000", "Canvas.Font.Family=String Arial",
                              "Canvas.Font.Bold=Boolean True", "Canvas.Font.size=Integer 20",
                              "Canvas.GetTextExtent(" + kText + ")", "Canvas.Print(Long 699, Long 579, " + kText + ")",
                              "Save(" + kPic + ")"}));
  // The settings ask for position 5, yet the mark goes to (1, 1). Red, "&HFF0000", arrives
  // blue-first as 255.
  EXPECT_EQ(marked(2), (Calls{"LoadSoucePic(" + kPic + ")", "TxtMarkFont=String Arial", "TxtMarkBond=Boolean True",
                              "TxtMarkHeight=Integer 20",
                              "AddTxtMark(" + kPic + ", " + kText + ", Long 255, Integer 1, Integer 1)"}));
  // Here y is 575 and not 579, because the component reports a height of 24: 600 - 24 - 1.
  EXPECT_EQ(marked(3), (Calls{"LoadImage(" + kPic + ")", "Font.Height=Integer 20", "Font.name=String Arial",
                              "Font.Color=Long 255", "Text=" + kText, "DrawTextOnImage(Long 699, Long 575, Long 100, Long 24)",
                              "SaveImage(Integer 0, Long 1, " + kPic + ")"}));

  // "Persits.Jpeg" leaves a picture narrower than the text, or lower than the font, alone.
  for (auto [w, h] : {std::pair{99, 600}, std::pair{800, 19}}) {
    // Each size is one below its limit: width 99 against a text of 100, height 19 against a font
    // of 20.
    answer("Persits.Jpeg", "OriginalWidth", w), answer("Persits.Jpeg", "OriginalHeight", h);
    Calls calls = marked(1);
    // The six calls are Open, four font properties and GetTextExtent. Print and Save must be
    // missing.
    EXPECT_EQ(calls.size(), 6u) << w << "x" << h;
    EXPECT_EQ(calls.back(), "Canvas.GetTextExtent(" + kText + ")");
  }

  // Bold only for 1; blanks only: no mark at all.
  settings({{"MarkFontBond", 0}});
  EXPECT_EQ(marked(2)[2], "TxtMarkBond=Boolean False");
  settings({{"MarkText", "   "}});
  for (int code : {1, 2, 3}) {
    marked(code);
    EXPECT_TRUE(log().lines.empty()) << code;
  }
}

TEST_F(WaterMarkTest, PictureMarkOfEachComponent) {
  const std::string kLogo = "String SITE/UpFiles/logo.png";
  settings({{"MarkType", 2}});
  // Component 1 gets the colour as text, the other two as a number. White reads the same in both
  // byte orders, so the order itself is proved in AddPictureMarkWritesItsArgumentsBack.
  EXPECT_EQ(marked(1), (Calls{"Open(" + kPic + ")", "Open(" + kLogo + ")",
                              "DrawImage(Long 699, Long 549, Object, Single 0.7, String &HFFFFFF)", "Save(" + kPic + ")"}));
  // 0.7 as a single is slightly below 0.7, so times 100 and rounded down it is 69.
  EXPECT_EQ(marked(2), (Calls{"LoadSoucePic(" + kPic + ")", "LoadImgMarkPic(" + kLogo + ")", "GetSourceInfo(Empty, Empty)",
                              "AddImgMark(" + kPic + ", Long 699, Long 549, Long 16777215, Single 69)"}));
  EXPECT_EQ(marked(3), (Calls{"LoadImage(" + kPic + ")", "AddWaterMark(" + kLogo + ", Integer 8, Single 0.7, Long 16777215)",
                              "SaveImage(Integer 0, Long 1, " + kPic + ")"}));

  // No transparent colour (the settings store a blank), no position, no opacity.
  settings({{"MarkType", Variant::Null}, {"MarkTranspColor", " "}, {"MarkPosition", 0}, {"MarkOpacity", Variant::Null}});
  // Position 0 leaves both coordinates Empty, a Null opacity becomes 1, and there is no fifth
  // argument without a colour.
  EXPECT_EQ(marked(1)[2], "DrawImage(Empty, Empty, Object, Single 1)");
  // This component gets zeros in place of the Empty coordinates, and Integer 0 for the missing
  // colour.
  EXPECT_EQ(marked(2)[3], "AddImgMark(" + kPic + ", Long 0, Long 0, Integer 0, Single 100)");
  EXPECT_EQ(marked(3)[1], "AddWaterMark(" + kLogo + ", Empty, Single 1)");

  // The component's own position numbers.
  const int kImageGen[] = {3, 5, 1, 6, 8};
  for (int position = 1; position <= 5; ++position) {
    settings({{"MarkPosition", position}});
    // The opacity is Single 1 because the Null set above is still in the row.
    EXPECT_EQ(marked(3)[1], "AddWaterMark(" + kLogo + ", Integer " + std::to_string(kImageGen[position - 1]) + ", Single 1)");
  }

  // "Persits.Jpeg" leaves a picture smaller than the mark alone.
  answer("Persits.Jpeg", "OriginalWidth", 99);
  // 99 is less than the mark's 100, so the run stops after opening the picture and never opens the
  // mark file.
  EXPECT_EQ(marked(1), (Calls{"Open(" + kPic + ")"}));

  // No mark picture: nothing is made at all.
  settings({{"MarkPicture", " "}});
  for (int code : {1, 2, 3}) {
    marked(code);
    EXPECT_TRUE(log().lines.empty()) << code;
  }
}

TEST_F(WaterMarkTest, AddPictureMarkWritesItsArgumentsBack) {
  // Red and blue change places, so "#FF0000" becomes 255, while green stays in the middle and
  // "#00FF00" remains 65280. An empty colour turns into Integer 0 for component 2 only.
  struct Case {
    int component;
    Variant transparent, expect;
  } cases[] = {
      {1, "#FF0000", "&HFF0000"}, {2, "#FF0000", Variant::lng(255)}, {3, "#00FF00", Variant::lng(65280)},
      {2, "", Variant(int16_t(0))}, {1, "", ""},
  };
  for (const auto& c : cases) {
    // The blank width, text height and Empty opacity each take a different path through the
    // normalising step.
    Variant id(c.component), w(""), h("50"), picture("/UpFiles/logo.png"), opacity, transparent = c.transparent,
        position(1), fileName("/UpFiles/a.jpg");
    run("AddPictureMark", id, w, h, picture, opacity, transparent, position, fileName);
    EXPECT_EQ(w.typeName() + " " + w.text(), "Integer 0");
    EXPECT_EQ(h.typeName() + " " + h.text(), "Integer 50");
    EXPECT_EQ(opacity.typeName() + " " + opacity.text(), "Single 1");
    EXPECT_EQ(transparent.typeName() + " " + transparent.text(), c.expect.typeName() + " " + c.expect.text())
        << c.component;
    EXPECT_EQ(fileName.text(), disk("/UpFiles/a.jpg"));
  }
  // The pairs 12, 34, 56 come out as 56, 34, 12.
  EXPECT_EQ(qw::common::WaterMark::colorNumber("&H123456").lng(), 0x563412);
  // The red pair lands at the end, giving "&H0000GG", which does not parse.
  EXPECT_THROW(qw::common::WaterMark::colorNumber("&HGG0000"), qw::Error);
}

TEST_F(WaterMarkTest, WhenNothingIsMarked) {
  settings({{"MarkComponent", 1}});
  // A file that is not there, or no picture: the settings are not even read.
  f.exec("DELETE FROM QW_Thumb");
  file("/UpFiles/a.txt");
  // Only a.jpg and a.txt were created, so the .jpeg name yields nothing whichever test stops it.
  for (const char* name : {"/UpFiles/gone.jpg", "/UpFiles/a.txt", "/UpFiles/a.jpeg", ""}) {
    Variant fileName(name);
    EXPECT_EQ(run("AddWaterMark", fileName).output, "") << name;
    // An empty name returns before the mapping, so there is no disk path to expect.
    if (*name) {
      EXPECT_EQ(fileName.text(), disk(name)) << "written back first";
    }
  }
  EXPECT_TRUE(ProbeCommon::asked.empty());
  // Puts a row back for the rest of the test, since settings() from here on changes its columns.
  f.exec("INSERT INTO QW_Thumb (ID, MarkComponent, MarkType, MarkText) VALUES (1, 0, 1, 'mark')");

  // Component 0 or one of no use here; a png with wsImage.Resize, which is
  // not even asked whether it is ready.
  file("/UpFiles/a.png");
  // The png case uses a component that is otherwise supported, so only the extension test can stop
  // it before the readiness question.
  for (auto [code, name] : {std::pair{0, "/UpFiles/a.jpg"}, {4, "/UpFiles/a.jpg"}, {2, "/UpFiles/a.png"}}) {
    settings({{"MarkComponent", code}});
    mark(name);
  }
  EXPECT_TRUE(ProbeCommon::asked.empty());
  // Not there: nothing; direct calls ask only that.
  ProbeCommon::missing = {"persits.jpeg", "wsimage.resize", "softartisans.imagegen"};
  for (int code : {1, 2, 3}) {
    settings({{"MarkComponent", code}});
    EXPECT_EQ(mark().output, "");
    Variant id(code), text("mark"), color("#000000"), font("Arial"), bold(0), size(12), position(1),
        fileName("/UpFiles/a.jpg");
    run("AddTextMark", id, text, color, font, bold, size, position, fileName);
  }
  EXPECT_TRUE(log().lines.empty());
  // rfind with start 0 is a starts-with test: every question asked was whether a component is
  // installed.
  for (const auto& q : ProbeCommon::asked) EXPECT_EQ(q.rfind("IsObjInstalled", 0), 0u) << q;
}

TEST_F(WaterMarkTest, ANotReadyComponentShowsItsMessageAndEndsTheResponse) {
  const char* messages[] = {"Persits.Jpeg组件已过期，请选择其他组件或关闭水印功能。",
                            "wsImage.Resize组件已过期，请选择其他组件或关闭水印功能。",
                            "SoftArtisans.ImageGen组件已过期，请选择其他组件或关闭水印功能。"};
  for (int code : {1, 2, 3}) {
    settings({{"MarkComponent", code}});
    // Component codes count from 1 and the arrays from 0, hence the - 1 here and for the messages.
    ProbeCommon::expired = {lower(kComponents[code - 1])};
    Outcome o = mark();
    EXPECT_TRUE(o.ended) << code;
    EXPECT_EQ(o.output, messages[code - 1]);
  }
  // The readiness check comes before any drawing, so no component was used.
  EXPECT_TRUE(log().lines.empty());
}

}  // namespace
}  // namespace qw::test::thumb
