/*
 * Shows and saves one configuration row as a form of four tabs, of which one is visible. Control
 * starts in render, which turns SetType into a tab number, checks that tab's permission code,
 * opens the row, saves it if the form was posted, and then writes the form from the same row. The
 * table kColumns drives the save: it says which tab owns a column and how the posted text becomes
 * its value. Values are collected and checked before the first one is assigned, so the row is
 * either updated as a whole or left as it was.
 */
#include "common/settings/System_SiteConfig.h"

#include <climits>
#include <vector>

#include "common/settings/SettingsMarkup.h"
#include "host/core/StringFunctions.h"
#include "host/core/TypeFunctions.h"
#include "host/crypto/SecretBox.h"
#include "host/db/Recordset.h"
#include "host/page/Request.h"
#include "host/text/Escape.h"

namespace qw::common {

namespace {

using Markup = SettingsMarkup;

struct Tab {
  const char* heading;
  const char* code;
};
// Indexed by SetType minus one, so the order carries meaning: SetType 2 takes entry 1, the folders
// with QWST10002. Moving an entry would check one tab's right while saving another tab's columns.
constexpr Tab kTabs[] = {{"基本信息设置", "QWST10001"},
                         {"目录信息设置", "QWST10002"},
                         {"附加选项设置", "QWST10003"},
                         {"开关选项设置", "QWST10004"}};

// How a posted field becomes a column value.
enum class Kind {
  Trimmed,   // the field, trimmed
  Raw,       // the field as posted
  Password,  // trimmed and stored sealed; empty keeps the stored value
  FsoIndex,  // IndexFile followed by FsoIndexExt
  HostDir,   // the web host's installation folder; the posted field is ignored
  Number,    // a whole number within [min, max]
};

// One column of the row and the rule that fills it. The name serves as both column name and posted
// field name, except for FsoIndex, which is joined from two fields, and HostDir, which reads no
// field. The limits min and max are looked at for Kind::Number alone.
struct Column {
  int tab;
  const char* name;
  Kind kind;
  const char* caption;  // names the field in a failure message
  long min = 0, max = LONG_MAX;
};

// The largest signed 32-bit value. Keeping the limit here means std::stol in save cannot overflow,
// even where long has 32 bits.
constexpr long kInt32 = 2147483647L;

// The tab numbers must match the tables in writeForm. Tab 2 is also drawn from this list, but the
// rows of the other tabs are written by hand there, so a column added to tab 1, 3 or 4 needs a
// form row as well. Without one its field is not posted, and a Number column would then fail every
// save of that tab.
const Column kColumns[] = {
    {1, "WebName", Kind::Trimmed, "网站名称"},
    {1, "WebTitle", Kind::Trimmed, "网站标题"},
    {1, "WebUrl", Kind::Trimmed, "网站地址"},
    {1, "InstallDir", Kind::HostDir, "安装目录"},
    {1, "WebLogo", Kind::Trimmed, "网站Logo地址"},
    {1, "FsoIndex", Kind::FsoIndex, "生成的网站首页"},
    {1, "DefaultUpFilesSize", Kind::Number, "默认允许上传最大文件大小", 0, kInt32},
    {1, "DefaultAllowUpFilesType", Kind::Trimmed, "默认允许上传文件类型"},
    {1, "Webmaster", Kind::Trimmed, "站长姓名"},
    {1, "WebmasterEmail", Kind::Trimmed, "站长信箱"},
    {1, "MailServer", Kind::Trimmed, "SMTP服务器地址"},
    {1, "MailUserName", Kind::Trimmed, "SMTP登录用户名"},
    {1, "MailUserPass", Kind::Password, "SMTP登录密码"},
    {1, "PublishInfo", Kind::Raw, "页面发布时顶部信息"},
    {1, "Copyright", Kind::Trimmed, "版权信息"},
    {2, "AdminDir", Kind::Raw, "网站后台目录"},
    {2, "TemplateDir", Kind::Raw, "模板文件目录"},
    {2, "UpFilesDir", Kind::Raw, "默认上传文件目录"},
    {2, "BeyondPicDir", Kind::Raw, "远程图片保存目录"},
    {2, "JSDir", Kind::Raw, "JS目录"},
    {2, "CommonDir", Kind::Raw, "通用页面目录"},
    {2, "ArticleDir", Kind::Raw, "文章中心目录"},
    {2, "PicDir", Kind::Raw, "图片中心目录"},
    {2, "DownDir", Kind::Raw, "下载中心目录"},
    {2, "SpecialDir", Kind::Raw, "专题目录"},
    {3, "SessionTimeout", Kind::Number, "Session会话保持时间", 0, kInt32},
    {3, "MaxPerPage", Kind::Number, "操作区每页显示数量", 1, kInt32},
    {3, "DisplayMode", Kind::Number, "系统默认显示方式", 1, 4},
    {3, "FsoObjName", Kind::Trimmed, "FSO组件的名称"},
    {4, "SaveImgByDate", Kind::Number, "按日期存放图片", 0, 1},
    {4, "FsoWay", Kind::Number, "生成方式", 0, 1},
    {4, "SoftKeyBoardTF", Kind::Number, "是否启用软键盘输入密码", 0, 1},
    {4, "ShowDetail", Kind::Number, "是否显示详细信息", 0, 1},
    {4, "NonPowerShowStyle", Kind::Number, "对没有权限的顶部模块", 0, 1},
};

// The tab number of a SetType text, 0 when it is not one of 1 to 4.
int tabOf(const std::string& setType) {
  // SetType comes from the address as text, so it may be empty, letters or a fraction. The
  // comparison is made as a double: "2" gives 2, while "1.5" equals none of the four and gives 0
  // instead of being cut down to 1.
  Variant v(setType);
  if (!IsNumeric(v)) return 0;
  double d = v.dbl();
  for (int t = 1; t <= 4; ++t)
    if (d == t) return t;
  return 0;
}

// Decides which radio button is checked. A stored value that is not numeric matches no button, so
// the group then appears with nothing chosen.
bool sameNumber(const Variant& stored, int value) { return IsNumeric(stored) && stored.dbl() == value; }

// Hides a table in the browser only. The fields of a hidden tab stay in the form and are posted
// with the rest, which is why save has to filter by tab.
std::string display(int tab, int shown) { return tab == shown ? "" : " style=\"display:none\""; }

// Both arguments are markup and go in unchanged, so a caller must have escaped every stored value
// before it gets here.
std::string row(std::string_view label, std::string_view control) {
  std::string out = "<tr>\n<td width=\"25%\" height=\"26\" align=\"right\" bgcolor=\"#F7F7F7\">";
  out.append(label).append("</td>\n<td bgcolor=\"#FFFFFF\">").append(control).append("</td>\n</tr>\n");
  return out;
}

std::string tableOpen(int tab, int shown) {
  return "<table width=\"95%\" border=\"0\" align=\"center\" cellpadding=\"3\" cellspacing=\"1\" bgcolor=\"#CDCDCD\"" +
         display(tab, shown) + ">\n";
}

std::string note(std::string_view text) {
  std::string out = "<br><table width=\"100%\" border=\"0\" cellpadding=\"2\" bgcolor=\"#F7F7F7\"><tr><td>设置说明:<br>";
  out.append(text).append("</td></tr></table>");
  return out;
}

constexpr const char* kAutoPathLine = "<br><span class=\"STYLE1\">系统会自动获得正确的路径，但需要手工保存设置</span>";
constexpr const char* kSlashNote = "后面必须带&quot;/&quot;符号";

}  // namespace

// Works on the text after "Root" in the metabase path, in two ways that depend on its spelling.
// With "Root" the cut below already leaves the folder; with "ROOT" the search finds nothing, the
// cut removes just the leading "/LM", and the Replace takes off the rest. An empty path gives "/".
std::string System_SiteConfig::offeredInstallDir(std::string_view applMdPath) {
  std::string p(applMdPath);
  size_t found = p.find("Root");
  // A position counted from 1, with 0 for not found; the arithmetic on the next line depends on
  // both.
  long k = found == std::string::npos ? 0 : static_cast<long>(found) + 1;
  // Drops everything up to the "R" and the three letters after it. For "/LM/W3SVC/1/Root/cms" the
  // size is 20 and k is 13, so 4 characters stay: "/cms". For "/LM/W3SVC/1/ROOT/cms" k is 0, so 17
  // stay: "/W3SVC/1/ROOT/cms". A path shorter than the cut makes this negative, hence the signed
  // type and the test below.
  long keep = static_cast<long>(p.size()) - k - 3;
  std::string r = keep > 0 ? p.substr(p.size() - static_cast<size_t>(keep)) : std::string();
  r = Replace(Variant(r), "/W3SVC/1/ROOT", "").text();
  return r + "/";
}

std::string System_SiteConfig::requestAddress(const Request& request) {
  // The scheme is needed before the host, because it decides which port counts as the default one
  // further down.
  const std::string scheme = request.ServerVariables("HTTPS").text() == "on" ? "https://" : "http://";
  std::string host = trimmedText(request.ServerVariables("HTTP_HOST"));
  if (host.empty()) {
    // A request without a Host header: the server's name and port.
    host = request.ServerVariables("SERVER_NAME").text();
    const std::string port = request.ServerVariables("SERVER_PORT").text();
    if (!port.empty() && port != (scheme == "https://" ? "443" : "80")) host += ":" + port;
  }
  return scheme + host;
}

// The order matters: the right is checked before the row is opened, and the save comes before the
// form, so the form shows the row as it stands after the save.
void System_SiteConfig::render() {
  const int tab = tabOf(form_.value("SetType"));
  // The test for 0 must come first, as it keeps kTabs from being read at index -1. The code below
  // relies on refuse ending the page, because writeForm uses the same index.
  if (tab == 0 || !services().allowed(0, kTabs[tab - 1].code)) form_.refuse();
  auto row = form_.openRow("SELECT * FROM QW_Config ORDER BY ID");
  // Both save and writeForm read or assign fields of the current row, so they need one to exist.
  if (row->eof()) raise(db::dberr::RowNotFound, "the configuration row is missing", "System_SiteConfig");
  // True for a form sent by POST with Action "Edit"; the same fields in the query of a GET just
  // show the form.
  if (form_.posted("Edit")) save(*row, tab);
  writeForm(*row, tab);
  row->close();
}

// Works in two passes. The first turns the posted fields of this tab into text values and collects
// the captions of bad numbers; the second assigns the values and updates the row. Failure in
// either pass ends in failSave, and the success script is written last.
void System_SiteConfig::save(db::Recordset& row, int setType) {
  // Every value first, so that a bad number stores nothing.
  std::vector<std::pair<const Column*, std::string>> values;
  // Collected rather than reported at the first one, so a single answer names each bad field of
  // the tab.
  std::vector<std::string> badNumbers;
  for (const Column& c : kColumns) {
    if (c.tab != setType) continue;
    std::string v;
    switch (c.kind) {
      case Kind::Trimmed: v = trimmedText(Variant(form_.value(c.name))); break;
      case Kind::Raw: v = form_.value(c.name); break;
      case Kind::Password:
        v = trimmedText(Variant(form_.value(c.name)));
        // This continue belongs to the for loop, not the switch: the column is never added to
        // values, so the update does not touch it.
        if (v.empty()) continue;
        break;
      // The extension is posted with its dot, so "Index" and ".htm" join to "Index.htm" without a
      // separator.
      case Kind::FsoIndex: v = form_.value("IndexFile") + form_.value("FsoIndexExt"); break;
      case Kind::HostDir: v = offeredInstallDir(request().ServerVariables("APPL_MD_PATH").text()); break;
      case Kind::Number:
        v = trimmedText(Variant(form_.value(c.name)));
        // Applies to an empty field too: a number column has no default to fall back on.
        if (!SettingsForm::isWholeNumber(v, c.min, c.max)) badNumbers.emplace_back(c.caption);
        break;
    }
    values.emplace_back(&c, std::move(v));
  }
  // Nothing below may run after a bad number, since std::stol would throw on text such as
  // "twenty".
  if (!badNumbers.empty()) form_.failSave(SettingsForm::numberMessage(badNumbers));

  // Stays false unless storeRow reports success, so an exception and a refused update take the
  // same way out below.
  bool stored = false;
  try {
    for (const auto& [c, v] : values) {
      // The text passed isWholeNumber in the first pass, so the conversion can neither fail on
      // letters nor leave the column's range.
      if (c->kind == Kind::Number)
        row.setField(c->name, Variant(std::stol(v)));
      else if (c->kind == Kind::Password)
        row.setField(c->name, Variant(crypto::SecretBox::seal(v)));  // raises without a key: nothing stored
      else
        row.setField(c->name, Variant(v));
    }
    stored = SettingsForm::storeRow(row);
  } catch (const Error&) {
    // Fields assigned before the failure are still pending in the row and have to be discarded.
    // The check on the edit mode covers a failure that came when no edit was open.
    if (row.editMode() != db::Recordset::EditNone) row.cancelUpdate();
  }
  if (!stored) form_.failSave("网站配置信息修改失败！");
  // The address carries the tab number, so the browser returns to the tab that was saved.
  write("<script>alert('网站配置信息修改成功！');location.href='System_SiteConfig.asp?SetType=" +
        std::to_string(setType) + "';</script>");
}

// Writes all four tabs into one form and leaves it to tableOpen to hide the three not asked for.
// Stored values reach the page through the Markup helpers or htmlEncode, which escape them.
void System_SiteConfig::writeForm(db::Recordset& rs, int tab) {
  auto stored = [&](const char* name) { return rs.field(name).text(); };
  auto storedTrim = [&](const char* name) { return trimmedText(rs.field(name)); };
  const std::string offeredDir = offeredInstallDir(request().ServerVariables("APPL_MD_PATH").text());
  // Taken from the row first; the request is consulted only when the trimmed stored address is
  // empty.
  std::string offeredUrl = storedTrim("WebUrl");
  if (offeredUrl.empty()) offeredUrl = requestAddress(request());

  // FsoIndex: the name before the first ".", the extension up to the next.
  const std::string fsoIndex = stored("FsoIndex");
  // "Default.shtml" gives the name "Default" and the extension "shtml"; "a.b.c" gives "a" and "b".
  // Without a dot the whole text is the name and the extension stays empty, so no option is
  // selected.
  size_t dot = fsoIndex.find('.');
  const std::string indexName = fsoIndex.substr(0, dot);
  std::string indexExt;
  if (dot != std::string::npos) {
    size_t next = fsoIndex.find('.', dot + 1);
    indexExt = fsoIndex.substr(dot + 1, next == std::string::npos ? std::string::npos : next - dot - 1);
  }

  std::string out = Markup::head("网站基本参数设置", "../JS/Common.js", "../Inc/Admin_Style.CSS",
                                 "<style type=\"text/css\">\n.STYLE1 {color: #FF0000}\n.STYLE2 {color: #FF6600}\n"
                                 "</style>\n");
  out += "<body bgcolor=\"#FFFFFF\" oncontextmenu=\"return false;\">\n";
  out += Markup::headingBar(kTabs[tab - 1].heading);
  // The empty action posts back to the current address, which keeps SetType in the query; save
  // learns its tab from there.
  out += "<form accept-charset=\"GB18030\" name=\"SetWebInfoForm\" method=\"post\" action=\"\" onSubmit=\"return(CheckForm())\">\n";

  // Tab 1: basic information.
  out += tableOpen(1, tab);
  out += row("网站名称：", Markup::text("WebName", stored("WebName"), 30));
  out += row("网站标题：", Markup::text("WebTitle", stored("WebTitle"), 30));
  out += row(std::string("网站地址：") + kAutoPathLine,
             Markup::text("WebUrl", offeredUrl, 30) + " (请使用http://标识),后面不要带&quot;/&quot;符号");
  out += row(std::string("安装目录：") + kAutoPathLine,
             Markup::text("InstallDir", offeredDir, 30, "readonly") + " 系统安装的虚拟目录");
  out += row("网站Logo地址：", Markup::text("WebLogo", stored("WebLogo"), 30) + " 申请友情链接时显示给用户");
  std::string index = Markup::radio("IndexFile", "Index", "Index", indexName == "Index") + " " +
                      Markup::radio("IndexFile", "Default", "Default", indexName == "Default") +
                      " <select name=\"FsoIndexExt\" id=\"FsoIndexExt\">";
  // ext + 1 skips the dot, because indexExt is held without one. The whole text is compared, so
  // "shtm" does not select ".shtml".
  for (const char* ext : {".htm", ".html", ".shtml", ".shtm", ".asp"}) index += Markup::option(ext, ext, indexExt == ext + 1);
  out += row("生成的网站首页：", index + "</select>");
  out += row("默认允许上传最大文件大小：",
             Markup::text("DefaultUpFilesSize", stored("DefaultUpFilesSize"), 15,
                          "onBlur=\"CheckNumber(this,'允许上传最大文件大小')\"") +
                 " KB <span class=\"STYLE2\">提示：1 KB = 1024 Byte，1 MB = 1024 KB</span>");
  out += row("默认允许上传文件类型：", Markup::text("DefaultAllowUpFilesType", stored("DefaultAllowUpFilesType"), 30));
  out += row("站长姓名：", Markup::text("Webmaster", stored("Webmaster"), 30));
  out += row("站长信箱：", Markup::text("WebmasterEmail", stored("WebmasterEmail"), 30));
  out += row("SMTP服务器地址:<br><span class=\"STYLE1\">用来发送邮件的SMTP服务器<br>"
             "如果你不清楚此参数含义，请联系你的空间商</span>",
             Markup::text("MailServer", stored("MailServer"), 30));
  constexpr const char* kAuthLine = "<br><span class=\"STYLE1\">当你的服务器需要SMTP身份验证时还需设置此参数</span>";
  out += row(std::string("SMTP登录用户名:") + kAuthLine, Markup::text("MailUserName", stored("MailUserName"), 30));
  out += row(std::string("SMTP登录密码:") + kAuthLine,
             "<input name=\"MailUserPass\" type=\"password\" id=\"MailUserPass\" value=\"\" size=\"30\">");
  out += row("页面发布时顶部信息：", Markup::text("PublishInfo", stored("PublishInfo"), 30) +
                                         " 填写<span class=\"STYLE1\">\"0\"</span>将不显示");
  // A textarea takes its value as content, so the text must be encoded by hand here; a stored
  // "</textarea>" would otherwise end the field early.
  out += row("版权信息：<br><span class=\"STYLE1\">支持html语法</span>",
             "<textarea name=\"Copyright\" cols=\"60\" rows=\"5\" id=\"Copyright\">" +
                 text::htmlEncode(stored("Copyright")) + "</textarea>");
  out += "</table>\n";

  // Tab 2: folders, with its note first.
  out += tableOpen(2, tab);
  out += "<tr><td bgcolor=\"#FFFFFF\">设置说明:<br>为了使系统能够正常运行，请务必认真填写以下每一项，"
         "<font color=\"red\">文章目录、图片目录、下载目录、商城目录、ＪＳ目录和专题目录</font>"
         "在发布时系统会自动产生,其它目录必须保证在站点根目录下已存在，否则系统可能无法正常运行。</td></tr>\n";
  out += "</table>\n";
  out += tableOpen(2, tab);
  // Drawn from kColumns, so the order and captions of the folder rows are those of the table. The
  // values are trimmed for display, although the Raw kind stores them with any outer spaces.
  for (const Column& c : kColumns) {
    if (c.tab != 2) continue;
    std::string control = Markup::text(c.name, storedTrim(c.name), 30);
    if (std::string_view(c.name) == "UpFilesDir")
      control += std::string(" ") + kSlashNote + " 一级上传目录";
    else if (std::string_view(c.name) != "AdminDir")
      control += std::string(" ") + kSlashNote;
    out += row(std::string(c.caption) + "：", control);
  }
  out += "</table>\n";

  // Tab 4: switches.
  auto radios = [&](const char* name, std::initializer_list<std::pair<int, const char*>> buttons) {
    // Builds one group in the order of the list given, with the button matching the stored number
    // checked. The button values must lie within the column's min and max in kColumns, or save
    // would reject the choice.
    std::string s;
    for (const auto& [value, caption] : buttons)
      s += Markup::radio(name, std::to_string(value), caption, sameNumber(rs.field(name), value)) + " ";
    return s;
  };
  out += tableOpen(4, tab);
  out += row("按日期存放图片：", radios("SaveImgByDate", {{1, "是"}, {0, "否"}}) +
                                     note("选择<font color=\"red\">是</font>，系统将按2005-9的格式保存远程保存的图片。"));
  out += row("生成方式：", radios("FsoWay", {{1, "绝对路径"}, {0, "根相对路径 (相对根目录)"}}) +
                               note("若您有绑定子站点,子站点此处设置无效。"));
  out += row("是否启用软键盘输入密码：",
             radios("SoftKeyBoardTF", {{1, "启用"}, {0, "不启用"}}) +
                 note("选择<font color=\"red\">启用</font>，则管理员登陆后台时使用软键盘输入密码，适合网吧等场所上网使用。"));
  out += row("是否显示详细信息：",
             radios("ShowDetail", {{1, "显 示"}, {0, "不显示"}}) +
                 note("选择<font color=\"red\">显示</font>，则在文章中心、图片中心，商城中心，下载中心等，"
                      "左栏目将显示当前鼠标点击对象的详细信息。当然，这样系统访问数据库次数明显加大，会占用一定的资源开销"));
  out += row("对没有权限的顶部模块：", radios("NonPowerShowStyle", {{0, "显示为灰色不可用"}, {1, "不显示(屏蔽)"}}));
  out += "</table>\n";

  // Tab 3: additional options.
  out += tableOpen(3, tab);
  out += row("Session会话保持时间：",
             Markup::text("SessionTimeout", storedTrim("SessionTimeout"), 10) + " 分钟" +
                 note("主要用于后台管理员登录，为了安全，请不要将时间设得太长。建议设为10分钟"));
  out += row("操作区每页显示数量：", Markup::text("MaxPerPage", stored("MaxPerPage"), 10));
  out += row("系统默认显示方式：",
             radios("DisplayMode", {{1, "图 标"}, {2, "平 铺"}, {3, "列 表"}, {4, "详细列表"}}) +
                 note("文章中心、图片中心、商城中心、下载中心提供图标、平铺、列表、详细列表四种显示方式，"
                      "此处设置系统默认的显示方式。"));
  out += row("FSO组件的名称：",
             Markup::text("FsoObjName", storedTrim("FsoObjName"), 50) +
                 note("某些网站为了安全，将FSO组件的名称进行更改以达到禁用FSO的目的。如果你的网站是这样做的，"
                      "请在此输入更改过的名称。"));
  out += "</table>\n";

  // The hidden Action field is what makes render treat the post as a save.
  out += "<input name=\"Action\" type=\"hidden\" id=\"Action\" value=\"Edit\">\n</form>\n</body>\n</html>\n";
  out += "<script language=\"JavaScript\">\nfunction CheckForm()\n{\n"
         "  if (document.SetWebInfoForm.WebName.value=='')\n  {\n    alert('请输入您的网站名称!');\n"
         "    document.SetWebInfoForm.WebName.focus();\n    return false;\n  }\n"
         "  document.SetWebInfoForm.submit();\n  return true;\n}\n</script>\n";
  write(out);
}

}  // namespace qw::common
