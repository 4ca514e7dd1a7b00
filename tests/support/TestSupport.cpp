#include "tests/support/TestSupport.h"

#include <cstdlib>
#include <random>

namespace qw::test {

TempDir::TempDir() {
  std::random_device rd;
  auto base = std::filesystem::temp_directory_path();
  for (;;) {
    path_ = base / ("qwtest-" + std::to_string(rd()) + std::to_string(rd()));
    std::error_code ec;
    if (std::filesystem::create_directory(path_, ec)) break;
  }
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::filesystem::path sourceDir() {
  const char* s = std::getenv("QWCMS_SOURCE_DIR");
  return s ? s : QWCMS_SOURCE_DIR_DEFAULT;
}

std::filesystem::path buildDir() {
  const char* s = std::getenv("QWCMS_BUILD_DIR");
  return s ? s : QWCMS_BUILD_DIR_DEFAULT;
}

std::filesystem::path screenshotPath(const std::string& name) { return buildDir() / "e2e" / (name + ".png"); }

}  // namespace qw::test
