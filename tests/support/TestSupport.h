// Fixtures shared by the tests: a temporary folder removed at the end of
// the test, the source and build folders of this checkout, the picture
// tests' probes of bounded memory, and where the browser tests'
// screenshots go.
#pragma once

#include <cstdint>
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

// The start of a PNG file (signature and a valid header chunk) that claims
// a picture of `width` x `height` and holds no pixels.
std::string pngClaiming(uint32_t width, uint32_t height);

// The process's peak resident memory so far, in KiB.
long peakRssKiB();

// Runs one statement outside a transaction (CREATE/DROP DATABASE need that)
// on the PostgreSQL server `conninfo` names, over a link of its own, as
// another process would: this process's database layer neither runs nor
// counts it. False with the reason in `error`.
bool pgCommand(const std::string& conninfo, const std::string& sql, std::string& error);

}  // namespace qw::test
