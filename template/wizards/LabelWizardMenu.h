// LabelWizardMenu: the page "LabelWizardMenu.asp" through which the label
// browser reaches the label wizards, in the label dialog frame. Without a
// LabelID it lists the wizards (each opens empty in the browser's folder);
// with one it opens the wizard of that function label.
//
// Rules kept here:
// - The function-label right QWTL10001 is tested before anything is read.
// - Only a function label (LabelType 0) whose text calls a function that
//   has a wizard is opened; any other LabelID answers "参数传递出错!" and
//   the dialog closes.
// - The folder and label keys are URL-encoded in the addresses.
#pragma once

#include <span>
#include <string_view>

#include "host/page/Page.h"
#include "template/wizards/LabelWizards.h"

namespace qw::tmpl {

class LabelWizardMenu : public qw::Page {
 public:
  std::string_view className() const override { return "LabelWizardMenu"; }

 protected:
  void render() override;
};

}  // namespace qw::tmpl
