// Fixtures shared by the tests: a temporary folder removed at the end of
// the test, the source and build folders of this checkout, and where the
// browser tests' screenshots go.
#pragma once

#include <filesystem>
#include <string>

namespace qw::test {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::string str() const { return path_.string(); }
  std::filesystem::path operator/(const std::string& p) const { return path_ / p; }

 private:
  std::filesystem::path path_;
};

std::filesystem::path sourceDir();
std::filesystem::path buildDir();
// Where a browser test keeps the screenshot `name`: build/e2e/<name>.png.
std::filesystem::path screenshotPath(const std::string& name);

}  // namespace qw::test
