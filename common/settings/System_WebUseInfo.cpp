/*
 * Measures the disk space of the site and shows it as a table of bars, one for each first-level
 * folder, one for the files directly in the root, and a total. Sizes come from folder objects made
 * through the configured file-system object, and share and sizeText turn them into a bar width and
 * a readable text. The four methods in the member table offer the same figures to callers by name:
 * two write a size into the page, two return a percentage.
 */
#include "common/settings/System_WebUseInfo.h"

#include <cmath>

#include "common/settings/SettingsMarkup.h"
#include "host/core/ConversionFunctions.h"
#include "host/fs/File.h"
#include "host/fs/Folder.h"
#include "host/page/Server.h"
#include "host/text/Escape.h"

namespace qw::common {

namespace {

std::shared_ptr<fs::Folder> folderVia(Server& server, std::string_view progId, const std::string& sitePath) {
  ObjectRef fso = server.CreateObject(progId);
  auto folder = as<fs::Folder>(fso->call("GetFolder", server.MapPath(sitePath)));
  // A configured object may answer GetFolder with something else; the cast then gives null, and
  // stopping here spares the callers a null check.
  if (!folder) raise(err::TypeMismatch, "GetFolder gave no folder", "System_WebUseInfo");
  return folder;
}

// Adds up only the files directly in the folder; those in subfolders are not counted.
uint64_t filesSize(const fs::Folder& folder) {
  uint64_t sum = 0;
  // Held in a local so that the collection stays alive for the loop; a temporary dereferenced in
  // the loop header could be gone before the first step.
  auto files = folder.files();
  for (const auto& f : *files) sum += f->size();
  return sum;
}

}  // namespace

const MemberTable& System_WebUseInfo::members() const {
  using M = Members<System_WebUseInfo>;
  // Built on the first call and shared by all instances. The number in each entry matches the
  // arguments the method reads.
  static const MemberTable t(pageMembers(),
                             {M::method("ShowSpaceInfo", &System_WebUseInfo::ShowSpaceInfo, 1),
                              M::method("Showspecialspaceinfo", &System_WebUseInfo::Showspecialspaceinfo, 1),
                              M::method("Drawbar", &System_WebUseInfo::Drawbar, 1),
                              M::method("Drawspecialbar", &System_WebUseInfo::Drawspecialbar, 0)});
  return t;
}

std::string System_WebUseInfo::sizeText(uint64_t bytes) {
  double value = static_cast<double>(bytes);
  const char* unit = "&nbsp;Byte";
  // The limit itself stays in the smaller unit: 1024 bytes print as 1024 Byte, 1025 as 1 KB.
  if (value > 1024) {
    // Integer division drops the rest here and nowhere else: 5000 bytes give 4 KB, while 1500000
    // give 1464 and then 1.4296875 MB.
    value = static_cast<double>(bytes / 1024);
    unit = "&nbsp;KB";
  }
  if (value > 1024) {
    value /= 1024;
    unit = "&nbsp;MB";
  }
  if (value > 1024) {
    value /= 1024;
    unit = "&nbsp;GB";
  }
  return "<font face=verdana>" + Variant(value).text() + unit + "</font>";
}

long System_WebUseInfo::share(uint64_t part, uint64_t total) {
  if (total == 0) return 0;
  // Both sides become doubles first, as integer division would give 0 for any part below the
  // total. 125 of 1000 is 12.5 and rounds to 12, 135 is 13.5 and rounds to 14.
  return CLng(Variant(static_cast<double>(part) / static_cast<double>(total) * 100)).lng();
}

uint64_t System_WebUseInfo::folderSize(const std::string& sitePath) {
  return folderVia(server(), services().config("FsoObjName"), sitePath)->size();
}

uint64_t System_WebUseInfo::programFilesSize() {
  return filesSize(*folderVia(server(), services().config("FsoObjName"), "/"));
}

Variant System_WebUseInfo::ShowSpaceInfo(Args a) {
  write(sizeText(folderSize("/" + a[0].text())));
  return {};
}

Variant System_WebUseInfo::Showspecialspaceinfo(Args a) {
  const std::string method = a[0].text();
  // Matches with case; a word other than these two writes nothing.
  if (method == "Program") write(sizeText(programFilesSize()));
  if (method == "All") write(sizeText(folderSize("/")));
  return {};
}

Variant System_WebUseInfo::Drawbar(Args a) {
  // Measures the whole site anew at each call, unlike render, which takes the total once.
  return Variant(share(folderSize("/" + a[0].text()), folderSize("/")));
}

Variant System_WebUseInfo::Drawspecialbar(Args) { return Variant(share(programFilesSize(), folderSize("/"))); }

void System_WebUseInfo::render() {
  if (!services().allowed(0, "QWST10007")) form_.refuse();
  auto root = folderVia(server(), services().config("FsoObjName"), "/");
  // Taken once before the loop, so all bars are measured against the same total.
  const uint64_t total = folderSize("/");

  std::string out = SettingsMarkup::head("空间查看", "", "../Inc/Admin_Style.CSS");
  out += "<body leftmargin=\"0\" topmargin=\"0\" marginwidth=\"0\" marginheight=\"0\">\n";
  out += SettingsMarkup::headingBar("系统空间使用情况");
  out += "<br><br>\n<table width=\"90%\" border=\"0\" align=\"center\" cellpadding=\"0\" cellspacing=\"1\" "
         "bgcolor=\"#CDCDCD\">\n";
  int bar = 1;
  auto folders = root->subFolders();
  for (const auto& sub : *folders) {
    const std::string name = sub->name();
    const uint64_t size = folderSize("/" + name);
    out += "<tr>\n<td height=\"25\" bgcolor=\"#EEF8FE\"><img src=\"../Images/Folder/folderclosed.gif\" width=\"20\" "
           "height=\"20\" align=\"absmiddle\"><b>" +
           text::htmlEncode(name) + "</b>&nbsp; 占用空间：&nbsp;<img src=\"../Images/pic/bar" + std::to_string(bar) +
           ".gif\" width=\"" + std::to_string(share(size, total)) + "\" height=\"10\">&nbsp;" + sizeText(size) +
           "</td>\n</tr>\n";
    // Bar images run from 1 to 10, then start over: the eleventh folder gets bar1 again.
    bar = bar == 10 ? 1 : bar + 1;
  }
  const uint64_t program = programFilesSize();
  out += "<tr>\n<td height=\"25\" bgcolor=\"#EEF8FE\">程序文件占用空间：&nbsp;<img src=\"../Images/pic/bar8.gif\" "
         "width=\"" +
         std::to_string(share(program, total)) + "\" height=\"10\">&nbsp;" + sizeText(program) + "</td>\n</tr>\n";
  out += "</table>\n<table width=\"90%\" border=\"0\" align=\"center\" cellpadding=\"3\" cellspacing=\"1\">\n"
         "<tr>\n<td height=\"28\" align=\"right\" bgcolor=\"#FFFFFF\"><font color=\"#006666\"><b>系统占用空间总计："
         "</b></font>" +
         sizeText(total) + "</td>\n</tr>\n</table>\n</body>\n</html>\n";
  write(out);
}

}  // namespace qw::common
