/*
 * Checks the posted fields in a fixed order, then inserts or updates one row and answers with a
 * script that leads the browser on. The checks common to both actions come first, so a bad address
 * is reported before a duplicate name. Each refusal relies on alertBack not returning, as the code
 * after it uses the values without another test. An Action other than Add or Edit passes the
 * checks but stores nothing.
 */
#include "download/mirrors/Down_ServerAddSave.h"

#include "cms/ListPaging.h"
#include "download/mirrors/MirrorAddress.h"
#include "host/core/DateFunctions.h"
#include "host/core/Error.h"
#include "host/core/StringFunctions.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/page/Request.h"

namespace qw::download {

namespace {

// The mirror list's toolbar, put back with the list after a save.
constexpr const char* kListToolbar =
    "parent.frames['BottomFrame'].location.href='../split.asp?ButtonSymbol=FarServerPage&OpStr="
    "下载管理中心 >> <font color=red>镜像服务器管理</font>';";

}  // namespace

void Down_ServerAddSave::render() {
  if (!services().allowed(3, "QWD20004")) services().refuse(Services::Refusal::Back);
  qw::Request& rq = request();
  Services& s = services();
  const std::string action = rq.Form("Action").text();
  const std::string name = s.requestValue("ServerName"), url = s.requestValue("ServerUrl"),
                    logo = s.requestValue("ServerLogo");
  const std::string hiddenText = trimmedText(rq.Form("Hidden"));
  // Tested after the quotes are gone, so a name made up of quotes alone counts as empty.
  if (name.empty()) s.alertBack("服务器名称不能为空!");
  if (url.empty()) s.alertBack("服务器地址不能为空!");
  if (!validServerUrl(url)) s.alertBack("服务器地址不正确!");
  if (!validServerLogo(logo)) s.alertBack("服务器图标不正确!");
  if (!hiddenText.empty() && hiddenText != "0" && hiddenText != "1") s.alertBack("参数传递出错!");
  const Variant hidden(hiddenText == "1" ? 1L : 0L);

  if (action == "Add") {
    const char* duplicate = "对不起,存在相同服务器名称!";
    if (db().query("SELECT COUNT(*) FROM QW_DownServer WHERE ServerName = ?", {Variant(name)})->field(0).lng() > 0)
      s.alertBack(duplicate);
    // The count above can be out of date by the time of the insert. When the insert fails,
    // counting again tells a name taken meanwhile from other errors, which are reported with their
    // description.
    try {
      db().execute("INSERT INTO QW_DownServer (ServerName, ServerUrl, AddDate, ServerLogo, Hidden) VALUES (?, ?, ?, ?, ?)",
                   {Variant(name), Variant(url), Now(), Variant(logo), hidden});
    } catch (const qw::Error& e) {
      if (db().query("SELECT COUNT(*) FROM QW_DownServer WHERE ServerName = ?", {Variant(name)})->field(0).lng() > 0)
        s.alertBack(duplicate);
      s.alertBack("保存失败:" + e.description());
    }
    // The list's toolbar is restored only when the user declines to add another; otherwise the
    // form opens again and the toolbar stays.
    write("<script> if (confirm('增加服务器成功!继续添加吗?')) {location.href='Down_ServerAdd.asp';}else{location.href="
          "'Down_ServerMain.asp';" + std::string(kListToolbar) + "}</script>");
  } else if (action == "Edit") {
    const auto key = serverKey(trimmedText(rq.item("DownServerID")));
    // The test of key comes first, so *key is read only when there is one.
    if (!key || db().query("SELECT COUNT(*) FROM QW_DownServer WHERE ID = ?", {Variant(*key)})->field(0).lng() == 0)
      s.alertBack("参数传递出错!");
    const char* duplicate = "对不起,服务器名称已存在!";
    // Leaves out the row being edited, so saving it under its unchanged name passes. Used before
    // the update and again after a failed one.
    auto taken = [&] {
      return db().query("SELECT COUNT(*) FROM QW_DownServer WHERE ServerName = ? AND ID <> ?", {Variant(name), Variant(*key)})
                 ->field(0)
                 .lng() > 0;
    };
    if (taken()) s.alertBack(duplicate);
    try {
      // AddDate is not touched, so an edited server keeps its place in the list, which sorts by
      // that date.
      db().execute("UPDATE QW_DownServer SET ServerName = ?, ServerUrl = ?, ServerLogo = ?, Hidden = ? WHERE ID = ?",
                   {Variant(name), Variant(url), Variant(logo), hidden, Variant(*key)});
    } catch (const qw::Error& e) {
      if (taken()) s.alertBack(duplicate);
      s.alertBack("保存失败:" + e.description());
    }
    write("<script>alert('服务器名称修改成功!');location.href='Down_ServerMain.asp?Page=" +
          std::to_string(cms::requestedPage(rq.Form("Page").text())) + "';" + kListToolbar + "</script>");
  }
}

}  // namespace qw::download
