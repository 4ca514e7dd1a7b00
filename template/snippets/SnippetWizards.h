// SnippetWizards: the table of the five snippet wizards (column list,
// marquee, picture articles, headlines, word list): for each, its kind
// token, right and script, the values of its definition in their order
// with their defaults, and the rows of its form. The one engine
// (SnippetWizard) writes every wizard from its row of this table.
//
// A value's kind decides how a stored token is read back (a stored
// definition may be malformed and must still open, so it can be repaired):
// - Text: as stored (a missing token reads as empty);
// - Number: a whole number as stored; anything else (empty, missing, not a
//   number) reads as the value's default;
// - Flag: "true" (any case) is true; anything else reads as false;
// - Style: one letter of `choices`; anything else reads as the default.
// A new snippet shows every value's default (`fresh`).
//
// The table is constant data; the definition's value count of each kind is
// the count of its values here (the saver checks posted definitions by the
// same counts, cms::snippetKinds()).
#pragma once

#include <cstdint>
#include <span>

#include "template/wizards/WizardForm.h"

namespace qw::tmpl {

enum class ValueKind : uint8_t { Text, Number, Flag, Style };

struct WizardValue {
  const char* name;
  ValueKind kind;
  const char* fresh = "";    // a new snippet's value, and the default of Number and Style
  const char* choices = "";  // Style: the letters allowed
};

enum class Closing : uint8_t { None, SetDisabled, SelectPicStyle };

struct WizardInfo {
  const char* className;  // "AddClassJS": the page is className + ".asp"
  const char* kind;       // "GetArticleList": the definition's first token
  int jsType;             // 0 system, 1 free snippet
  const char* right;      // "QWTL10003"
  const char* script;     // the wizard's own client script
  const char* legend;
  std::span<const WizardValue> values;
  std::span<const WizardRow> rows;
  bool trimStored;        // file name, description and definition read without surrounding blanks
  bool preview;           // a column "样式预览" with the cell ViewStylePicArea beside the rows
  Closing closing;        // the call after the form, with the value `closingValue`
  int closingValue;
};

enum class Wizard : uint8_t { Class, Marquee, PicArticle, Strip, Word };
inline constexpr Wizard kWizards[] = {Wizard::Class, Wizard::Marquee, Wizard::PicArticle, Wizard::Strip,
                                      Wizard::Word};

const WizardInfo& wizardInfo(Wizard w);

}  // namespace qw::tmpl
