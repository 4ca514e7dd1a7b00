/*
 * Renders the dialog for adding or editing one label, driven by a LabelWizardInfo description.
 * render() checks the right, loads the stored label if an id was given, turns its text into one
 * value per parameter through readValues(), and builds the form from those values. Values are
 * matched by position throughout, so the order of the parameters has to agree with the label
 * function, the form rows and the closing script calls.
 */
#include "template/wizards/LabelWizard.h"

#include <cassert>

#include "cms/LabelDispatch.h"
#include "host/core/StringFunctions.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/text/AsciiText.h"
#include "host/text/Escape.h"

namespace qw::tmpl {

namespace {

// Searches from the start again after each removal, so a mark formed by joining the remaining
// pieces goes as well. An empty mark would be found forever, hence the test before the search.
std::string without(std::string text, std::string_view mark) {
  for (size_t at; !mark.empty() && (at = text.find(mark)) != std::string::npos;) text.erase(at, mark.size());
  return text;
}

// Only the value is escaped; names are expected to be plain identifiers.
std::string hidden(std::string_view name, std::string_view value) {
  return "<input type=\"hidden\" name=\"" + std::string(name) + "\" id=\"" + std::string(name) + "\" value=\"" +
         text::attrEncode(value) + "\">\n";
}

std::string joined(const std::vector<std::string>& parts) {
  std::string out;
  for (const std::string& p : parts) out += (out.empty() ? "" : ",") + p;
  return out;
}

// The caller must check that info.preview is not null, since a std::string cannot be built from a
// null pointer.
std::string previewLink(const LabelWizardInfo& info) {
  return " <a href=\"javascript:void(0);\" onClick=\"window.open('../View/" + std::string(info.preview) +
         "','new','left=250,top=50,width=" + std::to_string(info.previewWidth) +
         ",height=" + std::to_string(info.previewHeight) + "');\"><font color=\"red\">点此预览</font></a>";
}

}  // namespace

// Catches a description whose parameter count differs from the label function's, which would shift
// values against parameters. As an assert it vanishes in builds that define NDEBUG.
LabelWizard::LabelWizard(const LabelWizardInfo& info) : info_(info) {
  assert(cms::labelFunction(info.function) &&
         cms::labelFunction(info.function)->params.size() == info.params.size());
}

const MemberTable& LabelWizard::members() const {
  using M = Members<LabelWizard>;
  // Built on the first call and shared by all wizards afterwards; the flag only selects which of
  // the two tables is returned.
  static const MemberTable withChannels(pageMembers(), {M::method("ReturnChannel", &LabelWizard::ReturnChannel, 1)});
  return info_.returnChannel ? withChannels : pageMembers();
}

Variant LabelWizard::ReturnChannel(Args a) {
  WizardForm form(services(), db());
  const WizardCell channels{.widget = Widget::Channels, .value = 1};
  std::string out = form.cell(channels, {a[0].text()});
  // A lone &nbsp; is the filler of an empty cell, so the caller gets an empty string instead.
  return Variant(out == "&nbsp;" ? std::string() : out);
}

// Returns exactly one value for each entry of info.params, in that order, whether the label is new
// or stored. render() relies on this when it indexes the result.
std::vector<std::string> LabelWizard::readValues(const LabelWizardInfo& info, bool stored, std::string_view content) {
  std::vector<std::string> parts;
  if (stored) {
    // For a function Fn the text {$Fn("a",5,true)} is stripped to a,5,true and then split at the
    // commas into three parts.
    std::string text = without(std::string(content), "{$" + std::string(info.function) + "(");
    text = without(without(std::move(text), ")}"), "\"");
    // The <= lets a trailing comma yield a final empty part: "a," gives "a" and "". When no comma
    // is left, min() turns npos into the end of the text, and the next step ends the loop.
    for (size_t at = 0; at <= text.size();) {
      size_t comma = std::min(text.find(',', at), text.size());
      parts.push_back(text.substr(at, comma - at));
      at = comma + 1;
    }
  }
  std::vector<std::string> out;
  for (size_t i = 0; i < info.params.size(); ++i) {
    const LabelParam& p = info.params[i];
    std::string v;
    if (!stored) {
      v = p.fresh ? p.fresh : "";
    } else {
      // Missing parts at the end become empty, and surplus parts are ignored.
      v = i < parts.size() ? parts[i] : "";
      if (p.kind == ParamKind::Flag || p.kind == ParamKind::YesNo) {
        // Both kinds end as exactly "true" or "false". A YesNo also accepts whole numbers: "00" is
        // false and "2" is true. A Flag knows only the word, in either case, so "1" becomes
        // "false".
        const bool number = p.kind == ParamKind::YesNo && wizardWholeNumber(v);
        v = (number ? v.find_first_not_of('0') != std::string::npos : text::asciiLower(v) == "true") ? "true" : "false";
      }
      // The "0" is not empty, so the default below does not replace it.
      if (p.kind == ParamKind::Number && !wizardWholeNumber(v)) v = "0";
      if (p.kind == ParamKind::Trimmed) v = trimmedText(Variant(v));
    }
    // Applies to new and stored labels alike, after the clean-up by kind, so text that trimming
    // leaves empty also gets the default.
    if (v.empty()) v = p.def;
    out.push_back(std::move(v));
  }
  return out;
}

void LabelWizard::render() {
  if (!services().allowed(0, "QWTL10001"))
    services().refuse(info_.refuseBack ? Services::Refusal::Back : Services::Refusal::Close);
  std::string folderId = field("FolderID");
  const std::string labelId = trimmedText(
      info_.labelIdAnywhere ? Variant(services().requestValue("LabelID")) : request().QueryString("LabelID"));
  // A flag fixed by the description wins; otherwise an edited label keeps its stored flag and a
  // new one starts empty.
  std::string name, description, content, flag = info_.flag ? info_.flag : "";
  const bool stored = !labelId.empty();
  if (stored) {
    auto rs = db().query("SELECT LabelName, FolderID, Description, LabelContent, LabelFlag, LabelType FROM QW_Label "
                         "WHERE ID = ?",
                         {Variant(labelId)});
    // A label of another type is treated just like a missing one. End() has to leave the method
    // here, because the lines below read fields from the same recordset.
    if (rs->eof() || rs->field("LabelType").lng() != 0) {
      write("<Script>alert('参数传递出错!');top.close();</Script>");
      response().End();
    }
    // Strips the wrapping for display: {LB_News} is shown as News.
    name = without(without(rs->field("LabelName").text(), "{LB_"), "}");
    // The stored folder replaces the one given in the request.
    folderId = rs->field("FolderID").text();
    description = rs->field("Description").text();
    content = rs->field("LabelContent").text();
    if (!info_.flag) flag = rs->field("LabelFlag").text();
  }
  const std::vector<std::string> values = readValues(info_, stored, content);

  std::string out = "<html>\n<head>\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\n"
                    "<link href=\"../../Inc/ModeWindow.css\" rel=\"stylesheet\" type=\"text/css\">\n";
  const std::string common = "<script language=\"JavaScript\" src=\"../../JS/Common.js\"></script>\n";
  const std::string own = "<script language=\"JavaScript\" src=\"../LabelJS/LabelWizard.js\"></script>\n"
                          "<script language=\"JavaScript\" src=\"" + std::string(info_.script) + "\"></script>\n";
  out += info_.commonFirst ? common + own : own + common;
  out += "</head>\n<body leftmargin=\"0\" topmargin=\"0\" marginwidth=\"0\" marginheight=\"0\" scroll=\"no\">\n"
         "<div align=\"center\">\n";
  // The data attributes hand the browser script the function name and the comma-joined lists of
  // field sources and captions, both sized by the parameter count.
  out += "<form accept-charset=\"GB18030\" name=\"myform\" id=\"myform\" method=\"post\" action=\"AddLabelSave.asp\" data-kind=\"" +
         std::string(info_.function) + "\" data-fields=\"" +
         text::attrEncode(joined(WizardForm::sources(info_.rows, info_.params.size(), info_.constant ? info_.constant : ""))) +
         "\" data-captions=\"" + text::attrEncode(joined(WizardForm::captions(info_.rows, info_.params.size()))) + "\">\n";
  out += hidden("LabelContent", "") + hidden("LabelFlag", flag) + hidden("Action", stored ? "Edit" : "Add") +
         hidden("LabelID", stored ? labelId : "") + hidden("FileUrl", std::string(info_.function) + ".asp");
  // Both puts a break before and after the basics block, None puts none, and any other setting
  // only the one after.
  out += (info_.breaks == BasicsBreaks::Both ? "<br>\n" : "") + services().labelInfo(name, folderId, description) +
         (info_.breaks == BasicsBreaks::None ? "\n" : "\n<br>\n");

  WizardForm form(services(), db());
  // Both fieldsets are drawn by the same form object from the same values, so the rows of the
  // second still index the full list.
  auto fieldset = [&](const char* legend, std::span<const WizardRow> rows) {
    return "<fieldset style=\"width:96%\"><legend>" + std::string(legend) +
           "</legend>\n<table width=\"100%\" border=\"0\" cellpadding=\"3\" cellspacing=\"1\">\n" +
           form.rows(rows, values) + "</table>\n</fieldset>\n";
  };
  // split is the number of rows in the first fieldset. It must not exceed the row count, which
  // std::span requires of first() and subspan().
  if (info_.legend2) {
    out += fieldset(info_.legend, info_.rows.first(info_.split));
    out += fieldset(info_.legend2, info_.rows.subspan(info_.split));
  } else {
    out += fieldset(info_.legend, info_.rows);
  }
  out += "<div style=\"margin:6px\"><input type=\"button\" name=\"SubmitBtn\" id=\"SubmitBtn\" class=\"buttonstyle\" "
         "value=\" 确 定 \" onClick=\"" + std::string(info_.okCall) + ";\"> <input type=\"button\" name=\"Submit2\" "
         "id=\"Submit2\" class=\"buttonstyle\" value=\" 取 消 \" onClick=\"top.close();\"></div>\n";
  const std::string heading = info_.siteWide ? "<b>附加说明:</b><font color=\"blue\">(此标签整站通用)</font>"
                                             : "<b>附加说明：</b>";
  const std::string link = info_.preview ? previewLink(info_) : "";
  out += "<table width=\"96%\" border=\"0\" cellpadding=\"2\" cellspacing=\"0\"><tr><td>" + heading +
         info_.note1 + (info_.previewInNote2 ? "" : link) + "</td></tr>\n";
  // note2 may be empty but not null, as it is dereferenced. With previewInNote2 set it must hold
  // text, since the link is written only as part of this row.
  if (*info_.note2) out += "<tr><td>" + std::string(info_.note2) + (info_.previewInNote2 ? link : "") + "</td></tr>\n";
  out += "</table>\n</form>\n</div>\n</body>\n</html>\n";

  std::string closing;
  for (const ClosingCall& c : info_.closing) {
    if (!c.function) continue;
    // The value number counts from 1, so it must lie between 1 and the parameter count.
    const std::string& v = values[c.value - 1];
    // A flag becomes 'True' or 'False' in quotes. Other values go in unquoted, so only whole
    // numbers are let through: "3" gives f(3); and "abc" gives f(); for a function f.
    const std::string argument = c.flagText ? (v == "true" ? "'True'" : "'False'") : wizardWholeNumber(v) ? v : "";
    closing += std::string(c.function) + "(" + argument + ");";
  }
  // Placed after the form's markup, so the fields these calls may touch have already been parsed.
  if (!closing.empty()) out += "<script language=\"JavaScript\">" + closing + "</script>\n";
  write(out);
}

}  // namespace qw::tmpl
