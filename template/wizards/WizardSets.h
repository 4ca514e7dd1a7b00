// WizardSets: every label wizard of the module, set by set (articles and
// site blocks, special topics, pictures and downloads), as the wizard menu
// lists them and a stored label finds its wizard.
#pragma once

#include <span>
#include <string_view>

#include "template/wizards/LabelWizards.h"

namespace qw::tmpl {

struct WizardSet {
  const char* caption;  // the set's legend in the wizard menu
  std::span<const LabelWizardInfo> wizards;
};

// The three sets, in menu order.
std::span<const WizardSet> wizardSets();
// The wizard that composes `function` (exact letter case, as the wizards
// write it); nullptr when none does.
const LabelWizardInfo* wizardFor(std::string_view function);

}  // namespace qw::tmpl
