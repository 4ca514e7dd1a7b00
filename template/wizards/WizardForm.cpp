/*
 * Turns the rows of a wizard table and the values of one label into the form's markup. rows()
 * draws table rows and calls cell() for each cell, which picks the markup by widget and asks the
 * page services or the database for lists of folders, topics, channels and the like. sources() and
 * captions() walk the same rows without drawing, to tell which field and which caption belong to
 * each parameter. All of them share 1-based parameter positions, where 0 means that a cell carries
 * no value.
 */
#include "template/wizards/WizardForm.h"

#include <algorithm>
#include <cassert>

#include "cms/UploadArea.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/page/Services.h"
#include "host/core/StringFunctions.h"
#include "host/text/Escape.h"

namespace qw::tmpl {

namespace {

// Both views point into the option list they were cut from, so that text must outlive the options.
struct Option {
  std::string_view value, caption;
};

// Splits "value:caption|value:caption". Only the first colon of an item separates, so a caption
// may hold further ones, but neither part can hold "|". An item without a colon serves as both
// value and caption, because npos + 1 wraps to 0.
std::vector<Option> optionsOf(std::string_view list) {
  std::vector<Option> out;
  while (!list.empty()) {
    std::string_view item = list.substr(0, list.find('|'));
    list.remove_prefix(std::min(list.size(), item.size() + 1));
    size_t colon = item.find(':');
    out.push_back({item.substr(0, colon), item.substr(colon + 1)});
  }
  return out;
}

// Call it only on text that passed wizardWholeNumber: std::stol throws on text without digits, and
// nine digits fit a long of any size.
long numberOf(std::string_view s) { return std::stol(std::string(s)); }

// Compares as numbers, so "01" equals "1". If either side is not a whole number the answer is
// false, even for two identical texts.
bool sameNumber(std::string_view a, std::string_view b) {
  return wizardWholeNumber(a) && wizardWholeNumber(b) && numberOf(a) == numberOf(b);
}

// Whether option `i` of `opts` is the chosen one for `value`.
bool chosen(const std::vector<Option>& opts, size_t i, std::string_view value, Match match, const char* emptyAs) {
  // An empty value with `emptyAs` set is decided here, before any match rule, so the option named
  // there wins even under First or FirstNumber.
  if (value.empty() && emptyAs) return opts[i].value == emptyAs;
  switch (match) {
    case Match::Exact: return opts[i].value == value;
    case Match::Number: return sameNumber(opts[i].value, value);
    // Meant for two options: the first is chosen when the value equals it, otherwise the other.
    // With options "0" and "1", a stored "7" or an empty value chooses "1". A third option would
    // be marked along with the second.
    case Match::First: return (value == opts[0].value) == (i == 0);
    // Like First, but text that is no number falls back to the first option: with "0" and "1", "5"
    // chooses "1" while "x", "" and "00" choose "0". It also expects exactly two options.
    case Match::FirstNumber: return (wizardWholeNumber(value) && !sameNumber(value, opts[0].value)) == (i == 1);
  }
  return false;
}

// The search resumes behind the inserted text, so a replacement containing `from` is not replaced
// again. `from` must not be empty, or the loop would not end.
std::string replaced(std::string_view text, std::string_view from, std::string_view to) {
  std::string out(text);
  for (size_t at = 0; (at = out.find(from, at)) != std::string::npos; at += to.size()) out.replace(at, from.size(), to);
  return out;
}

// Encodes the value for a double-quoted attribute; `name` is written as it stands and must come
// from the code.
std::string attr(std::string_view name, std::string_view value) {
  return " " + std::string(name) + "=\"" + text::attrEncode(value) + "\"";
}

// The element id follows the field name unless `id` is given. The caption goes into the onBlur
// call between single quotes with attribute encoding only, so a table caption must not contain an
// apostrophe.
std::string textInput(std::string_view field, std::string_view value, std::string_view width, Check check,
                      std::string_view checkCaption, bool readOnly = false, std::string_view id = {}) {
  std::string out = "<input name=\"" + std::string(field) + "\" id=\"" + std::string(id.empty() ? field : id) +
                    "\" type=\"text\" class=\"textbox\"" + attr("value", value);
  if (!width.empty()) out += " style=\"width:" + std::string(width) + "\"";
  if (readOnly) out += " readonly";
  if (check != Check::None)
    out += attr("onBlur", std::string(check == Check::Number ? "CheckNumber" : "CheckBadChar") + "(this,'" +
                              std::string(checkCaption) + "');");
  return out + ">";
}

std::string clearLink(std::string_view field) {
  return " <a href=\"javascript:void(0);\"" + attr("onClick", "document.myform." + std::string(field) + ".value='';") +
         "><font color=\"green\">清除</font></a>";
}

std::string colorButton(std::string_view field) {
  return " <input type=\"button\" class=\"buttonstyle\" value=\"选择颜色...\"" +
         attr("onClick", "OpenThenSetValue('../../Editor/SelectColor.asp',230,190,window,document.myform." +
                             std::string(field) + ");") +
         ">";
}

}  // namespace

// Accepts one to nine ASCII digits and nothing else: "007" passes, while "-1", "+1", " 1" and the
// empty text do not. The length limit is what lets numberOf convert without overflow.
bool wizardWholeNumber(std::string_view s) {
  if (s.empty() || s.size() > 9) return false;
  return std::all_of(s.begin(), s.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}

// Reads the settings on the first call and keeps the result, so a form with several picture fields
// asks once. The last character of the folder is dropped, and a "/" goes in front only when
// InstallDir is "/": "files/" then becomes "/files".
std::string WizardForm::pickerPath() {
  if (!pickerPathRead_) {
    // An empty upload folder leaves the path empty: the picker opens at its
    // own default folder.
    std::string dir = services_.config("UpFilesDir");
    if (!dir.empty()) {
      dir.pop_back();
      pickerPath_ = (services_.config("InstallDir") == "/" ? "/" : "") + dir;
    }
    pickerPathRead_ = true;
  }
  return pickerPath_;
}

// Draws one cell as caption, widget and trailing text. `values` must reach at least to c.value, as
// the index is not checked. Options, captions and notes from the table are written as markup
// without escaping.
std::string WizardForm::cell(const WizardCell& c, const std::vector<std::string>& values) {
  const std::string value = c.value > 0 ? values[c.value - 1] : std::string();
  const std::string caption = c.caption;
  const std::string id = c.elementId ? c.elementId : c.field;
  const std::string_view checkCaption = c.checkCaption ? c.checkCaption : c.caption;
  // Builds the button that opens the picture dialog and has it fill `field`. The address is
  // encoded twice, first for the script string and then for the attribute around it. The plain
  // form has a shorter label and no link to clear the field, which matters because the picture
  // fields are read-only.
  auto picker = [&](std::string_view field, std::string_view button, bool plain) {
    std::string open = "OpenThenSetValue('" + text::jsEncode(cms::UploadArea::pickerAddress("../../Dialog/", 0, pickerPath())) +
                       "',550,290,window,document.myform." +
                       std::string(field) + ");";
    return " <input type=\"button\" class=\"buttonstyle\"" + std::string(button) + " value=\"" +
           (plain ? "选择图片" : "选择图片...") + "\"" + attr("onClick", open) + ">" + (plain ? "" : clearLink(field));
  };
  std::string out = caption.empty() ? "" : caption + "&nbsp;";
  switch (c.widget) {
    case Widget::None: return "&nbsp;";
    case Widget::Text: out += textInput(c.field, value, c.width, c.check, checkCaption, false, id); break;
    // The stored value is only compared with the options and never written, so a value outside the
    // list is lost from view: under Exact nothing is marked and the browser shows the first
    // option.
    case Widget::Select: {
      auto opts = optionsOf(c.options);
      out += "<select name=\"" + std::string(c.field) + "\" id=\"" + id + "\"" +
             (*c.event ? attr("onChange", c.event) : "") + ">";
      for (size_t i = 0; i < opts.size(); ++i)
        out += "<option value=\"" + std::string(opts[i].value) + "\"" +
               (chosen(opts, i, value, c.match, c.emptyAs) ? " selected" : "") + ">" + std::string(opts[i].caption) +
               "</option>";
      out += "</select>";
      break;
    }
    case Widget::Radios: {
      auto opts = optionsOf(c.options);
      for (size_t i = 0; i < opts.size(); ++i)
        out += "<input type=\"radio\" name=\"" + std::string(c.field) + "\" value=\"" + std::string(opts[i].value) +
               "\"" + (chosen(opts, i, value, c.match, c.emptyAs) ? " checked" : "") +
               (*c.event ? attr("onClick", replaced(c.event, "{v}", opts[i].value)) : "") + ">" +
               std::string(opts[i].caption) + " ";
      break;
    }
    // Unlike the label folder selector below, this one has no "-1" entry and always lists the
    // folders of channel 1.
    case Widget::Folder:
      out += "<select name=\"ClassList\" id=\"ClassList\" style=\"width:70%\"><option value=\"0\"" +
             std::string(value == "0" ? " selected" : "") + ">- 不指定栏目 -</option>" +
             services_.folderTree(value, 1) + "</select>";
      break;
    case Widget::LabelFolder:
      // The browser shows the last marked option: "-1" is always marked, so
      // a stored "-1" or a folder that no longer exists shows it.
      out += "<select name=\"ClassList\" id=\"ClassList\" style=\"width:70%\" onChange=\"SetLabelFlag(this)\">"
             "<option value=\"-1\" selected style=\"color:red\">- 当前栏目(通用)-</option><option value=\"0\"" +
             std::string(value == "0" ? " selected" : "") + ">- 不指定栏目 -</option>" +
             services_.folderTree(value, c.channel) + "</select>";
      break;
    case Widget::Topics:
      // As the folder selector: "-1" is always marked and the last marked
      // option shows, so "-1" and a topic that no longer exists show it.
      out += "<select name=\"" + std::string(c.field) + "\" id=\"" + std::string(c.field) +
             "\" class=\"textbox\" style=\"width:70%\" onChange=\"SetLabelFlag(this)\">"
             "<option value=\"-1\" selected style=\"color:red\">- 当前专题(专题页通用)-</option><option value=\"0\"" +
             std::string(value == "0" ? " selected" : "") + ">- 不指定专题 -</option>" +
             services_.specialOptions(value, 1, "") + "</select>";
      break;
    case Widget::TopFolders: {
      out += "<select name=\"ClassID\" id=\"ClassID\" class=\"textbox\" style=\"width:70%\">"
             "<option value=\"0\">--请选择--</option>";
      auto rs = db_.query("SELECT ID, FolderName FROM QW_Class WHERE ChannelID = 1 AND TN = '0' AND DelTF = 0 "
                          "ORDER BY FolderOrder");
      for (; !rs->eof(); rs->moveNext()) {
        const std::string id = rs->field("ID").text();
        // The key is trimmed for the comparison but written as it was read, so padding in the
        // column does not keep the stored folder from being marked.
        out += "<option value=\"" + text::attrEncode(id) + "\"" + (trimmedText(Variant(id)) == value ? " selected" : "") +
               ">" + text::htmlEncode(trimmedText(rs->field("FolderName"))) + "</option>";
      }
      out += "</select>";
      break;
    }
    case Widget::PictureStyles:
      out += "<select name=\"PicStyle\" id=\"PicStyle\" onChange=\"SelectPicStyle(this.value)\">" +
             services_.pictureStyleOptions(value) + "</select>";
      break;
    case Widget::SubFolders:
      out += "<label><input type=\"checkbox\" name=\"IncludeSubClass\" id=\"IncludeSubClass\" value=\"true\"" +
             std::string(value == "true" ? " checked" : "") + ">允许包含子栏目</label>";
      break;
    case Widget::CheckBox:
      out += "<input type=\"checkbox\" name=\"" + std::string(c.field) + "\" id=\"" + std::string(c.field) +
             "\" value=\"true\"" + (value == "true" ? " checked" : "") + ">";
      break;
    case Widget::OpenType: out += services_.linkTargetChooser(value); break;
    case Widget::DateRule:
      out += "<select name=\"DateRule\" id=\"" + std::string(c.elementId ? c.elementId : "DateRule") + "\">" +
             services_.dateRuleOptions(value) + "</select>";
      break;
    // Two inputs share one parameter, and the value at position `other` says which is in use:
    // exactly "0" means the text, anything else the picture. The value goes into that input, while
    // the other is empty and hidden. With type "1" and value "dot.gif", the picture field gets
    // "dot.gif". `other` must be a valid position, since it is used as an index unchecked.
    case Widget::Blocks: {
      const WizardBlocks& b = *c.blocks;
      const bool asText = values[c.other - 1] == "0";
      out += "<span id=\"" + std::string(b.wordId) + "\"" + (asText ? "" : " style=\"display:none\"") + ">" +
             textInput(b.wordField, asText ? value : "", b.colorWord ? "" : "70%", c.check, checkCaption) +
             (b.colorWord ? colorButton(b.wordField) : "") + b.wordNote + "</span>";
      out += "<span id=\"" + std::string(b.picId) + "\"" + (asText ? " style=\"display:none\"" : "") + ">" +
             textInput(b.picField, asText ? "" : value, b.plainPicker ? "55%" : "45%", Check::None, "", true) +
             picker(b.picField, "", b.plainPicker) + "</span>";
      break;
    }
    // The input is read-only, so its value changes through the picker button or the clearing link.
    case Widget::Picture:
      out += textInput(c.field, value, "63%", Check::None, "", true) +
             picker(c.field, " name=\"SubmitPic\" id=\"" + std::string(c.elementId ? c.elementId : "SubmitPic") + "\"",
                    false);
      break;
    case Widget::Color: out += textInput(c.field, value, "", Check::None, "") + colorButton(c.field); break;
    case Widget::Channels: {
      auto rs = db_.query("SELECT ChannelID, ChannelName FROM QW_Channel WHERE ChannelStatus = 1 ORDER BY ChannelID");
      // With no open channel the select is left out altogether, and only the caption and trailing
      // text remain.
      if (rs->eof()) break;
      out += "<select name=\"ChannelID\" id=\"ChannelID\"><option value=\"0\">-不限(建立整站频道导航)-</option>";
      for (; !rs->eof(); rs->moveNext()) {
        const std::string id = rs->field("ChannelID").text();
        // Compared as numbers, so a stored value that is no whole number marks no channel and the
        // browser shows the first entry, "0".
        out += "<option value=\"" + text::attrEncode(id) + "\"" + (sameNumber(id, value) ? " selected" : "") + ">" +
               text::htmlEncode(rs->field("ChannelName").text()) + "</option>";
      }
      out += "</select>";
      break;
    }
    case Widget::LinkFolders: {
      out += "<select name=\"ClassID\" id=\"ClassID\"><option value=\"0\">-列出所有分类的站点-</option>";
      // The newest link folders come first; the key settles the order of those added at the same
      // time.
      auto rs = db_.query("SELECT FolderID, FolderName FROM QW_LinkFolder ORDER BY AddDate DESC, FolderID DESC");
      for (; !rs->eof(); rs->moveNext()) {
        const std::string id = trimmedText(rs->field("FolderID"));
        out += "<option value=\"" + text::attrEncode(id) + "\"" + (id == value ? " selected" : "") + ">" +
               text::htmlEncode(rs->field("FolderName").text()) + "</option>";
      }
      out += "</select>";
      break;
    }
    case Widget::Note: out += "<font color=\"red\">" + std::string(c.options) + "</font>"; break;
  }
  // A check box's caption follows it: a click on the caption ticks it.
  if (c.widget == Widget::CheckBox && c.after && *c.after)
    return out + "<label for=\"" + std::string(c.field) + "\">" + c.after + "</label>";
  return out + c.after;
}

// A hidden row is still written, only with a style that hides it, so its fields stay in the form
// and scripts can show it again.
std::string WizardForm::rows(std::span<const WizardRow> rows, const std::vector<std::string>& values) {
  std::string out;
  for (const WizardRow& row : rows) {
    // hiddenUnlessZero compares numbers: "0" and "00" show the row, while "1", an empty value or
    // other text hide it. hiddenIfCurrent hides the row for the exact text "-1", the folder or
    // topic being published. Both are 1-based positions, and 0 switches the rule off.
    const bool hidden = row.hidden || (row.hiddenUnlessZero > 0 && !sameNumber(values[row.hiddenUnlessZero - 1], "0")) ||
                        (row.hiddenIfCurrent > 0 && values[row.hiddenIfCurrent - 1] == "-1");
    out += "<tr" + (*row.id ? attr("id", row.id) : "") + (hidden ? " style=\"display:none\"" : "") + ">";
    // A spanning row draws its left cell only, yet sources() and captions() read both, so the
    // right cell of such a row must carry no value.
    if (row.span)
      out += "<td colspan=\"2\">" + cell(row.left, values) + "</td>";
    else
      for (const WizardCell* c : {&row.left, &row.right})
        out += std::string("<td width=\"50%\"") + (c->hiddenCell ? " style=\"display:none\"" : "") + ">" +
               cell(*c, values) + "</td>";
    out += "</tr>\n";
  }
  return out;
}

// Gives for each parameter the name of the field that supplies it, in the function's order. The
// widgets with fixed field names must repeat here the names that cell() writes; changing one side
// alone breaks the link between form and label.
std::vector<std::string> WizardForm::sources(std::span<const WizardRow> rows, size_t count, std::string_view constant) {
  std::vector<std::string> out(count);
  auto add = [&](const WizardCell& c) {
    if (c.value <= 0) return;
    // Each position may be claimed by one cell only and must lie within `count`. The check exists
    // in debug builds alone, so a wrong table row would otherwise overwrite an entry or index past
    // the end.
    assert(static_cast<size_t>(c.value) <= out.size() && out[c.value - 1].empty());
    std::string& s = out[c.value - 1];
    switch (c.widget) {
      case Widget::Folder:
      case Widget::LabelFolder: s = "ClassList"; break;
      case Widget::SubFolders: s = "IncludeSubClass"; break;
      case Widget::OpenType: s = "OpenType"; break;
      case Widget::DateRule: s = "DateRule"; break;
      // The select is missing when no channel is open, and this entry carries "=0" behind the
      // name.
      case Widget::Channels: s = "ChannelID=0"; break;
      case Widget::LinkFolders:
      case Widget::TopFolders: s = "ClassID"; break;
      case Widget::PictureStyles: s = "PicStyle"; break;
      case Widget::Blocks:
        // Gives for example "NavType?TxtNavi:NaviPic": the type field, then the text field and the
        // picture field that cell() draws for the same value.
        s = std::string(c.blocks->typeField) + "?" + c.blocks->wordField + ":" + c.blocks->picField;
        break;
      default: s = c.field; break;
    }
  };
  for (const WizardRow& row : rows) {
    add(row.left);
    add(row.right);
  }
  // A position no cell claimed gets "=" plus the constant, so a leading "=" marks fixed text and
  // not a field name.
  for (std::string& s : out)
    if (s.empty()) s = "=" + std::string(constant);
  return out;
}

// Finds a caption for each parameter, preferring checkCaption. A position without a cell stays
// empty, and if two cells had the same position the later one would win.
std::vector<std::string> WizardForm::captions(std::span<const WizardRow> rows, size_t count) {
  std::vector<std::string> out(count);
  for (const WizardRow& row : rows)
    for (const WizardCell* c : {&row.left, &row.right}) {
      if (c->value <= 0) continue;
      std::string caption = c->checkCaption ? c->checkCaption : c->caption;
      // A pair of text and picture inputs often has no caption of its own, so it borrows that of
      // the row's left cell, where the type selector can stand.
      if (caption.empty() && c->widget == Widget::Blocks) caption = row.left.caption;
      if (caption.empty() && c->widget == Widget::OpenType) caption = "链接目标";
      if (caption.empty() && c->widget == Widget::SubFolders) caption = "允许包含子栏目";
      out[c->value - 1] = caption;
    }
  return out;
}

}  // namespace qw::tmpl
