/*
 * Supplies tests with a scratch folder, checkout paths, a forged PNG start, a memory reading and a
 * one-off database statement. The helpers keep no shared state. Folder paths come from the
 * environment first and fall back to values compiled in, and screenshot paths build on the build
 * folder.
 */
#include "tests/support/TestSupport.h"

#include <libpq-fe.h>
#include <sys/resource.h>

#include <cstdlib>
#include <random>

namespace qw::test {

TempDir::TempDir() {
  std::random_device rd;
  auto base = std::filesystem::temp_directory_path();
  for (;;) {
    path_ = base / ("qwtest-" + std::to_string(rd()) + std::to_string(rd()));
    std::error_code ec;
    // True only when a new folder was made, so a name already taken leads to another draw.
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

namespace {

std::string be32(uint32_t v) { return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; }

uint32_t crc32(const std::string& s) {
  uint32_t c = 0xFFFFFFFFu;
  for (unsigned char b : s) {
    c ^= b;
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1)));
  }
  return ~c;
}

}  // namespace

std::string pngClaiming(uint32_t width, uint32_t height) {
  // The explicit length 5 keeps the zero bytes, at which a plain C string would end.
  std::string ihdr = "IHDR" + be32(width) + be32(height) + std::string("\x08\x02\x00\x00\x00", 5);
  // 13 counts the data alone (4 + 4 + 5 bytes), while the checksum also covers the type name
  // before it.
  return "\x89PNG\r\n\x1a\n" + be32(13) + ihdr + be32(crc32(ihdr));
}

long peakRssKiB() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

std::filesystem::path screenshotPath(const std::string& name) { return buildDir() / "e2e" / (name + ".png"); }

bool pgCommand(const std::string& conninfo, const std::string& sql, std::string& error) {
  PGconn* conn = PQconnectdb(conninfo.c_str());
  bool ok = PQstatus(conn) == CONNECTION_OK;
  if (ok) {
    PGresult* res = PQexec(conn, sql.c_str());
    // A statement that returns rows has another status and counts as failure.
    ok = PQresultStatus(res) == PGRES_COMMAND_OK;
    if (!ok) error = PQresultErrorMessage(res);
    PQclear(res);
  } else {
    error = PQerrorMessage(conn);
  }
  PQfinish(conn);
  return ok;
}

}  // namespace qw::test
