// SnippetWizard: the one engine of the five snippet wizard pages
// ("AddClassJS.asp", "AddMarqueeArticleJS.asp", "AddPicArticleJS.asp",
// "AddStripArticleJS.asp", "AddWordJS.asp"), each written from its row of
// the wizard table (SnippetWizards).
//
// A wizard writes the form of one snippet definition: the editor frame's
// hidden fields and information block (SnippetEditor), then its own
// fields holding a stored definition spread back over them, or the
// defaults for a new snippet. It stores nothing: its client script
// composes the definition from the fields (the form names them, in the
// definition's order, in its data-fields attribute) and posts it to the
// snippet saver.
//
// Rules kept here, besides the editor frame's:
// - A stored definition that is malformed (too few values, a flag that is
//   no truth value, a number that is none) opens with the readings of
//   SnippetWizards, so it can be repaired; it never fails the page.
// - Only a validated integer or a style letter of the table reaches the
//   closing call (SetDisabled, SelectPicStyle).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "template/snippets/SnippetEditor.h"
#include "template/snippets/SnippetWizards.h"

namespace qw::tmpl {

class SnippetWizard : public SnippetEditor {
 public:
  explicit SnippetWizard(Wizard w) : info_(wizardInfo(w)) {}
  std::string_view className() const override { return info_.className; }

  // The values a definition gives the wizard `info` (position 1 first):
  // the defaults for a new snippet (`stored` false), else `config` read
  // by the value kinds of the table.
  static std::vector<std::string> readValues(const WizardInfo& info, bool stored, std::string_view config);
  // The form fields that carry each value, in the definition's order, as
  // the client script reads them: a field name, or "Type?TextField:PictureField".
  static std::vector<std::string> valueSources(const WizardInfo& info);

 protected:
  void render() override;

 private:
  const WizardInfo& info_;
};

// The page of one wizard, created by its program identifier.
template <Wizard W>
class SnippetWizardOf : public SnippetWizard {
 public:
  SnippetWizardOf() : SnippetWizard(W) {}
};

}  // namespace qw::tmpl
