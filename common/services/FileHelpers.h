// FileHelpers: members of the service object Common that touch the site's
// files: create a folder path, delete a folder or a file, test that a file
// or folder exists, write and read a text file, filter an extension, and
// back up the database file.
//
// Rules kept here:
// - Every path stays inside the site folder. Site paths go through the
//   host's map-path (which refuses a path that leaves the site); disk paths
//   are checked with the one confinement helper. A refused path is a
//   failure like any other: False from the members that report by result,
//   a raised error from CheckDir and MakeNewsDir, which pass failures on.
// - DeleteFolder never removes the site root, the installation folder, a
//   configured top folder (channel, template, upload, snippet, special ...
//   folders of the configuration row, the channels' upload folders), nor a
//   folder that holds one of them; DeleteFolder and DeleteFile take no
//   wildcards, so one call removes at most the one item it names.
// - Each call makes its own file-system object from the identifier in the
//   configuration field FsoObjName and lets it go before returning.
// - Text files are code page 936 on disk (the file-system object's text
//   streams do the conversion); a file is replaced whole.
// Each member takes the late-bound arguments of the call; Common's member
// table forwards to these.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/services/Common.h"

namespace qw::common {

class FileHelpers {
 public:
  explicit FileHelpers(Common& c) : c_(c) {}

  Variant CreateListFolder(Args a);
  Variant DeleteFolder(Args a);
  Variant DeleteFile(Args a);
  Variant CheckFileShowOrNot(Args a);
  Variant BackUpData(Args a);
  Variant CheckDir(Args a);
  Variant CheckFile(Args a);
  Variant MakeNewsDir(Args a);
  Variant WriteTOFile(Args a);
  Variant ReadFromFile(Args a);

 private:
  // A fresh file-system object from FsoObjName; raises when it cannot be made.
  Variant fso();
  // The disk path of a site path; raises for a path that leaves the site.
  std::string mapSite(std::string_view sitePath);
  // `diskPath` when it lies inside the site folder; raises otherwise.
  std::string confined(const std::string& diskPath);
  // True when deleting `disk` would remove the site root, the installation
  // folder or a configured top folder. Refuses everything when the
  // configuration cannot be read.
  bool guarded(const std::string& disk);
  std::vector<std::string> guardedFolders();
  // True when `dbPath` may be copied: a file inside the site folder or the
  // site database file itself.
  bool backupSourceAllowed(const std::string& dbPath);

  Common& c_;
};

}  // namespace qw::common
