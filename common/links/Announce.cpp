/*
 * Answers a request for one announcement by checking the key, loading the template, reading the
 * row and letting the generator fill in the labels.
 */
#include "common/links/Announce.h"

#include "common/links/RequestNumbers.h"
#include "host/core/StringFunctions.h"
#include "host/page/Server.h"

namespace qw::common {

void Announce::render() {
  auto id = RequestNumbers::key(request().QueryString("AnnounceID").text());
  if (!id) {
    write("参数传递错误!");
    return;
  }
  Variant refresh(server().CreateObject("QW_Common.Refresh"));
  Variant page = qw::call(refresh, "GetTemplateContent", Variant(7));
  if (trimmedText(page).empty()) page = Variant("模板不存在!");
  Variant rs = qw::call(connObject(), "Execute",
                        Variant("SELECT Title, Author, AddDate, Content FROM QW_Announce WHERE ID = ?"), Variant(*id));
  if (qw::get(rs, "EOF").boolean()) {
    write("参数传递错误!");
    return;
  }
  // The generator is handed the open recordset, so Close has to come after this call.
  page = qw::call(refresh, "ReplaceAnnounceContent", rs, page);
  qw::call(rs, "Close");
  write(page.text());
}

}  // namespace qw::common
