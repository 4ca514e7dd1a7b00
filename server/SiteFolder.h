// SiteFolder: the program's site files (the source tree's site/) as an
// installation holds them.
//
// The source tree stores the site's text files in code page 936; one
// written in UTF-8 by mistake is still installed right. The console's pages
// are gb2312, and a browser reads a script or style sheet that such a page loads in
// the page's code page, so the installed copy of a text file (the types
// StaticFiles serves with a charset: .htm, .html, .css, .js) is code page
// 936. A file that declares another charset, a file that is not valid
// UTF-8 (already code page 936), plain ASCII and every other file are
// installed as they are.
//
// Stateless; the functions may run on any thread. Errors raise qw::Error.
#pragma once

#include <filesystem>
#include <string>

namespace qw::server {

class SiteFolder {
 public:
  // The bytes that `file` of the source tree (its name decides the type)
  // holds once installed, given the source bytes.
  static std::string installedBytes(const std::filesystem::path& file, std::string bytes);
  // Copies the folder `from` into `to`, every file in its installed form.
  static void copyTree(const std::filesystem::path& from, const std::filesystem::path& to);
  // Writes the installed form of `from` over `to` when `to` is missing or
  // holds other bytes; true when it wrote.
  static bool refreshFile(const std::filesystem::path& from, const std::filesystem::path& to);
};

}  // namespace qw::server
