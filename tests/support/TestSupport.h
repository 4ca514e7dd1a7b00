// Fixtures shared by the tests: a temporary folder removed at the end of
// the test, and the source and build folders of this checkout.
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

}  // namespace qw::test
