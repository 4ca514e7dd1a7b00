// LabelWizard: the one engine of the label wizard pages ("GetArticleList.asp"
// and the others under /admin/Template/Label/), each written from its row of
// a wizard table (LabelWizards.h).
//
// Rules kept here:
// - The function-label right QWTL10001 is tested before anything is read;
//   a refusal closes the dialog.
// - Edit mode reads only function labels (LabelType 0): a LabelID that
//   names no row, or a free label, answers "参数传递出错!" and closes the
//   dialog, as AddLabelSave does, so a wizard never rewrites a free label.
// - A stored part that does not fit (too few parts, a flag that is no
//   truth value, a number that is none) opens by the table's readings; it
//   never fails the page. Only a whole number reaches a closing call.
// - The form names, in its data-fields attribute, the fields that carry
//   the label's values in the function's order, so the client composer
//   (LabelWizard.js) writes exactly the parameters the function takes.
// - Every stored value is escaped where it is written.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/page/Page.h"
#include "template/wizards/LabelWizards.h"

namespace qw::tmpl {

class LabelWizard : public qw::Page {
 public:
  explicit LabelWizard(const LabelWizardInfo& info);
  std::string_view className() const override { return info_.function; }
  const MemberTable& members() const override;

  // The values of `info` for a stored label text (`stored`) or a new one.
  static std::vector<std::string> readValues(const LabelWizardInfo& info, bool stored, std::string_view content);

  // ReturnChannel(SelectChannelID): the channel selector with that channel
  // chosen ("" when no channel is open); GetArticleNavigation publishes it.
  Variant ReturnChannel(Args a);

 protected:
  void render() override;

 private:
  const LabelWizardInfo& info_;
};

// The page of one wizard of a table, created by its program identifier:
// `Row(W)` is the wizard's row.
template <auto Row, auto W>
class LabelWizardOf : public LabelWizard {
 public:
  LabelWizardOf() : LabelWizard(Row(W)) {}
};

}  // namespace qw::tmpl
