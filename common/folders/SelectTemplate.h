// SelectTemplate: the template-file picker dialog ("SelectTemplate.asp"):
// the list of folders visited, the listing frame (FolderList.asp) and the
// OK and Cancel buttons. The dialog returns the chosen file's site path, or
// the empty text when it closes without a choice. Only a logged-in
// administrator may open it; the folder it starts in is settled by
// TemplatePickerPath. No connection is opened.
#pragma once

#include <string_view>

#include "host/page/Page.h"

namespace qw::common {

class SelectTemplate : public qw::Page {
 public:
  std::string_view className() const override { return "SelectTemplate"; }

 protected:
  void render() override;
};

}  // namespace qw::common
