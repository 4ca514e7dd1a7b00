#include "template/snippets/SnippetWizard.h"

#include <algorithm>
#include <cassert>

#include "cms/SnippetKinds.h"
#include "host/core/StringFunctions.h"
#include "host/text/AsciiText.h"
#include "host/text/Escape.h"

namespace qw::tmpl {

namespace {

struct Option {
  std::string_view value, caption;
};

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

bool wholeNumber(std::string_view s) {
  if (s.empty() || s.size() > 9) return false;
  for (char ch : s)
    if (ch < '0' || ch > '9') return false;
  return true;
}

// Whether option `i` of `opts` is the chosen one for `value`.
bool chosen(const std::vector<Option>& opts, size_t i, std::string_view value, bool binary) {
  if (!binary) return opts[i].value == value;
  return (value == opts[0].value) == (i == 0);
}

std::string replaced(std::string_view text, std::string_view from, std::string_view to) {
  std::string out(text);
  for (size_t at = 0; (at = out.find(from, at)) != std::string::npos; at += to.size()) out.replace(at, from.size(), to);
  return out;
}

std::string attr(std::string_view name, std::string_view value) {
  return " " + std::string(name) + "=\"" + text::attrEncode(value) + "\"";
}

std::string textInput(std::string_view field, std::string_view value, std::string_view width, Check check,
                      std::string_view checkCaption, bool readOnly = false) {
  std::string out = "<input name=\"" + std::string(field) + "\" id=\"" + std::string(field) +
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

}  // namespace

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
    std::string t = i + 1 < tokens.size() ? tokens[i + 1] : "";
    switch (v.kind) {
      case ValueKind::Text: break;
      case ValueKind::Number:
        if (!wholeNumber(t)) t = v.fresh;
        break;
      case ValueKind::Flag: t = text::asciiLower(t) == "true" ? "true" : "false"; break;
      case ValueKind::Style:
        if (t.size() != 1 || std::string_view(v.choices).find(t[0]) == std::string_view::npos) t = v.fresh;
        break;
    }
    out.push_back(std::move(t));
  }
  return out;
}

std::vector<std::string> SnippetWizard::valueSources(const WizardInfo& info) {
  std::vector<std::string> out(info.values.size());
  auto add = [&](const WizardCell& c) {
    if (c.value <= 0) return;
    assert(static_cast<size_t>(c.value) <= out.size() && out[c.value - 1].empty());
    std::string& s = out[c.value - 1];
    switch (c.widget) {
      case Widget::Folder: s = "ClassList"; break;
      case Widget::SubFolders: s = "IncludeSubClass"; break;
      case Widget::OpenType: s = "OpenType"; break;
      case Widget::DateRule: s = "DateRule"; break;
      case Widget::Blocks:
        s = std::string(c.blocks->typeField) + "?" + c.blocks->wordField + ":" + c.blocks->picField;
        break;
      default: s = c.field; break;
    }
  };
  for (const WizardRow& row : info.rows) {
    add(row.left);
    add(row.right);
  }
  return out;
}

std::string SnippetWizard::pickerPath() {
  if (!pickerPathRead_) {
    std::string dir = services().config("UpFilesDir");
    if (!dir.empty()) dir.pop_back();
    pickerPath_ = (services().config("InstallDir") == "/" ? "/" : "") + dir;
    pickerPathRead_ = true;
  }
  return pickerPath_;
}

std::string SnippetWizard::cell(const WizardCell& c, const std::vector<std::string>& values) {
  const std::string value = c.value > 0 ? values[c.value - 1] : std::string();
  const std::string caption = c.caption;
  const std::string_view checkCaption = c.checkCaption ? c.checkCaption : c.caption;
  auto picker = [&](std::string_view field, const char* button) {
    std::string open = "OpenThenSetValue('../../Dialog/SelectPic.asp?CurrPath=" +
                       text::jsEncode(text::urlEncode(pickerPath())) + "&ShowVirtualPath=true',550,290,window,document.myform." +
                       std::string(field) + ");";
    return " <input type=\"button\" class=\"buttonstyle\"" + std::string(button) + " value=\"选择图片...\"" +
           attr("onClick", open) + ">" + clearLink(field);
  };
  std::string out = caption.empty() ? "" : caption + "&nbsp;";
  switch (c.widget) {
    case Widget::None: return "&nbsp;";
    case Widget::Text: out += textInput(c.field, value, c.width, c.check, checkCaption); break;
    case Widget::Select: {
      auto opts = optionsOf(c.options);
      out += "<select name=\"" + std::string(c.field) + "\" id=\"" + std::string(c.field) + "\"" +
             (*c.event ? attr("onChange", c.event) : "") + ">";
      for (size_t i = 0; i < opts.size(); ++i)
        out += "<option value=\"" + std::string(opts[i].value) + "\"" +
               (chosen(opts, i, value, c.binary) ? " selected" : "") + ">" + std::string(opts[i].caption) + "</option>";
      out += "</select>";
      break;
    }
    case Widget::Radios: {
      auto opts = optionsOf(c.options);
      for (size_t i = 0; i < opts.size(); ++i)
        out += "<input type=\"radio\" name=\"" + std::string(c.field) + "\" value=\"" + std::string(opts[i].value) +
               "\"" + (chosen(opts, i, value, c.binary) ? " checked" : "") +
               (*c.event ? attr("onClick", replaced(c.event, "{v}", opts[i].value)) : "") + ">" +
               std::string(opts[i].caption) + " ";
      break;
    }
    case Widget::Folder:
      out += "<select name=\"ClassList\" id=\"ClassList\" style=\"width:70%\"><option value=\"0\"" +
             std::string(value == "0" ? " selected" : "") + ">- 不指定栏目 -</option>" +
             services().folderTree(value, 1) + "</select>";
      break;
    case Widget::SubFolders:
      out += "<input type=\"checkbox\" name=\"IncludeSubClass\" id=\"IncludeSubClass\" value=\"true\"" +
             std::string(value == "true" ? " checked" : "") + ">允许包含子栏目";
      break;
    case Widget::OpenType: out += services().linkTargetChooser(value); break;
    case Widget::DateRule:
      out += "<select name=\"DateRule\" id=\"DateRule\">" + services().dateRuleOptions(value) + "</select>";
      break;
    case Widget::Blocks: {
      const WizardBlocks& b = *c.blocks;
      const bool asText = values[c.other - 1] == "0";
      out += "<span id=\"" + std::string(b.wordId) + "\"" + (asText ? "" : " style=\"display:none\"") + ">" +
             textInput(b.wordField, asText ? value : "", "70%", c.check, checkCaption) + b.wordNote + "</span>";
      out += "<span id=\"" + std::string(b.picId) + "\"" + (asText ? " style=\"display:none\"" : "") + ">" +
             textInput(b.picField, asText ? "" : value, "45%", Check::None, "", true) + picker(b.picField, "") +
             "</span>";
      break;
    }
    case Widget::Picture:
      out += textInput(c.field, value, "63%", Check::None, "", true) + picker(c.field, " name=\"SubmitPic\"");
      break;
    case Widget::Color:
      out += textInput(c.field, value, "", Check::None, "") +
             " <input type=\"button\" class=\"buttonstyle\" value=\"选择颜色...\"" +
             attr("onClick", "OpenThenSetValue('../../Editor/SelectColor.asp',230,190,window,document.myform." +
                                 std::string(c.field) + ");") +
             ">";
      break;
    case Widget::Note: out += "<font color=\"red\">" + std::string(c.options) + "</font>"; break;
  }
  return out + c.after;
}

void SnippetWizard::render() {
  const std::string jsid = trimmedText(request().QueryString("JSID"));
  const std::string folderId = trimmedText(request().QueryString("FolderID"));
  const Record r = openRecord(info_.jsType, info_.right, jsid, folderId, info_.trimStored);
  const std::vector<std::string> values = readValues(info_, r.stored, r.config);

  std::string sources;
  for (const std::string& s : valueSources(info_)) sources += (sources.empty() ? "" : ",") + s;

  std::string out = head(r.stored ? "修改JS" : "新建JS", {"../../JS/Common.js", "../LabelJS/SnippetWizard.js", info_.script});
  out += "<body leftmargin=\"0\" topmargin=\"0\" marginwidth=\"0\" marginheight=\"0\">\n<div align=\"center\">\n"
         "<form name=\"myform\" id=\"myform\" method=\"post\" action=\"AddJSSave.asp\"" +
         attr("data-kind", info_.kind) + attr("data-fields", sources) + ">\n";
  out += hiddenFields(r, info_.jsType, std::string(info_.className) + ".asp", "");
  out += infoBlock(r, info_.jsType) + "\n<br>\n";
  out += "<table width=\"96%\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\"><tr><td valign=\"top\"" +
         std::string(info_.preview ? " width=\"69%\"" : "") + ">\n<fieldset><legend>" + info_.legend +
         "</legend>\n<table width=\"100%\" border=\"0\" cellpadding=\"3\" cellspacing=\"1\">\n";
  for (const WizardRow& row : info_.rows) {
    out += "<tr" + (*row.id ? attr("id", row.id) : "") + ">";
    if (row.span)
      out += "<td colspan=\"2\">" + cell(row.left, values) + "</td>";
    else
      out += "<td width=\"50%\">" + cell(row.left, values) + "</td><td width=\"50%\">" + cell(row.right, values) +
             "</td>";
    out += "</tr>\n";
  }
  out += "</table>\n</fieldset></td>";
  if (info_.preview)
    out += "<td width=\"31%\" valign=\"top\" align=\"center\"><b>样式预览</b><div id=\"ViewStylePicArea\"></div></td>";
  out += "</tr></table>\n</form>\n</div>\n";

  if (info_.closing != Closing::None) {
    const WizardValue& v = info_.values[info_.closingValue - 1];
    const std::string& shown = values[info_.closingValue - 1];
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
