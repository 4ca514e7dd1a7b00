/*
 * Reports which COM components the server can create. render() tests the right, fills probes_ from
 * the table of known components and calls writeMain(), which writes the search form, the answer
 * for a posted name and the two tables. Main reaches writeMain() as well, but uses probes_ as it
 * stands. Both tables, the search and the IsObjInstalled member decide through installed(), so
 * they cannot disagree about a name.
 */
#include "common/settings/System_Server.h"

#include "common/settings/SettingsMarkup.h"
#include "host/com/Registry.h"
#include "host/core/StringFunctions.h"
#include "host/page/Request.h"
#include "host/text/Escape.h"

namespace qw::common {

namespace {

// The caption is shown in grey after the name and may be empty.
struct KnownComponent {
  const char* progId;
  const char* caption;
};
// Entries 0 to 10 come with the web host, 11 to 17 are common additions.
constexpr KnownComponent kKnown[] = {
    {"MSWC.AdRotator", ""},
    {"MSWC.BrowserType", ""},
    {"MSWC.NextLink", ""},
    {"MSWC.Tools", ""},
    {"MSWC.Status", ""},
    {"MSWC.Counters", ""},
    {"IISSample.ContentRotator", ""},
    {"IISSample.PageCounter", ""},
    {"MSWC.PermissionChecker", ""},
    {"Scripting.FileSystemObject", "(FSO 文本文件读写)"},
    {"adodb.connection", "(ACCESS 数据库)"},
    {"SoftArtisans.FileUp", "(SA-FileUp 文件上传)"},
    {"SoftArtisans.FileManager", "(SA-FM 文件管理)"},
    {"JMail.SMTPMail", "(JMail 邮件发送)"},
    {"CDONTS.NewMail", "(CDONTS 邮件发送 SMTP Service)"},
    {"Persits.MailSender", "(ASPEmail 邮件发送)"},
    {"LyfUpload.UploadFile", "(LyfUpload 文件上传)"},
    {"Persits.Upload.1", "(ASPUpload 文件上传)"},
};
// Where the first table ends and the second begins. It is tied to the order of kKnown: a component
// added to the host's part must raise this number, or the last host entry moves to the second
// table.
constexpr size_t kHostComponents = 11;

}  // namespace

// Adds two callable members to those of every page; the last argument is the number of parameters.
// The table is built on the first call and shared by all objects of the class.
const MemberTable& System_Server::members() const {
  using M = Members<System_Server>;
  static const MemberTable t(pageMembers(), {M::method("Main", &System_Server::Main, 0),
                                             M::method("IsObjInstalled", &System_Server::IsObjInstalled, 1)});
  return t;
}

bool System_Server::installed(std::string_view progId) {
  // An empty name is answered without asking the registry.
  return !progId.empty() && com::Registry::instance().creatable(progId);
}

Variant System_Server::IsObjInstalled(Args a) { return Variant(installed(a[0].text())); }

Variant System_Server::Main(Args) {
  writeMain();
  return {};
}

void System_Server::render() {
  // The same code guards this page's entry in System_Left, so the two must change together. The
  // test comes before probes_ is filled, so a refused request looks up no component.
  if (!services().allowed(0, "QWST10008")) form_.refuse();
  // Cleared first, so that a second run on the same object does not list each component twice.
  probes_.clear();
  for (const auto& k : kKnown) probes_.push_back({k.progId, k.caption});
  writeMain();
}

void System_Server::writeMain() {
  std::string out = SettingsMarkup::head("组件支持情况", "", "../Inc/Admin_Style.CSS");
  out += "<body leftmargin=\"0\" topmargin=\"0\" marginwidth=\"0\" marginheight=\"0\">\n";
  out += SettingsMarkup::headingBar("组件支持情况");
  out += "<table width=\"699\" border=\"0\" align=\"center\" cellpadding=\"3\" cellspacing=\"1\" bgcolor=\"#CDCDCD\">\n"
         "<form accept-charset=\"GB18030\" name=\"form1\" method=\"post\" action=\"system_server.asp\">\n"
         "<tr>\n<td height=\"20\" bgcolor=\"#FFFFFF\">服务器组件探测查询-&gt; <font color=\"red\">组件名称:</font>"
         "<input name=\"classname\" type=\"text\" class=\"textbox\" style=\"width:180px\"> "
         "<input type=\"submit\" name=\"Submit\" value=\"测 试\">";
  const std::string name = formField("classname");
  // Without a posted name, as on the first visit, only the empty form is written.
  if (!name.empty()) {
    out += "<br>您指定的组件的检查结果：";
    if (installed(name))
      out += "<br><font color=green>恭喜！该服务器支持" + text::htmlEncode(name) + "组件。</font>";
    else
      out += "<br><font color=red>很遗憾，该服务器不支持" + text::htmlEncode(name) + "组件！</font>";
    out += "<br>";
  }
  out += "</td>\n</tr>\n</form>\n";

  // Writes the probes from index from up to, but not including, to.
  auto table = [&](const char* heading, size_t from, size_t to, int height) {
    std::string s = "<tr>\n<td bgcolor=\"#FFFFFF\"><font color=\"#006666\"><b>" + std::string(heading) +
                    "</b></font></td>\n</tr>\n<tr>\n<td bgcolor=\"#FFFFFF\">\n"
                    "<table width=\"100%\" border=\"0\" cellpadding=\"0\" cellspacing=\"1\" bgcolor=\"#CDCDCD\">\n"
                    "<tr bgcolor=\"#F7F7F7\"><td width=\"70%\">组 件 名 称</td><td width=\"15%\">支 持</td>"
                    "<td width=\"15%\">不支持</td></tr>\n";
    // The second bound matters when probes_ holds fewer entries than the caller expects, since the
    // first table always asks for 11.
    for (size_t i = from; i < to && i < probes_.size(); ++i) {
      const Probe& p = probes_[i];
      const bool ok = installed(p.progId);
      s += "<tr bgcolor=\"#FFFFFF\" height=\"" + std::to_string(height) + "\"><td align=\"left\">&nbsp;" +
           text::htmlEncode(p.progId) + "<font color=\"#888888\">&nbsp;" + p.caption + "</font></td>" +
           (ok ? "<td><b>√</b></td><td></td>" : "<td></td><td><font color=\"red\"><b>×</b></font></td>") + "</tr>\n";
    }
    return s + "</table>\n</td>\n</tr>\n";
  };
  // With the 18 known components this gives 11 rows (0 to 10) here and 7 rows (11 to 17) in the
  // table after it.
  out += table("　IIS自带组件", 0, kHostComponents, 22);
  out += table("　其他常见组件", kHostComponents, probes_.size(), 18);
  out += "</table>\n</body>\n</html>\n";
  write(out);
}

}  // namespace qw::common
