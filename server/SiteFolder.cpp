/*
 * Converts site files to their installed bytes and writes them, either as a whole tree or one at a
 * time when the target differs. Both ways pass through installedBytes, so a copied file and a
 * refreshed one come out the same.
 */
#include "server/SiteFolder.h"

#include "host/core/Error.h"
#include "host/fs/FileIO.h"
#include "host/http/StaticFiles.h"
#include "host/text/CodePage.h"

namespace qw::server {

namespace fs = std::filesystem;

namespace {

bool isAscii(std::string_view s) {
  for (char c : s)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

bool isCp936Label(const std::string& label) {
  return label == "gb2312" || label == "gbk" || label == "gb18030" || label == "cp936" || label == "x-gbk";
}

std::string readSource(const fs::path& file) {
  std::string bytes;
  if (!qw::fs::readFile(file.string(), bytes)) raise(err::FileNotFound, "cannot read " + file.string());
  return bytes;
}

}  // namespace

std::string SiteFolder::installedBytes(const fs::path& file, std::string bytes) {
  if (!http::StaticFiles::isText(file) || isAscii(bytes) || !text::isValidUtf8(bytes)) return bytes;
  // Reached only by non-ASCII text that is valid UTF-8; a declared charset outside the code page
  // 936 labels keeps the bytes unchanged.
  std::string declared = http::StaticFiles::declaredCharset(file, bytes);
  if (!declared.empty() && !isCp936Label(declared)) return bytes;
  return text::toCp936(bytes);
}

void SiteFolder::copyTree(const fs::path& from, const fs::path& to) {
  fs::create_directories(to);
  // The iterator yields a folder before its contents, so each file's target folder already exists.
  for (auto it = fs::recursive_directory_iterator(from); it != fs::recursive_directory_iterator(); ++it) {
    fs::path target = to / fs::relative(it->path(), from);
    if (it->is_directory())
      fs::create_directories(target);
    else if (it->is_regular_file())
      qw::fs::writeFileAtomic(target.string(), installedBytes(it->path(), readSource(it->path())));
  }
}

bool SiteFolder::refreshFile(const fs::path& from, const fs::path& to) {
  std::string want = installedBytes(from, readSource(from)), have;
  // Compares installed forms: against the raw source, a converted file would look changed on every
  // run.
  if (qw::fs::readFile(to.string(), have) && have == want) return false;
  fs::create_directories(to.parent_path());
  qw::fs::writeFileAtomic(to.string(), want);
  return true;
}

}  // namespace qw::server
