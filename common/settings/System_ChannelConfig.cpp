/*
 * Shows and saves the settings of one QW_Channel row. render() turns ChannelID into a number,
 * tests the right for that channel and opens its row. A posted edit goes through save(), and
 * writeForm() then writes the form from the same recordset, so a successful save is followed by
 * the form again. save() finishes its checks before it creates the folder, and creates the folder
 * before it sets a field. Each failure leaves through form_.failSave(), and the later steps rely
 * on that call not returning.
 */
#include "common/settings/System_ChannelConfig.h"

#include <vector>

#include "cms/Channel.h"
#include "common/settings/SettingsMarkup.h"
#include "host/core/StringFunctions.h"
#include "host/core/TypeFunctions.h"
#include "host/db/Recordset.h"

namespace qw::common {

namespace {

using Markup = SettingsMarkup;

// The channel number of a ChannelID text; 0 when it is not a whole number.
long channelOf(const std::string& id) {
  // The range keeps std::stol from overflowing even where long has 32 bits. "x" gives 0, and so
  // does a number outside the range.
  std::string t = trimmedText(Variant(id));
  return SettingsForm::isWholeNumber(t, -2147483647L, 2147483647L) ? std::stol(t) : 0;
}

// A setting that must be 0 or 1. The name is both the form field and the column; the caption names
// the field in the failure message.
struct Flag {
  const char* name;
  const char* caption;
};
constexpr Flag kFlags[] = {
    {"ChannelStatus", "模块状态"}, {"UpFilesTF", "是否允许在此模块上传文件"}, {"VerificCommentTF", "网友评论是否开启审核功能"}};
// writeForm() pairs these with its captions[] by index, so both lists must keep the same order and
// length.
const char* const kTypeLists[] = {"AllowUpPhotoType", "AllowUpFlashType", "AllowUpMediaType", "AllowUpRealType",
                                  "AllowUpOtherType"};

// Both texts go into the markup as they are, so a caller may pass tags, as the file-type row does.
std::string row(std::string_view caption, std::string_view control) {
  std::string out = "<tr>\n<td width=\"30%\" height=\"28\" align=\"right\" bgcolor=\"#F7F7F7\">";
  out.append(caption).append("</td>\n<td bgcolor=\"#FFFFFF\">").append(control).append("</td>\n</tr>\n");
  return out;
}

}  // namespace

std::string System_ChannelConfig::uploadSitePath(std::string_view installDir, std::string_view folder) {
  std::string dir(installDir);
  // An empty installDir becomes "/" here, which also makes the call of front() below valid.
  if (dir.empty() || dir.back() != '/') dir += '/';
  if (dir.front() != '/') dir.insert(dir.begin(), '/');
  // Only leading separators are dropped; those inside the folder stay. "/cms" with "\UpFiles\A"
  // gives "/cms/UpFiles\A".
  size_t skip = 0;
  while (skip < folder.size() && (folder[skip] == '/' || folder[skip] == '\\')) ++skip;
  return dir + std::string(folder.substr(skip));
}

bool System_ChannelConfig::leavesInstallation(std::string_view folder) {
  size_t start = 0;
  // The bound keeps substr() from getting a start beyond the end, which would throw. "a/.." is cut
  // into "a" (0 to 1) and ".." (2 to 4), so the answer is true; "a..b/" gives "a..b" and an empty
  // step, so it is false.
  while (start <= folder.size()) {
    size_t end = folder.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = folder.size();
    if (folder.substr(start, end - start) == "..") return true;
    start = end + 1;
  }
  return false;
}

void System_ChannelConfig::render() {
  const std::string id = form_.value("ChannelID");
  const long channel = channelOf(id);
  // A number that names no channel has no code: only the super
  // administrator passes.
  const cms::Channel* ch = cms::channel(channel);
  if (!services().allowed(0, ch ? ch->settingsCode : "")) form_.refuse();

  auto rs = form_.openRow("SELECT * FROM QW_Channel WHERE ChannelID = ?", {Variant(channel)});
  // At the end of the recordset there is no row to edit, so save() gets null and reports that once
  // the numbers have passed.
  if (form_.posted("Edit")) save(rs->eof() ? nullptr : rs.get(), channel);
  writeForm(*rs, channel);
  rs->close();
}

void System_ChannelConfig::save(db::Recordset* rs, long channel) {
  const std::string folder = form_.value("UpfilesDir");
  std::string size = trimmedText(Variant(form_.value("UpfilesSize")));
  // A blank size counts as 0 and passes the check below, while a flag left blank fails its own.
  if (size.empty()) size = "0";

  // Failures are collected so that one message names them all. The good values wait here as pairs
  // of column and number, because nothing may be set on the row until every check has passed.
  std::vector<std::string> bad;
  std::vector<std::pair<const char*, long>> numbers;
  for (const Flag& f : kFlags) {
    std::string v = trimmedText(Variant(form_.value(f.name)));
    if (!SettingsForm::isWholeNumber(v, 0, 1))
      bad.emplace_back(f.caption);
    else
      numbers.emplace_back(f.name, std::stol(v));
  }
  if (!SettingsForm::isWholeNumber(size, 0, 2147483647L))
    bad.emplace_back("允许上传的最大文件大小");
  else
    numbers.emplace_back("UpFilesSize", std::stol(size));
  if (!bad.empty()) form_.failSave(SettingsForm::numberMessage(bad));
  // rs is dereferenced further down, so this test must stay ahead of the first setField().
  if (!rs) form_.failSave("模块配置信息修改失败！");
  // Uploads land in this folder: a ".." step would put them beside the
  // installation (the console's own folder among others).
  if (leavesInstallation(folder)) form_.failSave("文件上传目录必须在系统安装目录之下，模块配置信息未保存！");

  // The folder is created below the installation, as every other path of
  // the site is; an empty folder creates nothing.
  if (!folder.empty()) {
    const std::string path = uploadSitePath(services().config("InstallDir"), folder);
    // Stays false when the creation throws, so an error and a plain false get the same answer. The
    // row is still untouched at this point.
    bool made = false;
    ignoreErrors([&] { made = services().createListFolder(path); });
    if (!made) form_.failSave("文件上传目录创建失败，模块配置信息未保存！");
  }

  bool stored = false;
  try {
    rs->setField("UpFilesDir", Variant(folder));
    for (const auto& [name, value] : numbers) rs->setField(name, Variant(value));
    for (const char* list : kTypeLists) rs->setField(list, Variant(form_.value(list)));
    stored = SettingsForm::storeRow(*rs);
  } catch (const Error&) {
    // An error while the fields are being set can leave an edit open; it is dropped, and stored is
    // still false, so the failure is answered below.
    if (rs->editMode() != db::Recordset::EditNone) rs->cancelUpdate();
  }
  if (!stored) form_.failSave("模块配置信息修改失败！");
  write("<script>alert('模块配置信息修改成功！');parent.frames['FrameTop'].location.reload();"
        "location.href='System_ChannelConfig.asp?ChannelID=" +
        std::to_string(channel) + "';</script>");
}

void System_ChannelConfig::writeForm(db::Recordset& rs, long channel) {
  const bool hasRow = !rs.eof();
  // Without a row each field reads as an empty Variant, so the form still appears, with blank
  // fields and no button checked.
  auto stored = [&](const char* name) { return hasRow ? rs.field(name) : Variant(); };
  auto radios = [&](const char* name, const char* on, const char* off) {
    Variant v = stored(name);
    // An empty value, text that is no number, or a number other than 0 and 1 checks neither
    // button.
    bool numeric = !v.text().empty() && IsNumeric(v);
    return Markup::radio(name, "1", on, numeric && v.dbl() == 1) + " " +
           Markup::radio(name, "0", off, numeric && v.dbl() == 0);
  };

  std::string out = Markup::head("模块基本参数设置", "../JS/Common.js", "../Inc/Admin_Style.CSS",
                                 "<style type=\"text/css\">\n.STYLE1 {color: #FF0000}\n.STYLE2 {color: #FF6600}\n"
                                 "</style>\n");
  out += "<body>\n";
  const cms::Channel* ch = cms::channel(channel);
  out += Markup::headingBar(ch ? std::string(ch->centreWord) + "设置" : std::string());
  out += "<form accept-charset=\"GB18030\" name=\"SetChannelInfoForm\" method=\"post\" action=\"\" onSubmit=\"return(CheckForm())\">\n"
         "<input name=\"Action\" type=\"hidden\" id=\"Action\" value=\"Edit\">\n"
         "<table width=\"95%\" border=\"0\" align=\"center\" cellpadding=\"3\" cellspacing=\"1\" bgcolor=\"#CDCDCD\">\n";
  out += row("模块状态：", radios("ChannelStatus", "正常", "关闭"));
  out += row("是否允许在此模块上传文件：", radios("UpFilesTF", "允许", "不允许"));
  out += row("文件上传目录：", Markup::text("UpfilesDir", stored("UpFilesDir").text(), 30));
  out += row("允许上传的最大文件大小：",
             Markup::text("UpfilesSize", stored("UpFilesSize").text(), 10,
                          "onBlur=\"CheckNumber(this,'允许上传最大文件大小')\"") +
                 " KB <span class=\"STYLE2\">提示：1 KB = 1024 Byte，1 MB = 1024 KB</span>");
  std::string types = "<table border=\"0\" cellpadding=\"2\" cellspacing=\"0\">\n";
  const char* const captions[] = {"图片类型:", "Flash 文件:", "Windows 媒体:", "Real 媒体:", "其它文件:"};
  for (int i = 0; i < 5; ++i)
    types += std::string("<tr><td align=\"right\">") + captions[i] + "</td><td>" +
             Markup::text(kTypeLists[i], stored(kTypeLists[i]).text(), 30) + "</td></tr>\n";
  types += "</table>";
  out += row("允许上传的文件类型：<br><span class=\"STYLE1\">多种文件类型之间以\"|\"分隔</span>", types);
  out += row("网友评论是否开启审核功能：", radios("VerificCommentTF", "开启", "关闭"));
  out += "</table>\n</form>\n</body>\n</html>\n";
  out += "<script language=\"JavaScript\">\nfunction CheckForm()\n{\n"
         "  document.SetChannelInfoForm.submit();\n  return true;\n}\n</script>\n";
  write(out);
}

}  // namespace qw::common
