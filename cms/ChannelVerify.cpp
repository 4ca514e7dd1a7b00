/*
 * Sets the Verific flag of each listed item and answers with a script that moves the browser back
 * to the channel's main page. Value decides which right is needed, so it is checked before the
 * right. The list position and search terms are collected ahead of the right test because a
 * refusal leads back to the same list.
 */
#include "cms/ChannelVerify.h"

#include "cms/KeyList.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/page/Request.h"
#include "host/text/Escape.h"

namespace qw::cms {

void ChannelVerify::render() {
  qw::Request& rq = request();
  const std::string value = rq.QueryString("Value").text();
  if (value != "1" && value != "0") services().refuse(Services::Refusal::Close);
  const std::string page = rq.QueryString("Page").text(), displayMode = rq.QueryString("DisplayMode").text();
  const std::string keyWord = rq.item("KeyWord").text();
  auto u = [](const std::string& s) { return text::urlEncode(s); };
  const std::string main = channel_.pageName("Main");
  const std::string search = "&KeyWord=" + u(keyWord) + "&SearchType=" + u(rq.item("SearchType").text()) +
                             "&StartDate=" + u(rq.item("StartDate").text()) + "&EndDate=" +
                             u(rq.item("EndDate").text());
  if (!services().allowed(channel_.number, value == "1" ? channel_.rights.verify : channel_.rights.unverify))
    services().refuseTo(keyWord.empty() ? main + "?DisplayMode=" + u(displayMode) + "&ID=&Page=" + u(page)
                                        : main + "?DisplayMode=" + u(displayMode) + "&Page=" + u(page) + search);

  const std::string table(channel_.itemTable), key(channel_.keyColumn), folder(channel_.folderColumn);
  std::string tid;
  for (const std::string& k : splitKeys(rq.QueryString(key).text(), true)) {
    // Table and column names are joined into the SQL since a parameter cannot stand for a name;
    // the key is bound.
    auto rs = db().query("SELECT " + folder + " FROM " + table + " WHERE " + key + " = ?", {Variant(k)});
    if (rs->eof()) services().alertBack("参数传递出错!");
    // Overwritten on each pass, so the address back opens the folder of the last key. Without keys
    // it stays empty.
    tid = rs->field(0).text();
    db().execute("UPDATE " + table + " SET Verific = ? WHERE " + key + " = ?",
                 {Variant(static_cast<long>(value == "1")), Variant(k)});
  }
  const std::string back = keyWord.empty()
                               ? main + "?DisplayMode=" + u(displayMode) + "&ID=" + u(tid) + "&Page=" + u(page)
                               : main + "?DisplayMode=" + u(displayMode) + "&Page=" + u(page) + search;
  write("<script>location.href='" + text::jsUrlEncode(back) + "';</script>");
}

}  // namespace qw::cms
