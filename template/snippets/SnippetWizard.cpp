/*
 * Turns one row of the wizard table into a complete form page. The record is opened first, then
 * its definition is spread into one string per table value, and that same list feeds both the form
 * rows and the closing script call. Values are addressed by position, counted from 1 in the table
 * and from 0 in the vectors. The page is collected in a string and written in one go at the end.
 */
#include "template/snippets/SnippetWizard.h"

#include <algorithm>
#include <cassert>

#include "cms/SnippetKinds.h"
#include "host/core/StringFunctions.h"
#include "host/text/AsciiText.h"
#include "host/text/Escape.h"

namespace qw::tmpl {

// The result has one entry per table value, whatever the length of config. For the headline
// wizard, "GetStripArticle,0,maybe,abc" gives "0", then "false" for the unreadable flag, then the
// default "1" for the column count.
std::vector<std::string> SnippetWizard::readValues(const WizardInfo& info, bool stored, std::string_view config) {
  std::vector<std::string> tokens;
  if (stored) tokens = cms::splitSnippetConfig(config);
  std::vector<std::string> out;
  for (size_t i = 0; i < info.values.size(); ++i) {
    const WizardValue& v = info.values[i];
    if (!stored) {
      out.emplace_back(v.fresh);
      continue;
    }
    // Token 0 is the kind name, so value i stands in token i + 1. A missing token reads as empty
    // and goes through the same switch; surplus tokens are ignored.
    std::string t = i + 1 < tokens.size() ? tokens[i + 1] : "";
    switch (v.kind) {
      case ValueKind::Text: break;
      case ValueKind::Number:
        if (!wizardWholeNumber(t)) t = v.fresh;
        break;
      // An empty or unknown flag becomes false even where the default for a new snippet is true.
      case ValueKind::Flag: t = text::asciiLower(t) == "true" ? "true" : "false"; break;
      case ValueKind::Style:
        // The length test is needed because find would accept a longer text that merely starts
        // with a listed letter.
        if (t.size() != 1 || std::string_view(v.choices).find(t[0]) == std::string_view::npos) t = v.fresh;
        break;
    }
    out.push_back(std::move(t));
  }
  return out;
}

std::vector<std::string> SnippetWizard::valueSources(const WizardInfo& info) {
  return WizardForm::sources(info.rows, info.values.size());
}

void SnippetWizard::render() {
  const std::string jsid = trimmedText(request().QueryString("JSID"));
  const std::string folderId = trimmedText(request().QueryString("FolderID"));
  // Exits by itself on a refusal or an unknown row, so it must come before the first output is
  // built.
  const Record r = openRecord(info_.jsType, info_.right, jsid, folderId, info_.trimStored);
  const std::vector<std::string> values = readValues(info_, r.stored, r.config);

  std::string sources;
  for (const std::string& s : valueSources(info_)) sources += (sources.empty() ? "" : ",") + s;

  std::string out = head(r.stored ? "修改JS" : "新建JS", {"../../JS/Common.js", "../LabelJS/SnippetWizard.js", info_.script});
  out += "<body leftmargin=\"0\" topmargin=\"0\" marginwidth=\"0\" marginheight=\"0\">\n<div align=\"center\">\n"
         "<form accept-charset=\"GB18030\" name=\"myform\" id=\"myform\" method=\"post\" action=\"AddJSSave.asp\" data-kind=\"" +
         text::attrEncode(info_.kind) + "\" data-fields=\"" + text::attrEncode(sources) + "\">\n";
  // JSConfig starts empty even for a stored snippet, since the client script composes it from the
  // fields.
  out += hiddenFields(r, info_.jsType, std::string(info_.className) + ".asp", "");
  out += infoBlock(r, info_.jsType) + "\n<br>\n";
  out += "<table width=\"96%\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\"><tr><td valign=\"top\"" +
         std::string(info_.preview ? " width=\"69%\"" : "") + ">\n<fieldset><legend>" + info_.legend +
         "</legend>\n<table width=\"100%\" border=\"0\" cellpadding=\"3\" cellspacing=\"1\">\n";
  WizardForm form(services(), db());
  out += form.rows(info_.rows, values);
  out += "</table>\n</fieldset></td>";
  if (info_.preview)
    out += "<td width=\"31%\" valign=\"top\" align=\"center\"><b>样式预览</b><div id=\"ViewStylePicArea\"></div></td>";
  out += "</tr></table>\n</form>\n</div>\n";

  if (info_.closing != Closing::None) {
    // closingValue counts from 1: the word list has 1, so values[0], "A" for a new snippet,
    // becomes SelectPicStyle('A').
    const WizardValue& v = info_.values[info_.closingValue - 1];
    const std::string& shown = values[info_.closingValue - 1];
    // The value enters the script without escaping, so its kind must be one that readValues
    // restricts; a Text value would be run as script.
    assert(v.kind == ValueKind::Number || v.kind == ValueKind::Style);
    // The table's readings leave only digits (Number) or a letter of the
    // table (Style) here.
    std::string arg = v.kind == ValueKind::Style ? "'" + shown + "'" : shown;
    out += std::string("<script language=\"JavaScript\">") +
           (info_.closing == Closing::SetDisabled ? "SetDisabled(" : "SelectPicStyle(") + arg + ");</script>\n";
  }
  write(out + "</body>\n</html>\n");
}

}  // namespace qw::tmpl
