// TemplatePickerPath: which folder the template-file picker shows (for its
// two pages, SelectTemplate, the dialog, and FolderList, the listing in its
// frame), and whether a file path given by a request lies in the template
// folder (the template pages, which write the files the picker offers).
//
// The current path is always the template folder (InstallDir + TemplateDir
// without its final "/") or a folder below it: an empty CurrPath, one with
// a ".." step, one that the site cannot map, or one outside the template
// folder (links resolved) gives the template folder. Letter case counts: on
// this file system "/TPL" is another folder than "/tpl", so folding case
// would let a request list a sibling of the template folder. Pure functions
// of the request they are given; nothing is kept.
#pragma once

#include <string>
#include <string_view>

namespace qw {
class PageComponent;
}

namespace qw::cms {

class TemplatePickerPath {
 public:
  // The site path of the template folder, without a final "/".
  static std::string templateFolder(std::string_view installDir, std::string_view templateDir);
  // The site path to list for a requested CurrPath, by the page's
  // configuration and site folder.
  static std::string current(PageComponent& page, std::string_view requested);
  // True when `sitePath` names a file below the template folder: it begins
  // with the folder's site path and "/", holds no "." or ".." step and no
  // backslash, and maps inside the folder on disk (links resolved). Letter
  // case counts, as for the current path.
  static bool holdsFile(PageComponent& page, std::string_view sitePath);
};

}  // namespace qw::cms
