// Thumbnails through fake image components: which component is asked,
// with which calls and numbers, and what is written back.
#include "common/images/Thumb.h"

#include <gtest/gtest.h>

#include "common/images/ThumbTestSite.h"

using qw::Variant;
using Calls = std::vector<std::string>;

namespace qw::test::thumb {
namespace {

// Expected log lines: the fakes write the type name before the value and the site folder as SITE.
const std::string kOpen = "Open(String SITE/UpFiles/a.jpg)";
const std::string kSave = "Save(String SITE/UpFiles/s.jpg)";

// Fixes the two file names, so the tests that use thumb vary just the sizes and the settings row.
class ThumbMakerTest : public ThumbTest {
 protected:
  // CreateThumb on /UpFiles/a.jpg -> /UpFiles/s.jpg with the given sizes.
  Outcome thumb(Variant w, Variant h, Variant rate) {
    // Fresh variables per call, because CreateThumb replaces the names it is given with disk
    // paths.
    Variant file("/UpFiles/a.jpg"), target("/UpFiles/s.jpg");
    return run("CreateThumb", file, w, h, rate, target);
  }
};

TEST_F(ThumbMakerTest, NamesThatAreNoPictureAnswerFalseWithoutReadingTheSettings) {
  f.exec("DELETE FROM QW_Thumb");  // a read of the settings would raise
  // "/UpFiles/v1.0/photo" has a dot in the folder but none in the file name, so it must not pass
  // as a name with an extension. ".jpeg" is refused too, although ".jpg" is accepted.
  for (const char* name : {"/UpFiles/a.jpeg", "/UpFiles/noext", "/UpFiles/v1.0/photo", "/UpFiles/a.txt", ""}) {
    Variant file(name), target("/UpFiles/s.jpg");
    EXPECT_FALSE(run("CreateThumb", file, 200, 0, 0, target).result.boolean()) << name;
    EXPECT_EQ(file.text(), name) << "nothing is written back";
  }
  // A good picture name does not help when the thumbnail's name is blank.
  Variant file("/UpFiles/a.jpg"), target("");
  EXPECT_FALSE(run("CreateThumb", file, 200, 0, 0, target).result.boolean());
  Variant nullFile(Variant::Null), target2("/UpFiles/s.jpg");
  EXPECT_FALSE(run("CreateThumb", nullFile, 200, 0, 0, target2).result.boolean());
  // The log also holds the "new" lines, so an empty log proves that no component was even created.
  EXPECT_TRUE(log().lines.empty());

  // The accepted names below get as far as reading ThumbComponent, so the row must exist again.
  f.exec("INSERT INTO QW_Thumb (ID, ThumbComponent) VALUES (1, 1)");
  pictureSize(800, 600);
  // Upper case and a trailing space still count as a picture. The pictures are not created on
  // disk, since the fakes just log the name they are told to open.
  for (const char* name : {"/UpFiles/A.JPG", "/UpFiles/a.jpg ", "/UpFiles/a.png", "/UpFiles/a.gif", "/UpFiles/a.bmp"}) {
    Variant file2(name), t("/UpFiles/s.jpg");
    EXPECT_TRUE(run("CreateThumb", file2, 200, 0, 0, t).result.boolean()) << name;
  }
}

TEST_F(ThumbMakerTest, PathsAreMappedOnceAndWrittenBackAsDiskPaths) {
  // Rate mode with a rate of 0 asks for no resizing, which leaves just Open and Save in the log.
  settings({{"ThumbComponent", 1}, {"RateTF", 1}, {"ThumbRate", 0}});
  pictureSize(800, 600);
  // The target is given with backslashes and must come back with the same disk path as a name with
  // slashes.
  Variant file("/UpFiles/a.jpg"), target("\\UpFiles\\s.jpg");
  EXPECT_TRUE(run("CreateThumbs", file, target).result.boolean());
  EXPECT_EQ(file.text(), disk("/UpFiles/a.jpg"));
  EXPECT_EQ(target.text(), disk("/UpFiles/s.jpg"));
  // The disk paths written back are taken as they are by the next call.
  EXPECT_TRUE(run("CreateThumbs", file, target).result.boolean());
  EXPECT_EQ(file.text(), disk("/UpFiles/a.jpg"));
  // The second round logs the same paths as the first, so a disk path was not put below the site
  // folder a second time.
  EXPECT_EQ(log().calls(), (Calls{kOpen, kSave, kOpen, kSave}));

  struct Case {
    const char* given;
    std::string mapped;
  } cases[] = {
      {"a.jpg", "SITE/admin/Dialog/a.jpg"},   // relative to the receiver's folder
      {"/etc/a.jpg", "SITE/etc/a.jpg"},        // a disk path outside the site is a site path
      {"C:\\site\\a.jpg", "SITE/admin/Dialog/C:/site/a.jpg"},  // a ":" makes no disk path here
  };
  for (const auto& c : cases) {
    // Clearing the log makes the first call found below the Open of this case.
    log().lines.clear();
    Variant in(c.given), out("/UpFiles/s.jpg");
    run("CreateThumbs", in, out);
    // ASSERT ends the test here when nothing was called, because the next line reads element 0.
    ASSERT_FALSE(log().calls().empty()) << c.given;
    EXPECT_EQ(log().calls()[0], "Open(String " + c.mapped + ")") << c.given;
  }

  log().lines.clear();
  // The first ".." leads back to the site folder and the second one leaves it.
  Variant outside("/UpFiles/../../x.jpg"), out("/UpFiles/s.jpg");
  try {
    run("CreateThumbs", outside, out);
    ADD_FAILURE() << "a path leaving the site was accepted";
  } catch (const qw::Error& e) {
    // The error text must not reveal where the site lies on the disk.
    EXPECT_EQ(e.description().find(site()), std::string::npos) << e.description();
  }
  // Paths are mapped before a component is chosen, so the refusal comes before one is created.
  EXPECT_TRUE(log().lines.empty());
}

// Every component's calls for the size rules; pictures are 800 x 600
// unless a case says otherwise.
TEST_F(ThumbMakerTest, EachComponentGetsItsCallsAndNumbers) {
  const std::string kLoad = "LoadSoucePic(String SITE/UpFiles/a.jpg)";
  // The fake logs its arguments before it fills them in, so both still show as Empty.
  const std::string kInfo = "GetSourceInfo(Empty, Empty)";
  auto spic = [](const std::string& args) { return "OutputSpic(String SITE/UpFiles/s.jpg, " + args + ")"; };
  const std::string kGenLoad = "LoadImage(String SITE/UpFiles/a.jpg)";
  // Long 3 is the ImageFormat answer set below, which must reach SaveImage unchanged.
  const std::string kGenSave = "SaveImage(Integer 0, Long 3, String SITE/UpFiles/s.jpg)";
  auto gen = [](const std::string& args) { return "CreateThumb(" + args + ")"; };
  const std::string kFile = "SetImageFile=String SITE/UpFiles/a.jpg";
  const std::string kTarget = "SetSavePreviewImagePath=String SITE/UpFiles/s.jpg";
  const Variant E;
  // A case holds the component code, the picture's size, the sizes passed in and the calls
  // expected. Width 200 on 801 x 600 gives 200 * 600 / 801 = 149.81 as the height. Width 100 with
  // rate 0.5 on 800 x 600 gives 400 x 300, because the rate wins. Rate 0.5 on 803 x 601 gives
  // 401.5 and 300.5, which ImageGen gets as 402 and 300.
  struct Case {
    int component, pw, ph;
    Variant w, h, rate;
    Calls calls;
  } cases[] = {
      {1, 800, 600, 200, 0, 0, {kOpen, "Width=Integer 200", "Height=Double 150", kSave}},
      {1, 800, 600, 0, 150, 0, {kOpen, "Width=Double 200", "Height=Integer 150", kSave}},
      {1, 800, 600, 200, 200, 0, {kOpen, "Width=Integer 200", "Height=Integer 200", kSave}},
      {1, 800, 600, 100, 0, 0.5f, {kOpen, "Width=Double 400", "Height=Double 300", kSave}},
      {1, 801, 600, 200, 0, 0, {kOpen, "Width=Integer 200", "Height=Double 149.812734082397", kSave}},
      {1, 3000, 2000, 0, 0, 0.7f, {kOpen, "Width=Double 2099.99996423721", "Height=Double 1399.99997615814", kSave}},
      {1, 150, 100, 200, 0, 0, {kOpen, kSave}},  // not smaller: the picture's own size
      {1, 800, 600, E, "", E, {kOpen, kSave}},
      {2, 800, 600, 200, 0, 0, {kLoad, kInfo, spic("Integer 200, Integer 0, Integer 1")}},
      {2, 800, 600, 0, 150, 0, {kLoad, kInfo, spic("Integer 0, Integer 150, Integer 2")}},
      {2, 800, 600, 200, 200, 0, {kLoad, kInfo, spic("Integer 200, Integer 200, Integer 0")}},
      {2, 150, 100, 200, 0, 0, {kLoad, kInfo, spic("Integer 1, Integer 1, Integer 3")}},
      {2, 800, 600, 100, 0, 0.5f, {kLoad, spic("Single 0.5, Single 0.5, Integer 3")}},
      {2, 800, 600, 0, 0, 0, {kLoad, spic("Integer 1, Integer 1, Integer 3")}},
      {3, 800, 600, 0, 150, 0, {kGenLoad, gen("Empty, Integer 150, Integer 0, Boolean True"), kGenSave}},
      {3, 801, 600, 200, 0, 0, {kGenLoad, gen("Integer 200, Double 149.812734082397, Integer 0, Boolean False"), kGenSave}},
      {3, 800, 600, 200, 200, 0, {kGenLoad, gen("Integer 200, Integer 200, Integer 0, Boolean False"), kGenSave}},
      {3, 803, 601, 0, 0, 0.5f, {kGenLoad, gen("Long 402, Long 300, Integer 0, Boolean False"), kGenSave}},  // halves to even
      {3, 150, 100, 200, 0, 0, {kGenLoad, kGenSave}},
      {4, 800, 600, 200, 0, 0, {kFile, "SetPreviewImageSize=Integer 200", kTarget, "DoImageProcess()"}},
      {4, 800, 600, 0, 150, 0, {kFile, "SetPreviewImageSize=Integer 0", kTarget, "DoImageProcess()"}},
      {4, 800, 600, 0, 0, 0.5f, {kFile, "SetPreviewImageSize=Double 60", kTarget, "DoImageProcess()"}},
      {4, 800, 600, 0, 0, 0, {kFile, kTarget, "DoImageProcess()"}},
  };
  answer("SoftArtisans.ImageGen", "ImageFormat", Variant::lng(3));
  // The preview case with rate 0.5 starts from this size: 120 * 0.5 = 60, and the product arrives
  // as a Double.
  answer("CreatePreviewImage.cGvbox", "SetPreviewImageSize", Variant::lng(120));
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE("case " + std::to_string(n++));
    // CreateThumb takes just the component from the settings row, so the other columns do not
    // matter here.
    settings({{"ThumbComponent", c.component}});
    pictureSize(c.pw, c.ph);
    log().lines.clear();
    // Without this, the thumbnail of the case before would satisfy the file check and hide a save
    // that wrote nothing.
    std::filesystem::remove(disk("/UpFiles/s.jpg"));
    // Copies, because the call writes the sizes back and the case itself is const.
    Variant w = c.w, h = c.h, rate = c.rate;
    Variant file("/UpFiles/a.jpg"), target("/UpFiles/s.jpg");
    EXPECT_TRUE(run("CreateThumb", file, w, h, rate, target).result.boolean());
    EXPECT_EQ(log().calls(), c.calls);
    // These types hold for the case with Empty and "" too, and a rate passed as the integer 0
    // comes back as Single.
    EXPECT_EQ(w.typeName(), "Integer");
    EXPECT_EQ(h.typeName(), "Integer");
    EXPECT_EQ(rate.typeName(), "Single");
  }
}

TEST_F(ThumbMakerTest, WhenComponentsAreNotUsed) {
  pictureSize(800, 600);
  // wsImage.Resize never gets a png, whatever the sizes.
  settings({{"ThumbComponent", 2}});
  Variant png("/UpFiles/a.png"), target("/UpFiles/s.png");
  EXPECT_FALSE(run("CreateThumb", png, 200, 0, 0, target).result.boolean());
  EXPECT_TRUE(log().lines.empty());
  // Both questions are asked although a png is refused anyway, because the readiness check comes
  // before the look at the extension.
  EXPECT_EQ(ProbeCommon::asked, (Calls{"IsObjInstalled wsImage.Resize", "IsExpired wsImage.Resize"}));
  ProbeCommon::asked.clear();

  // Component 0, or a component that is not there: False, nothing shown.
  settings({{"ThumbComponent", 0}});
  Variant file("/UpFiles/a.jpg"), small("/UpFiles/s.jpg");
  Outcome o = run("CreateThumbs", file, small);
  EXPECT_FALSE(o.result.boolean());
  // CreateThumbs stops at component 0 before it maps paths, so the name is still the site path.
  EXPECT_EQ(file.text(), "/UpFiles/a.jpg");
  EXPECT_TRUE(ProbeCommon::asked.empty());
  // Codes 1 to 4 match the order of kComponents, so code - 1 is the index of the component's
  // identifier.
  for (int code : {1, 2, 3, 4}) {
    settings({{"ThumbComponent", code}});
    // Assigning replaces the whole set, so one component is missing at a time while the other
    // three stay available.
    ProbeCommon::missing = {lower(kComponents[code - 1])};
    o = thumb(200, 0, 0);
    EXPECT_FALSE(o.result.boolean()) << code;
    // A missing component gives a silent False, unlike an expired one, which shows a message.
    EXPECT_EQ(o.output, "") << code;
  }
  EXPECT_TRUE(log().lines.empty());
  ProbeCommon::missing.clear();

  // The preview component is never asked whether it is ready.
  settings({{"ThumbComponent", 4}});
  ProbeCommon::asked.clear();
  // The fake then writes no file and answers False, so the call fails although the component is
  // installed.
  answer("CreatePreviewImage.cGvbox", "DoImageProcess", false);
  EXPECT_FALSE(thumb(200, 0, 0).result.boolean());
  EXPECT_EQ(ProbeCommon::asked, (Calls{"IsObjInstalled CreatePreviewImage.cGvbox"}));
}

TEST_F(ThumbMakerTest, ANotReadyComponentShowsItsMessageAndEndsTheResponse) {
  pictureSize(800, 600);
  // In the order of the codes 1 to 3. The preview component has no message, since its expiry is
  // not asked about.
  const char* messages[] = {"Persits.Jpeg组件已过期，请选择其他组件或关闭缩略图功能。",
                            "wsImage.Resize组件已过期，请选择其他组件或关闭缩略图功能。",
                            "SoftArtisans.ImageGen组件已过期，请选择其他组件或关闭缩略图功能。"};
  for (int code : {1, 2, 3}) {
    settings({{"ThumbComponent", code}});
    ProbeCommon::expired = {lower(kComponents[code - 1])};
    Outcome o = thumb(200, 0, 0);
    // The ended response leaves the member as an exception, which run catches, so there is no
    // result to look at here.
    EXPECT_TRUE(o.ended) << code;
    EXPECT_EQ(o.output, messages[code - 1]);
  }
  // The message comes before the component is created, so the log stays empty for the three codes.
  EXPECT_TRUE(log().lines.empty());
}

TEST_F(ThumbMakerTest, TrueOnlyWhenTheThumbnailFileIsThere) {
  // RateTF 0 selects the fixed size, so width 200 on 800 x 600 gives a height of 150.
  settings({{"ThumbComponent", 1}, {"RateTF", 0}, {"ThumbWidth", 200}, {"ThumbHeight", 0}});
  pictureSize(800, 600);
  log().writes = false;  // the component reports no failure but writes nothing
  Variant file("/UpFiles/a.jpg"), target("/UpFiles/s.jpg");
  EXPECT_FALSE(run("CreateThumbs", file, target).result.boolean());
  // The full sequence up to Save was made, so the False above comes from the missing file and not
  // from a step left out.
  EXPECT_EQ(log().calls(), (Calls{kOpen, "Width=Integer 200", "Height=Double 150", kSave}));
  log().writes = true;
  // file and target hold disk paths by now, and the same call succeeds once the fake writes its
  // file.
  EXPECT_TRUE(run("CreateThumbs", file, target).result.boolean());
}

TEST_F(ThumbMakerTest, SettingsThatCannotBeUsedRaiseNamingTheSetting) {
  settings({{"ThumbComponent", 1}});
  pictureSize(800, 600);
  // row holds the columns to change and expect a part of the error text that names the setting or
  // side at fault.
  struct Case {
    std::initializer_list<std::pair<const char*, Variant>> row;
    const char* expect;
    bool text = false;  // text in a number column: only SQLite stores it
  } cases[] = {
      {{{"RateTF", 0}, {"ThumbWidth", "abc"}}, "ThumbWidth is not a whole number", true},
      {{{"RateTF", 0}, {"ThumbWidth", 0}, {"ThumbHeight", -5}}, "height must not be negative"},
      {{{"RateTF", 1}, {"ThumbRate", -1}}, "rate must not be negative"},
      {{{"RateTF", 1}, {"ThumbRate", "half"}}, "ThumbRate is not a number", true},
      {{{"ThumbComponent", "x"}}, "ThumbComponent is not a whole number", true},
  };
  for (const auto& c : cases) {
    // PostgreSQL refuses text in a number column, so the setup itself would fail there.
    if (c.text && f.onPostgres()) continue;
    settings(c.row);
    Variant file("/UpFiles/a.jpg"), target("/UpFiles/s.jpg");
    try {
      run("CreateThumbs", file, target);
      ADD_FAILURE() << c.expect << ": no error";
    } catch (const qw::Error& e) {
      // A part of the text is compared, so the rest of the message may change freely.
      EXPECT_NE(e.description().find(c.expect), std::string::npos) << e.description();
      EXPECT_EQ(e.source(), "Thumb");
    }
    // settings changes just the columns it is given, so the row is put back to usable values
    // before the next case.
    settings({{"ThumbComponent", 1}, {"RateTF", 1}, {"ThumbRate", 0.5}, {"ThumbWidth", 0}, {"ThumbHeight", 0}});
  }
  // With no settings row at all the call must raise too, and not answer False as for component 0.
  f.exec("DELETE FROM QW_Thumb");
  Variant file("/UpFiles/a.jpg"), target("/UpFiles/s.jpg");
  EXPECT_THROW(run("CreateThumbs", file, target), qw::Error);
  // The log was not cleared in this test, so this covers the cases above as well: none of them got
  // as far as creating a component.
  EXPECT_TRUE(log().lines.empty());
}

}  // namespace
}  // namespace qw::test::thumb
