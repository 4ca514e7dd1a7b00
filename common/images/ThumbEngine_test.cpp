// The picture engine on the real image components: thumbnails and marks
// that can be measured, and damaged pictures that must not cost the batch.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/images/ThumbTestSite.h"
#include "host/image/ImageEngine.h"

using qw::Variant;
using qw::image::ImageEngine;
using qw::image::Rgb;

namespace qw::test::thumb {
namespace {

const Rgb kWhite{255, 255, 255}, kRed{255, 0, 0};

// The limits are loose because JPEG compression and smoothed letter edges shift colours; white
// still fails on green and blue.
bool reddish(Rgb p) { return p.r > 180 && p.g < 110 && p.b < 110; }

// Red pixels of a region, sampled every `step` pixels.
int redPixels(const std::string& file, int x0, int y0, int x1, int y1, int step) {
  auto pic = ImageEngine::load(file);
  int n = 0;
  // The right and bottom bounds are excluded, so a full picture can be passed as 0, 0, width,
  // height.
  for (int y = y0; y < y1; y += step)
    for (int x = x0; x < x1; x += step) n += reddish(ImageEngine::pixel(pic, x, y));
  return n;
}

std::string bytesOf(const std::string& path) {
  // Binary mode keeps the bytes exact for comparison. A file that cannot be opened gives an empty
  // string, so a deleted picture does not pass as unchanged.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class ThumbEngineTest : public ThumbTest {
 protected:
  void SetUp() override {
    ThumbTest::SetUp();
    useRealComponents();
  }
  std::string picture(const std::string& sitePath, int w, int h, Rgb c = kWhite) {
    std::filesystem::create_directories(std::filesystem::path(disk(sitePath)).parent_path());
    ImageEngine::save(ImageEngine::create(w, h, c), disk(sitePath), ImageEngine::formatForPath(sitePath, qw::image::Format::Jpeg));
    return sitePath;
  }
};

TEST_F(ThumbEngineTest, ThumbnailFromTheCleanPictureThenTheTextMarkAtBottomRight) {
  settings({{"ThumbComponent", 1}, {"RateTF", 0}, {"ThumbWidth", 200}, {"ThumbHeight", 0}, {"MarkComponent", 1},
            {"MarkType", 1}, {"MarkText", "A&B <站>"}, {"MarkFontColor", "#FF0000"}, {"MarkFontSize", 24},
            {"MarkFontName", "Arial"}, {"MarkFontBond", 1}, {"MarkPosition", 5}});
  picture("/UpFiles/a.jpg", 800, 600);
  Variant file("/UpFiles/a.jpg"), thumb("/UpFiles/s_a.jpg");
  // The thumbnail has to come before the mark: both calls use a.jpg, and a mark drawn first would
  // be scaled into the thumbnail and fail the zero-red check.
  EXPECT_TRUE(run("CreateThumbs", file, thumb).result.boolean());
  run("AddWaterMark", file);

  auto small = ImageEngine::load(disk("/UpFiles/s_a.jpg"));
  EXPECT_EQ(small.width(), 200);
  // ThumbHeight 0 leaves the height to the proportions: 600 * 200 / 800 = 150.
  EXPECT_EQ(small.height(), 150);
  EXPECT_EQ(redPixels(disk("/UpFiles/s_a.jpg"), 0, 0, 200, 150, 5), 0) << "the thumbnail has no mark";
  // The exact letter shapes depend on the font, so the test asks for more than 10 red hits among
  // 75 x 15 = 1125 samples instead of fixed pixels.
  EXPECT_GT(redPixels(disk("/UpFiles/a.jpg"), 650, 570, 800, 600, 2), 10) << "the mark is at the bottom right";
  EXPECT_EQ(redPixels(disk("/UpFiles/a.jpg"), 0, 0, 640, 560, 16), 0);

  // A picture mark with the other two components: the mark's white is left out.
  auto logo = ImageEngine::drawImage(ImageEngine::create(40, 20, kRed), 0, 0, ImageEngine::create(20, 20, kWhite), 1.0,
                                     std::nullopt);
  // The logo is white for x 0 to 19 and red for x 20 to 39. PNG is lossless, so the white stays
  // exactly #FFFFFF, the colour set as transparent.
  ImageEngine::save(logo, disk("/UpFiles/logo.png"), qw::image::Format::Png);
  // The loop below sets MarkComponent alone and relies on these values staying in the row.
  settings({{"MarkType", 2}, {"MarkPicture", "/UpFiles/logo.png"}, {"MarkWidth", 40}, {"MarkHeight", 20},
            {"MarkOpacity", 1}, {"MarkTranspColor", "#FFFFFF"}, {"MarkPosition", 1}});
  for (int code : {2, 3}) {
    SCOPED_TRACE(code);
    settings({{"MarkComponent", code}});
    // Drawn afresh for each component, so a mark left by the previous pass cannot satisfy the
    // checks.
    picture("/UpFiles/b.jpg", 300, 200, {0, 0, 255});
    Variant b("/UpFiles/b.jpg");
    run("AddWaterMark", b);
    auto p = ImageEngine::load(disk("/UpFiles/b.jpg"));
    // x = 32 is well inside the red half, away from the edge at 20 where JPEG blends the colours.
    EXPECT_TRUE(reddish(ImageEngine::pixel(p, 32, 10))) << "the mark's red half, top left";
    EXPECT_GT(ImageEngine::pixel(p, 10, 10).b, 200) << "its white half is transparent";
    EXPECT_GT(ImageEngine::pixel(p, 150, 150).b, 200);
  }
}

// Each bad picture raises an error the caller can catch, naming the site
// path; the stored file stays as it was, no thumbnail is made, and the next
// picture of the same request is handled.
TEST_F(ThumbEngineTest, ABadPictureRaisesAndTheNextOneIsStillHandled) {
  picture("/UpFiles/good.jpg", 600, 400);
  std::string jpeg = bytesOf(disk("/UpFiles/good.jpg"));
  // Three kinds of damage: no picture at all, a real JPEG that breaks off halfway through its
  // data, and a small file that claims 900 million pixels.
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"/UpFiles/x.jpg", "this is a text file\n"},
      {"/UpFiles/cut.jpg", jpeg.substr(0, jpeg.size() / 2)},
      {"/UpFiles/huge.png", pngClaiming(30000, 30000)},
  };
  settings({{"RateTF", 0}, {"ThumbWidth", 100}, {"ThumbHeight", 0}, {"MarkType", 1}, {"MarkText", "mark"},
            {"MarkFontColor", "#FF0000"}, {"MarkPosition", 5}});
  // Measured after good.jpg has been made, so the cost of drawing it is not charged to the loop.
  long before = peakRssKiB();
  for (int code : {1, 2, 3, 4}) {
    // Code 4 is tried for thumbnails only; marks then go through component 1, which is why the
    // mark call is still expected to raise in that pass.
    settings({{"ThumbComponent", code}, {"MarkComponent", code == 4 ? 1 : code}});
    for (const auto& c : cases) {
      SCOPED_TRACE(std::to_string(code) + " " + c.name);
      file(c.name, c.bytes);
      auto page = f.page({.method = "POST", .path = "/admin/Dialog/UpFileSave.asp"});
      // The bad and the good picture go through this same object on one page, which is what shows
      // that a failure leaves it usable.
      Variant thumb(page.create("QW_Common.Thumb"));
      // The arguments go by reference and may come back as disk paths, so the checks below use
      // c.name.
      Variant name(c.name), small("/UpFiles/s_bad.jpg");
      // Component 4 answers False; wsImage.Resize is never given a png.
      const bool png = std::string(c.name).ends_with(".png");
      // Of the 12 combinations, 4 are silent: the three files with code 4, and huge.png with code
      // 2. The other 8 must raise; if one returns instead, failure stays empty and the name check
      // fails too.
      const bool silent = code == 4 || (code == 2 && png);
      std::string failure;
      try {
        EXPECT_FALSE(qw::call(thumb, "CreateThumbs", name, small).boolean());
        EXPECT_TRUE(silent) << "accepted";
      } catch (const qw::Error& e) {
        failure = e.description();
      }
      if (!silent) {
        EXPECT_NE(failure.find(c.name), std::string::npos) << failure;
        // The disk path ends in the site path, so finding c.name proves little alone; this shows
        // that the folder in front was removed.
        EXPECT_EQ(failure.find(site()), std::string::npos) << failure;
      }
      if (code == 2 && png) {
        EXPECT_NO_THROW(qw::call(thumb, "AddWaterMark", name));
      } else {
        EXPECT_THROW(qw::call(thumb, "AddWaterMark", name), qw::Error);
      }
      EXPECT_EQ(bytesOf(disk(c.name)), c.bytes) << "the stored file is kept";
      EXPECT_FALSE(std::filesystem::exists(disk("/UpFiles/s_bad.jpg")));

      Variant good("/UpFiles/good.jpg"), goodSmall("/UpFiles/s_good.jpg");
      EXPECT_TRUE(qw::call(thumb, "CreateThumbs", good, goodSmall).boolean());
      EXPECT_EQ(ImageEngine::load(disk("/UpFiles/s_good.jpg")).width(), 100);
      // Removed so that the next pass cannot pass its width check on this pass's thumbnail.
      std::filesystem::remove(disk("/UpFiles/s_good.jpg"));
    }
  }
  // A rate that asks for a huge thumbnail is refused, not attempted.
  settings({{"ThumbComponent", 1}, {"RateTF", 1}, {"ThumbRate", 50}});
  Variant good("/UpFiles/good.jpg"), big("/UpFiles/s_big.jpg");
  EXPECT_THROW(run("CreateThumbs", good, big), qw::Error);
  EXPECT_FALSE(std::filesystem::exists(disk("/UpFiles/s_big.jpg")));
  // The limit is 200 MiB; 900 million pixels would need over 850 MiB even at one byte each.
  EXPECT_LT(peakRssKiB() - before, 200 * 1024) << "nothing near 30000 x 30000 pixels was held";
}

}  // namespace
}  // namespace qw::test::thumb
