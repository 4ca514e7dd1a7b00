/*
 * Decides whether the administrator of the current session may do an operation, writes the script
 * blocks that tell the browser the outcome, and adds rows to the log table. `mayDo` runs the
 * session check first, then goes from the super flag to the channel's right and, where that is not
 * decisive, to `granted`, which searches the session's power list. CheckPower goes straight to
 * `granted`. The script members write to the response and, except for AlertHistory, let the page
 * carry on.
 */
#include "common/services/Rights.h"

#include "common/services/AdminSession.h"
#include "host/core/DateFunctions.h"
#include "host/core/StringFunctions.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "common/services/SiteConfig.h"
#include "host/text/Escape.h"

namespace qw::common {

namespace {

constexpr std::string_view kScriptHead = "<script language=\"Javascript\"> ";
// The script element is left open here; the branch chosen in ReturnErr adds the next step and
// closes it.
constexpr std::string_view kRefusal =
    "<script>alert('错误提示:\\n\\n你没有此项操作的权限,请与系统管理员联系!');";

// The module key a code's section needs besides the code; "" for none.
std::string_view moduleKeyOf(std::string_view code) {
  struct Section { std::string_view prefix, key; };
  static constexpr Section kSections[] = {
      {"QWSP", "QWSPPower"},        {"QWST", "QWSystemPower"},    {"QWRF", "QWRefreshPower"},
      {"QWUA", "QWUserAdminPower"}, {"QWCT", "QWConventionPower"}, {"QWTL", "QWTemplatePower"}};
  // A code shorter than four characters gives a shorter head, which equals no prefix and so needs
  // no module key.
  std::string_view head = code.substr(0, 4);
  for (const auto& s : kSections)
    if (head == s.prefix) return s.key;
  return {};
}

bool containsIgnoringCase(std::string_view text, std::string_view word) {
  // InStr counts from 1 and gives 0 when the word is absent.
  return InStr(Variant(1), Variant(text), Variant(word), Variant(vbTextCompare)).lng() > 0;
}

}  // namespace

// A code from a listed section needs two entries: for "QWST01" the list must hold "QWSystemPower"
// in any letter case and "QWST01" exactly. Other codes need only themselves.
bool Rights::granted(const Variant& code) {
  std::string list = trimmedText(c_.session().get("PowerList"));
  std::string op = code.text();
  // An empty code would be found in any list, so it is refused before the search.
  if (op.empty() || list.empty()) return false;
  std::string_view key = moduleKeyOf(op);
  if (!key.empty() && !containsIgnoringCase(list, key)) return false;
  return list.find(op) != std::string::npos;
}

bool Rights::mayDo(const Variant& channel, const Variant& code) {
  AdminSession(c_).check();
  Session& s = c_.session();
  if (s.get("name").text().empty()) return false;
  // Tested before the channel is converted, so a super administrator passes even with a channel
  // that is not a number.
  if (equals(s.get("SuperTF"), Variant(1))) return true;
  static constexpr const char* kChannelRights[] = {"ArticlePower", "PicturePower", "DownLoadPower"};
  long ch = channel.lng();  // raises for a channel that is not a number
  // Channels outside 1 to 3 have no right of their own and depend on the code alone. Within the
  // range, channel 2 reads "PicturePower" at index 1.
  if (ch < 1 || ch > 3) return granted(code);
  Variant right = s.get(kChannelRights[ch - 1]);
  if (right.text().empty()) return false;
  // A right of 1 allows everything in the channel, 2 allows what the power list grants, and any
  // other value refuses.
  if (equals(right, Variant(1))) return true;
  if (equals(right, Variant(2))) return granted(code);
  return false;
}

std::string Rights::jsValue(const Variant& v) { return text::jsEncode(v.text()); }

std::string Rights::osOf(std::string_view ua) {
  struct Rule { std::string_view needle, os; };
  // The first match wins, so the numbered versions stand before the general "Windows NT": "Windows
  // NT 5.1" gives "WinXP", while "Windows NT 6.1" falls through to "WinNT".
  static constexpr Rule kRules[] = {
      {"Windows NT 5.2", "Win2003"}, {"Windows NT 5.0", "Win2000"}, {"Windows NT 5.1", "WinXP"},
      {"Windows NT", "WinNT"},       {"Windows 9", "Win9x"},        {"unix", "类似Unix"},
      {"linux", "类似Unix"},         {"SunOS", "类似Unix"},         {"BSD", "类似Unix"},
      {"Mac", "Mac"}};
  for (const auto& r : kRules)
    if (ua.find(r.needle) != std::string_view::npos) return std::string(r.os);
  return "Other";
}

Variant Rights::ReturnPowerResult(Args a) { return Variant(mayDo(a[0], a[1])); }

Variant Rights::CheckPower(Args a) { return Variant(granted(a[0])); }

// Flag 0 closes the window, 1 goes back and 2 opens the address in the second argument. Any other
// flag writes nothing.
Variant Rights::ReturnErr(Args a) {
  const Variant& flag = a[0];
  std::string script(kRefusal);
  if (equals(flag, Variant(0)))
    script += "window.close();</script>";
  else if (equals(flag, Variant(1)))
    script += "location.href='javascript:history.back();';</script>";
  else if (equals(flag, Variant(2)))
    script += "location.href='" + a[1].text() + "';</script>";
  else
    return {};
  c_.write(script);
  return {};
}

// With an empty `url` the message is shown and the browser stays on the page.
void Rights::alert(std::string_view message, std::string_view url) {
  std::string script = std::string(kScriptHead) + "alert('" + std::string(message) + "');";
  if (!url.empty()) script += "location.href='" + std::string(url) + "';";
  c_.write(script + "</script>");
}

Variant Rights::Alert(Args a) {
  alert(a[0].text(), a[1].text());
  return {};
}

Variant Rights::AlertHistory(Args a) {
  c_.write(std::string(kScriptHead) + "alert('" + a[0].text() + "');history.back(" + a[1].text() +
           ");</script>");
  // End does not come back, so nothing after the script is sent and no return value is needed.
  c_.response().End();
}

Variant Rights::Confirm(Args a) {
  c_.write(std::string(kScriptHead) + "if (confirm('" + a[0].text() + "')){location.href='" + a[1].text() +
           "';}else{location.href='" + a[2].text() + "';}</script>");
  return {};
}

Variant Rights::InsertLog(Args a) {
  const Request& req = c_.request();
  std::string os = osOf(req.ServerVariables("HTTP_USER_AGENT").text());
  auto conn = SiteConfig::openSiteDb(c_);
  // An updatable recordset converts each value to its column's type as the
  // log pages expect to read it back (a ResultTF that is not a number raises).
  auto rs = std::make_shared<db::Recordset>();
  // The condition is never true, so the recordset opens with the table's columns but no rows,
  // ready for the new one. It works on `conn`, which is declared earlier and therefore outlives
  // it.
  rs->open("SELECT * FROM QW_Log WHERE 1 = 0", *conn, db::Recordset::Keyset, db::Recordset::Optimistic);
  rs->addNew();
  rs->setField("UserName", a[0]);
  rs->setField("ResultTF", a[1]);
  rs->setField("LoginTime", Now());
  rs->setField("LoginOS", Variant(os));
  rs->setField("LoginIP", req.ServerVariables("REMOTE_ADDR"));
  rs->setField("ScriptName", a[2]);
  rs->setField("Description", a[3]);
  // The fields set since addNew are stored as one row here; an error before this point leaves the
  // log without the entry and goes to the caller.
  rs->update();
  rs->close();
  return {};
}

}  // namespace qw::common
