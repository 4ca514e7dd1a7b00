/*
 * Builds the option lists, the path-scheme previews and the notes table of the folder forms as
 * strings. Each option goes through one helper that escapes its value and label. The scheme list
 * and the preview script both take their text from previewPath, so a scheme's label and its live
 * preview keep the same shape. Nothing is kept between calls.
 */
#include "common/folders/FolderMarkup.h"

#include "host/text/Escape.h"

namespace qw::common {

namespace {

using text::attrEncode;
using text::htmlEncode;
using text::jsEncode;

std::string option(std::string_view value, std::string_view label, bool selected) {
  return "<option value=\"" + attrEncode(value) + "\"" + (selected ? " selected" : "") + ">" +
         htmlEncode(label) + "</option>\n";
}

// The label of a scheme: its preview path with "RE" (or "SCE") for the file.
std::string schemeLabel(long code, const FolderMarkup::Today& t) {
  // Scheme 10 has no date and no "R" part, so previewPath would give back the empty last argument
  // here; the fixed text keeps the label from being blank.
  return code == 10 ? std::string("SCE") : FolderMarkup::previewPath(code, t, "RE", "");
}

}  // namespace

std::string FolderMarkup::templateOptions(const std::vector<Template>& templates, long stored,
                                          std::string_view emptyText) {
  if (templates.empty()) return "<option value=0>" + htmlEncode(emptyText) + "</option>\n";
  bool storedListed = false;
  // One pass must settle whether the stored template is listed before any option is written. With
  // ids 3 (default) and 5, stored 5 marks 5, while stored 9 or 0 marks 3.
  for (const auto& t : templates) storedListed = storedListed || (stored != 0 && t.id == stored);
  std::string out;
  for (const auto& t : templates)
    out += option(std::to_string(t.id), t.name, storedListed ? t.id == stored : t.isDefault);
  return out;
}

std::string FolderMarkup::nameOptions(std::span<const std::string_view> names, std::string_view chosen,
                                      bool appendUnlisted) {
  std::string out;
  bool listed = false;
  for (auto n : names) {
    listed = listed || n == chosen;
    out += option(n, n, n == chosen);
  }
  // Without this option a form would show another name as chosen, and saving it would replace the
  // stored one.
  if (!listed && appendUnlisted) out += option(chosen, chosen, true);
  return out;
}

std::string FolderMarkup::previewPath(long code, const Today& t, std::string_view r, std::string_view c) {
  // The parts carry no leading zeros: for 3 March 2006 scheme 1 with "RE" gives "2006/3-3/RE" and
  // scheme 6 gives "200633/RE".
  std::string y = std::to_string(t.y), m = std::to_string(t.m), d = std::to_string(t.d);
  std::string rs(r);
  switch (code) {
    case 1: return y + "/" + m + "-" + d + "/" + rs;
    case 2: return y + "/" + m + "/" + d + "/" + rs;
    case 3: return y + "-" + m + "-" + d + "/" + rs;
    case 4: return y + "/" + m + "/" + rs;
    case 5: return y + "-" + m + "/" + rs;
    case 6: return y + m + d + "/" + rs;
    case 7: return y + "/" + rs;
    case 8: return y + m + d + rs;
    case 9: return rs;
    case 10: return std::string(c);
    default: return {};
  }
}

std::string FolderMarkup::schemeOptions(long chosen, const Today& today) {
  std::string out;
  // The bounds match the cases of previewPath and the loop in previewScript; a new scheme has to
  // be added in all three places.
  for (long code = 1; code <= 10; ++code) out += option(std::to_string(code), schemeLabel(code, today), code == chosen);
  return out;
}

std::string FolderMarkup::previewScript(std::string_view formName, std::string_view channelDomain,
                                        const Today& today, std::string_view digits, std::string_view chars) {
  // The preview is set as inner HTML: the domain is HTML text inside a
  // script string.
  std::string head = jsEncode(htmlEncode(std::string(channelDomain) + "分类目录/"));
  // This is a script expression, joined outside the quoted text, so the extension is read from the
  // form each time the function runs.
  std::string ext = "document." + std::string(formName) + ".ArticleFnameType.value";
  std::string out = "function SelectArticleFsoType(ObjValue)\n{\n switch (ObjValue)\n {\n";
  for (long code = 1; code <= 10; ++code) {
    out += "  case '" + std::to_string(code) + "':\n   document.getElementById('ShowAS1').innerHTML='" + head +
           "<font color=red>" + jsEncode(htmlEncode(previewPath(code, today, digits, chars))) + "'+" + ext +
           "+'</font>';\n   break;\n";
  }
  return out + " }\n}\n";
}

std::string FolderMarkup::notes(std::string_view itemWord) {
  std::string word = htmlEncode(itemWord);
  return "<table width=\"96%\" border=\"0\" align=\"center\" cellpadding=\"2\" cellspacing=\"0\">\n"
         "<tr><td><strong>附加说明:</strong></td></tr>\n"
         "<tr><td>1、创建第一级栏目即创建一个频道，频道属于" + word + "中心。</td></tr>\n"
         "<tr><td>2、R表示随机数字，E表示扩展名，SCE表示随机字符文件名；例如格式Y/M-D/RE生成的路径为2006/3-3/"
         "12345678.html。</td></tr>\n</table>\n";
}

}  // namespace qw::common
