// FolderList: the listing in the template-file picker's frame
// ("FolderList.asp"): the subfolders of the current path, then its template
// files (htm, html, shtml; the extension is tested in lower case through
// the service object's CheckFileShowOrNot), each name escaped for where it
// stands. Only a logged-in administrator may list; the folder listed is
// settled by TemplatePickerPath. No connection is opened.
#pragma once

#include <string>
#include <string_view>

#include "host/page/Page.h"

namespace qw::common {

class FolderList : public qw::Page {
 public:
  std::string_view className() const override { return "FolderList"; }

  // The extension a file is tested with: after the last ".", lower case;
  // the whole name in lower case when it has no ".".
  static std::string extensionOf(const std::string& name);

 protected:
  void render() override;
};

}  // namespace qw::common
