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

namespace qw::tmpl {

enum class ValueKind : uint8_t { Text, Number, Flag, Style };

struct WizardValue {
  const char* name;
  ValueKind kind;
  const char* fresh = "";    // a new snippet's value, and the default of Number and Style
  const char* choices = "";  // Style: the letters allowed
};

// How a cell of the form is drawn.
enum class Widget : uint8_t {
  None,        // an empty cell
  Text,        // a text field; `check` says which client check runs when it is left
  Select,      // a select of `options`
  Radios,      // radio buttons of `options`
  Folder,      // the article folder select "ClassList"
  SubFolders,  // the checkbox "IncludeSubClass"
  OpenType,    // the link-target chooser (field "OpenType")
  DateRule,    // the date-rule select "DateRule"
  Blocks,      // a text block and a picture block, one shown by the type value `other`
  Picture,     // a read-only picture path with the picture picker and "清除"
  Color,       // a colour text with the colour dialog
  Note,        // the red note `options`
};

enum class Check : uint8_t { None, Number, BadChar };

// The two blocks of a value given as text or as a picture.
struct WizardBlocks {
  const char* typeField;  // the select that chooses: "0" text, any other value picture
  const char* wordId;
  const char* wordField;
  const char* picId;
  const char* picField;
  const char* wordNote;  // after the text field ("" for none)
};

struct WizardCell {
  Widget widget = Widget::None;
  int value = 0;              // the value shown (1-based position in the definition); 0 for none
  const char* caption = "";   // before the control (markup of the page's own)
  const char* field = "";     // the form field (Text, Select, Radios, Picture, Color)
  const char* options = "";   // Select, Radios: "value:caption|..."; Note: its text
  const char* event = "";     // Select: onChange; Radios: onClick ("{v}" is the option's value)
  const char* after = "";     // after the control
  Check check = Check::None;  // Text and the text block of Blocks
  const char* checkCaption = nullptr;  // the caption the check names (nullptr: `caption`)
  bool binary = false;        // the first option only for its own value, else the second
  int other = 0;              // Blocks: the position of the type value
  const WizardBlocks* blocks = nullptr;
  const char* width = "";     // the control's width ("70%")
};

struct WizardRow {
  WizardCell left;
  WizardCell right{};
  const char* id = "";  // the row's id ("" for none)
  bool span = false;    // `left` fills the row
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
