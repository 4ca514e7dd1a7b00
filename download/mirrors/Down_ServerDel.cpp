/*
 * Deletes rows in two passes: the first turns the whole list into numbers, the second runs one
 * DELETE per number.
 */
#include "download/mirrors/Down_ServerDel.h"

#include "cms/KeyList.h"
#include "cms/ListPaging.h"
#include "download/mirrors/MirrorAddress.h"
#include "host/core/StringFunctions.h"
#include "host/db/Connection.h"
#include "host/page/Request.h"

namespace qw::download {

void Down_ServerDel::render() {
  if (!services().allowed(3, "QWD20004")) services().refuse(Services::Refusal::Back);
  qw::Request& rq = request();
  std::vector<long> keys;
  // Keys are only collected here. For 1,2,x the refusal at x comes before the first DELETE, so
  // rows 1 and 2 stay.
  for (const std::string& part : cms::splitKeys(trimmedText(rq.QueryString("DownServerID")), true)) {
    const auto key = serverKey(part);
    if (!key) services().alertBack("参数传递出错!");
    keys.push_back(*key);
  }
  for (long key : keys) db().execute("DELETE FROM QW_DownServer WHERE ID = ?", {Variant(key)});
  write("<script>location.href='Down_ServerMain.asp?Page=" +
        std::to_string(cms::requestedPage(rq.QueryString("Page").text())) + "';</script>");
}

}  // namespace qw::download
