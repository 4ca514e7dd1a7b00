/*
 * Checks the picture engine and the scripted picture objects on top of it with small generated
 * files. Each test writes solid-colour sources into the fixture's directory, drives an object
 * through its script name, then loads the written file again and looks at size, format and single
 * pixels. The objects must be registered before the first make(), which the suite set-up does
 * once. Exact colour checks read lossless files; wider tolerances cover lossy formats, blending
 * and the soft edges of text.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "host/com/Registry.h"
#include "host/image/Components.h"
#include "host/image/ImageEngine.h"
#include "tests/support/TestSupport.h"

using namespace qw;
using namespace qw::image;

namespace {

class ImageTest : public ::testing::Test {
 protected:
  // The registry is shared by the whole process, so one registration serves every test of the
  // suite.
  static void SetUpTestSuite() { registerComponents(); }

  std::string path(const std::string& name) const { return (dir_ / name).string(); }
  // A picture of one colour written to `name`.
  std::string solid(const std::string& name, int w, int h, Rgb c) const {
    std::string p = path(name);
    // The extension in the name chooses the encoder, so a test picks its source format by naming
    // the file.
    ImageEngine::save(ImageEngine::create(w, h, c), p, ImageEngine::formatForPath(p, Format::Jpeg));
    return p;
  }
  static ObjectRef make(const char* progId) { return com::Registry::instance().create(progId); }
  // Loads the file again, so the check covers what was written and not what the object believes
  // its size to be.
  static void expectSize(const std::string& file, int w, int h) {
    Picture p = ImageEngine::load(file);
    EXPECT_EQ(p.width(), w) << file;
    EXPECT_EQ(p.height(), h) << file;
  }
  // Compares each channel by itself, bounds included; tolerance 0 asks for the exact colour. The
  // bool result can be summed, which the text tests use to count inked pixels.
  static bool near(Rgb a, Rgb b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
  }

  test::TempDir dir_;
};

const Rgb kRed{255, 0, 0}, kWhite{255, 255, 255}, kBlack{0, 0, 0};

TEST_F(ImageTest, FormatsRoundTripByContent) {
  struct Case {
    const char* name;
    Format format;
    // Largest difference allowed per channel: JPEG loses detail and GIF works from a palette,
    // while PNG and BMP must give the colour back unchanged.
    int tolerance;
  } cases[] = {{"a.jpg", Format::Jpeg, 8}, {"a.png", Format::Png, 0}, {"a.gif", Format::Gif, 8},
               {"a.bmp", Format::Bmp, 0}};
  for (const auto& c : cases) {
    std::string file = solid(c.name, 40, 30, {200, 30, 60});
    Picture p = ImageEngine::load(file);
    EXPECT_EQ(p.format(), c.format) << c.name;
    EXPECT_EQ(p.width(), 40);
    EXPECT_EQ(p.height(), 30);
    EXPECT_TRUE(near(ImageEngine::pixel(p, 20, 15), {200, 30, 60}, c.tolerance)) << c.name;
  }
  // Recognised by content: a PNG named .jpg is still a PNG.
  std::filesystem::copy_file(path("a.png"), path("png-named.jpg"));
  EXPECT_EQ(ImageEngine::load(path("png-named.jpg")).format(), Format::Png);
}

TEST_F(ImageTest, ResizeComponentModes) {
  std::string src = solid("src.jpg", 800, 600, kRed);
  struct Case {
    // From 800 x 600, mode 1 with width 200 gives height 600 * 200 / 800 = 150, and mode 2 with
    // height 150 gives width 200. The side that a mode derives itself is passed as 0.
    double w, h;
    int mode, expectW, expectH;
  } cases[] = {{200, 0, 1, 200, 150}, {0, 150, 2, 200, 150}, {200, 200, 0, 200, 200},
               {0.5, 0.5, 3, 400, 300}, {1, 1, 3, 800, 600}};
  // The lower-case spelling is deliberate input: the lookup has to ignore case, as the same object
  // is made as "wsImage.Resize" further down.
  ObjectRef r = make("wsimage.resize");
  r->call("LoadSoucePic", src);
  // Empty on purpose: GetSourceInfo fills both through its by-reference arguments.
  Variant w, h;
  r->call("GetSourceInfo", w, h);
  EXPECT_EQ(w.lng(), 800);
  EXPECT_EQ(h.lng(), 600);
  int n = 0;
  // All cases run on one object with one load. The last expects 800 x 600 again, which fails if an
  // earlier output had shrunk the source.
  for (const auto& c : cases) {
    std::string out = path("t" + std::to_string(n++) + ".jpg");
    r->call("OutputSpic", out, c.w, c.h, c.mode);
    expectSize(out, c.expectW, c.expectH);
  }
  EXPECT_EQ(r->get("errorinfo").str(), "");
}

TEST_F(ImageTest, JpegComponentResizesOnSaveAndDrawsText) {
  std::string src = solid("p.jpg", 300, 100, kWhite);
  ObjectRef j = make("Persits.Jpeg");
  j->call("Open", src);
  EXPECT_EQ(j->get("OriginalWidth").lng(), 300);
  EXPECT_GT(j->get("Expires").dbl(), 100000.0);  // far ahead: the component is usable

  ObjectRef font = get(j->get("Canvas"), "Font").obj();
  // As text, the colour is read with red first: the scan below looks for pure red. The ImageGen
  // test passes 255 for the same colour.
  font->put("Color", "&HFF0000");
  // A family that is not installed must still produce text, so the measuring and the ink count
  // below rely on a substitute font.
  font->put("Family", "No Such Family");
  font->put("Bold", true);
  font->put("size", 24);
  Variant canvas = j->get("Canvas");
  int shortW = call(canvas, "GetTextExtent", "水印").lng();
  int longW = call(canvas, "GetTextExtent", "水印文字 <&>").lng();
  EXPECT_GT(shortW, 20);
  EXPECT_GT(longW, shortW);
  call(canvas, "Print", 10, 10, "水印文字 <&>");
  // PNG although the source is a JPEG, so the pixel checks see no new compression loss.
  std::string marked = path("marked.png");
  j->call("Save", marked);

  Picture p = ImageEngine::load(marked);
  int red = 0;
  // Scans the measured width over 30 rows from the print position. Tolerance 60 counts solid
  // strokes and leaves out the paler blended edges.
  for (int y = 10; y < 40; ++y)
    for (int x = 10; x < 10 + longW; ++x) red += near(ImageEngine::pixel(p, x, y), kRed, 60);
  EXPECT_GT(red, 20);                                         // ink in the text's box
  EXPECT_EQ(ImageEngine::pixel(p, 290, 90).r, 255);           // untouched elsewhere
  EXPECT_TRUE(near(ImageEngine::pixel(p, 290, 90), kWhite, 0));

  // Sides handed over with a fraction become whole pixels.
  j->put("Width", 133.4);
  // 44.6 must become 45, where cutting the fraction off would give 44; 133.4 goes down to 133.
  j->put("Height", 44.6);
  std::string thumb = path("thumb.jpg");
  j->call("Save", thumb);
  expectSize(thumb, 133, 45);
}

TEST_F(ImageTest, ImageMarkWithOpacityAndTransparentColour) {
  std::string base = solid("base.png", 100, 100, kRed);
  // A black mark whose top-left quarter is white.
  Picture m = ImageEngine::create(20, 20, kBlack);
  // Mark pixels 0..9 in both directions are now white, the rest up to 19 black; the positions
  // checked below depend on this.
  m = ImageEngine::drawImage(m, 0, 0, ImageEngine::create(10, 10, kWhite), 1.0, std::nullopt);
  std::string markFile = path("mark.png");
  ImageEngine::save(m, markFile, Format::Png);

  ObjectRef j = make("Persits.Jpeg");
  j->call("Open", base);
  ObjectRef mark = make("Persits.Jpeg");
  mark->call("Open", markFile);
  // The mark is passed once as an object with white left out, then as a file path at half opacity
  // with no transparent colour, so both forms of the argument are covered.
  j->call("DrawImage", 10, 10, ObjectRef(mark), 1.0, "&HFFFFFF");
  j->call("DrawImage", 60, 60, markFile, 0.5);
  std::string out = path("out.png");
  j->call("Save", out);

  Picture p = ImageEngine::load(out);
  // The first mark covers 10..29, its white quarter 10..19. Pixel 12 therefore shows the base, and
  // pixel 25 the black part.
  EXPECT_TRUE(near(ImageEngine::pixel(p, 12, 12), kRed, 0));     // transparent part of the mark
  EXPECT_TRUE(near(ImageEngine::pixel(p, 25, 25), kBlack, 0));   // opaque part
  // The second mark covers 60..79. Black at half over red gives 255 / 2, about 128, in the red
  // channel; white at half lifts green and blue to 128. Tolerance 2 absorbs the rounding.
  EXPECT_TRUE(near(ImageEngine::pixel(p, 75, 75), {128, 0, 0}, 2));    // half over red
  EXPECT_TRUE(near(ImageEngine::pixel(p, 62, 62), {255, 128, 128}, 2));  // white at half
  EXPECT_TRUE(near(ImageEngine::pixel(p, 50, 50), kRed, 0));

  // The same through the resize component: percent opacity, 0 = no transparent colour.
  ObjectRef r = make("wsImage.Resize");
  r->call("LoadSoucePic", base);
  r->call("LoadImgMarkPic", markFile);
  // Offset -5 puts mark pixel (5, 5), white, on (0, 0) and mark pixel (15, 15), black, on (10,
  // 10). Black surviving there shows that 0 was not taken as the transparent colour.
  r->call("AddImgMark", out, -5, -5, 0, 100.0f);  // partly outside: cut, not an error
  Picture q = ImageEngine::load(out);
  EXPECT_TRUE(near(ImageEngine::pixel(q, 0, 0), kWhite, 0));
  EXPECT_TRUE(near(ImageEngine::pixel(q, 10, 10), kBlack, 0));
}

TEST_F(ImageTest, ImageGenThumbTextAndWaterMark) {
  std::string src = solid("g.png", 800, 600, kWhite);
  ObjectRef g = make("SoftArtisans.ImageGen");
  g->call("CreateImage", 500, 500, 0xFFFFFF);  // the readiness probe
  g->call("LoadImage", src);
  EXPECT_EQ(g->get("ImageFormat").lng(), static_cast<int>(Format::Png));
  // Only the height is given, so the width follows from the loaded picture: 800 * 150 / 600 = 200.
  // The square probe image would have given 150, so this also shows that LoadImage replaced it.
  g->call("CreateThumb", Variant(), 150, 0, true);  // first argument left out
  EXPECT_EQ(g->get("Width").lng(), 200);
  EXPECT_EQ(g->get("Height").lng(), 150);

  ObjectRef font = g->get("Font").obj();
  font->put("Height", 20);
  font->put("name", "Arial");
  font->put("Color", 255);  // red in the platform's order
  g->put("Text", "测试 Mark");
  // Measured after font and text are set, because the result is the box handed to DrawTextOnImage
  // and the area scanned for ink.
  int tw = g->get("TextWidth").lng(), th = g->get("TextHeight").lng();
  EXPECT_GT(tw, 30);
  EXPECT_GT(th, 10);
  g->call("DrawTextOnImage", 5, 5, tw, th);

  std::string markFile = solid("m.png", 20, 10, kBlack);
  // Position 8 is expected to be the bottom right corner.
  g->call("AddWaterMark", markFile, 8, 1.0f);
  std::string out = path("g-out.png");
  g->call("SaveImage", 0, g->get("ImageFormat"), out);

  Picture p = ImageEngine::load(out);
  EXPECT_EQ(p.format(), Format::Png);
  // Aims at the middle of the 20 x 10 mark, so a margin of a few pixels would still pass.
  EXPECT_TRUE(near(ImageEngine::pixel(p, 200 - 1 - 10, 150 - 1 - 5), kBlack, 0));  // bottom right
  EXPECT_TRUE(near(ImageEngine::pixel(p, 100, 100), kWhite, 0));
  int red = 0;
  for (int y = 5; y < 5 + th; ++y)
    for (int x = 5; x < 5 + tw; ++x) red += near(ImageEngine::pixel(p, x, y), kRed, 60);
  EXPECT_GT(red, 10);
}

TEST_F(ImageTest, PreviewComponent) {
  std::string src = solid("v.bmp", 800, 600, kRed);
  ObjectRef v = make("CreatePreviewImage.cGvbox");
  v->put("SetImageFile", src);
  EXPECT_EQ(v->get("SetPreviewImageSize").lng(), 120);
  // With size 100, the 800 x 600 source becomes 100 x 75.
  v->put("SetPreviewImageSize", 100);
  std::string out = path("v-small.bmp");
  v->put("SetSavePreviewImagePath", out);
  // Reading this property does the work: it makes the preview and returns whether that succeeded.
  EXPECT_TRUE(v->get("DoImageProcess").boolean());
  expectSize(out, 100, 75);
  EXPECT_EQ(ImageEngine::load(out).format(), Format::Bmp);

  // A missing source is reported as False here, whereas ImageEngine::load raises for one.
  v->put("SetImageFile", path("missing.jpg"));
  EXPECT_FALSE(v->get("DoImageProcess").boolean());
}

TEST_F(ImageTest, BadPicturesRaiseClearErrorsWithMemoryBounded) {
  auto write = [&](const std::string& name, const std::string& bytes) {
    // The stream is a temporary, so the file is flushed and closed before its path is returned.
    std::ofstream(path(name), std::ios::binary) << bytes;
    return path(name);
  };
  std::string good = solid("good.jpg", 600, 400, kRed);
  std::string bytes;
  {
    std::ifstream in(good, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  std::string hugePng = test::pngClaiming(30000, 30000);
  // The lengths are passed explicitly because the literals contain zero bytes, at which a plain C
  // string would end.
  std::string hugeBmp = "BM" + std::string(8, '\0') + std::string("\x36\0\0\0\x28\0\0\0", 8) +
                        std::string("\x30\x75\0\0\x30\x75\0\0\x01\0\x18\0", 12) + std::string(24, '\0');
  struct Case {
    const char* name;
    std::string bytes;
    // Text that the error description must contain; for the truncated file it is the file's own
    // name.
    const char* expect;
  } cases[] = {
      {"truncated.jpg", bytes.substr(0, bytes.size() / 2), "truncated.jpg"},
      {"text.jpg", "this is not a picture\n", "Not a JPEG, PNG, GIF or BMP"},
      {"huge.png", hugePng, "too large"},
      {"huge.bmp", hugeBmp, "too large"},
      {"empty.jpg", "", "empty"},
  };
  // A peak only ever rises, so the difference at the end is the growth caused by the cases in
  // between.
  long before = test::peakRssKiB();
  for (const auto& c : cases) {
    std::string file = write(c.name, c.bytes);
    std::string out = path(std::string("out-") + c.name);
    try {
      // Decoding may be deferred to the first use of the pixels.
      Picture p = ImageEngine::load(file);
      ImageEngine::save(ImageEngine::resize(p, 50, 40), out, Format::Jpeg);
      // Reached only when nothing was raised; it records the failure and lets the remaining cases
      // run.
      ADD_FAILURE() << c.name << " was accepted";
    } catch (const Error& e) {
      EXPECT_NE(e.description().find(c.expect), std::string::npos) << c.name << ": " << e.description();
    }
    // A failed conversion must leave no output file behind.
    EXPECT_FALSE(std::filesystem::exists(out)) << c.name;
    ObjectRef j = make("Persits.Jpeg");
    // Either Open or Save may raise, since the object too may put off decoding.
    EXPECT_THROW(
        {
          j->call("Open", file);
          j->call("Save", out);
        },
        Error)
        << c.name;
  }
  EXPECT_THROW(ImageEngine::load(path("missing.jpg")), Error);
  // The limit is 200 MiB; 30000 x 30000 pixels at three bytes each would need about 2.5 GiB.
  EXPECT_LT(test::peakRssKiB() - before, 200 * 1024);  // nothing near 30000 x 30000 was allocated
}

}  // namespace
