// FolderList: the listing in the template-file picker's frame
// ("FolderList.asp"): the subfolders of the current path, then its template
// files (htm, html, shtml; the extension is tested in lower case through
// Common.CheckFileShowOrNot), each name escaped for where it stands.
#pragma once

#include "common/folders/TemplatePickerPage.h"

namespace qw::common {

class FolderList : public TemplatePickerPage {
 public:
  std::string_view className() const override { return "FolderList"; }

  // The extension a file is tested with: after the last ".", lower case;
  // the whole name in lower case when it has no ".".
  static std::string extensionOf(const std::string& name);

 protected:
  void render(const std::string& currPath) override;
};

}  // namespace qw::common
