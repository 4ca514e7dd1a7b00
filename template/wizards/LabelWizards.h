// LabelWizards: the shape of a label wizard's table. A label wizard is a
// dialog page that composes one function label ("{$Name(v0,v1,...)}") in a
// form, reads a stored label back into it, and posts it to AddLabelSave;
// each wizard is one LabelWizardInfo row, drawn by the one engine
// LabelWizard. The article wizards' rows are in wizards/article/.
//
// A wizard's parameters are those of its label function, in the order and
// number of the function-label table (cms::labelFunctions, cms/LabelDispatch.h): `params` gives,
// position by position, how a stored part is read back and what a new label
// starts with; the names come from that table.
//
// Reading a stored part back (the label text without "{$Name(", ")}" and
// double quotes, split at every comma; a missing part is empty):
// - Text: as stored; Trimmed: without surrounding blanks; Flag: "true"
//   (any case) is "true", anything else "false"; YesNo: as Flag, and a
//   whole number is "false" for 0 and "true" for any other; Number: a whole
//   number as stored, anything else (empty included) "0".
// - Then, in a new label and a stored one alike, an empty value takes the
//   parameter's default `def` (a stored "0" stays "0").
// A new label starts every value at `fresh` (nullptr: empty), then the
// defaults.
#pragma once

#include <cstdint>
#include <span>

#include "template/wizards/WizardForm.h"

namespace qw::tmpl {

enum class ParamKind : uint8_t { Text, Trimmed, Flag, YesNo, Number };

struct LabelParam {
  ParamKind kind = ParamKind::Text;
  const char* def = "";           // the default of an empty value
  const char* fresh = nullptr;    // a new label's value before the default (nullptr: empty)
};

// A call after the end of the page that sets the form up for a value
// (1-based position); the value is written only when it is a whole number
// (else the argument is empty), or, for a flag, as the text 'True' or
// 'False'.
struct ClosingCall {
  const char* function = nullptr;  // nullptr: no call
  int value = 0;
  bool flagText = false;
};

// The line breaks around the label basics block.
enum class BasicsBreaks : uint8_t { Both, After, None };

struct LabelWizardInfo {
  const char* function = "";      // "GetArticleList": the class, its page (+ ".asp") and the label function
  const char* script = "";        // the wizard's own client script ("../LabelJS/GetArticleList.JS")
  bool commonFirst = false;       // "../../JS/Common.js" is loaded before the own script
  const char* legend = "";        // the fieldset's legend
  const char* legend2 = nullptr;  // a second fieldset from row `split` on (nullptr: one fieldset)
  int split = 0;
  std::span<const LabelParam> params{};
  std::span<const WizardRow> rows{};
  const char* flag = nullptr;                // the fixed label flag ("0", "1", "2"); nullptr keeps the stored one
  const char* okCall = "InsertScriptFun()";  // behind " 确 定 "
  bool siteWide = false;                     // the notes say "(此标签整站通用)"
  const char* note1 = "";                    // the first note (markup)
  const char* note2 = "";                    // the second note (markup; "" for none)
  const char* preview = nullptr;             // the sample page under "../View/" (nullptr: none)
  int previewWidth = 0, previewHeight = 0;
  bool previewInNote2 = false;     // the preview link ends the second note instead of the first
  ClosingCall closing[2] = {};
  const char* constant = nullptr;  // the value of a parameter no cell shows
  bool returnChannel = false;      // the class publishes ReturnChannel (the channel selector)
  const char* caption = "";        // the wizard's name in the wizard menu
  // LabelID from any request collection with quotes removed (Common.G),
  // not from the query string alone.
  bool labelIdAnywhere = false;
  bool refuseBack = false;  // a refused right goes back one step instead of closing the dialog
  BasicsBreaks breaks = BasicsBreaks::Both;
};

}  // namespace qw::tmpl
