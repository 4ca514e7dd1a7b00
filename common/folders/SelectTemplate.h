// SelectTemplate: the template-file picker dialog ("SelectTemplate.asp"):
// the list of folders visited, the listing frame (FolderList.asp) and the
// OK and Cancel buttons. The dialog returns the chosen file's site path, or
// the empty text when it closes without a choice.
#pragma once

#include "common/folders/TemplatePickerPage.h"

namespace qw::common {

class SelectTemplate : public TemplatePickerPage {
 public:
  std::string_view className() const override { return "SelectTemplate"; }

 protected:
  void render(const std::string& currPath) override;
};

}  // namespace qw::common
