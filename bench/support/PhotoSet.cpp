/*
 * Makes a folder of generated JPEGs for a benchmark and sets a test site's thumbnail and mark
 * options. The file names are fixed before the fork, so parent and child agree on them, while the
 * drawing happens only in the child.
 */
#include "bench/support/PhotoSet.h"

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "host/core/Error.h"
#include "host/image/ImageEngine.h"
#include "tests/support/SiteFixture.h"

namespace qw::bench {

namespace {

using image::ImageEngine;

// A colour field with rows of text, so that the JPEG has real detail to
// decode; each picture has its own colours.
void makePhoto(const std::string& path, int width, int height, int n) {
  // The casts keep each colour in a byte: n = 2 gives red 94 and blue 178, and from n = 12 the red
  // wraps round (264 becomes 8).
  auto pic = ImageEngine::create(width, height, {uint8_t(60 + 17 * n), 140, uint8_t(200 - 11 * n)});
  image::TextStyle style{"", height / 11, true, {250, 240, uint8_t(30 + 20 * n)}};
  for (int y = 0; y < height; y += height / 9)
    pic = ImageEngine::drawText(pic, 20 + 7 * n, y, "图片缩略图 Thumbnail 水印 测试 " + std::to_string(n), style);
  ImageEngine::save(pic, path, image::Format::Jpeg, 90);
}

}  // namespace

PhotoSet::PhotoSet(int count, int width, int height) {
  folder_ = (std::filesystem::temp_directory_path() / ("qwbench-photos-" + std::to_string(::getpid()))).string();
  std::filesystem::create_directories(folder_);
  for (int i = 0; i < count; ++i) files_.push_back(folder_ + "/photo" + std::to_string(i + 1) + ".jpg");
  pid_t child = fork();
  if (child == 0) {
    int rc = 0;
    try {
      for (int i = 0; i < count; ++i) makePhoto(files_[i], width, height, i);
    } catch (...) {
      rc = 1;
    }
    // _exit skips the exit handlers and stdio buffers inherited from the parent, which would
    // otherwise run or be flushed twice.
    _exit(rc);
  }
  int status = 0;
  waitpid(child, &status, 0);
  if (child < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    raise(err::General, "The benchmark pictures could not be made in " + folder_, "PhotoSet");
}

PhotoSet::~PhotoSet() {
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(folder_, ec);
}

void useThumbAndTextMark(qw::test::SiteFixture& site) {
  // There is no WHERE, so every row of QW_Thumb gets these settings.
  site.exec(
      "UPDATE QW_Thumb SET ThumbComponent = 1, RateTF = 0, ThumbWidth = 200, ThumbHeight = 0, "
      "MarkComponent = 1, MarkType = 1, MarkText = ?, MarkFontSize = 24, MarkFontColor = '#FFFFFF', "
      "MarkFontName = '宋体', MarkFontBond = 1, MarkPosition = 5",
      {Variant("版权 A&B")});
}

}  // namespace qw::bench
