/*
 * Frees the listed articles one at a time and remembers the topic each one leaves, so that the
 * redirect can return to the last.
 */
#include "special/records/Special_ArticleMoveOut.h"

#include "cms/KeyList.h"
#include "host/core/StringFunctions.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/page/Request.h"
#include "host/page/Response.h"
#include "host/page/Services.h"
#include "host/text/Escape.h"
#include "special/records/TopicRecord.h"

namespace qw::special {

void Special_ArticleMoveOut::render() {
  Services& s = services();
  if (!s.allowed(0, "QWSP10002")) s.refuse(Services::Refusal::Back);
  qw::Request& rq = request();
  std::string last;
  for (const std::string& key : cms::splitKeys(trimmedText(rq.QueryString("NewsID")), false)) {
    auto rs = db().query("SELECT SpecialID FROM QW_Article WHERE NewsID = ?", {Variant(key)});
    if (rs->eof()) continue;
    // The topic must be read before the update overwrites it with '0'. If no listed key has an
    // article, last stays empty and the redirect carries an empty SpecialID.
    last = rs->field(0).text();
    rs->close();
    db().execute("UPDATE QW_Article SET SpecialID = '0' WHERE NewsID = ?", {Variant(key)});
  }
  response().Redirect("Special_Main.asp?SpecialID=" + text::urlEncode(last) +
                      "&Page=" + std::to_string(pageNumber(rq.QueryString("Page"))));
}

}  // namespace qw::special
