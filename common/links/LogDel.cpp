#include "common/links/LogDel.h"

#include "common/links/LinksMarkup.h"
#include "common/links/RequestNumbers.h"
#include "host/core/DateFunctions.h"
#include "host/core/StringFunctions.h"
#include "host/db/Connection.h"

namespace qw::common {

void LogDel::render() {
  if (!services().allowed(0, "QWCT10003")) services().refuse(Services::Refusal::Back);
  // Whatever was logged yesterday or today stays: the cut-off is the end of
  // the day before yesterday, bound as a date.
  const Variant cutOff = Variant::date(Date().dateValue().serial - 2 + (86399.0 / 86400.0));
  const std::string opText = trimmedText(request().QueryString("OpType"));
  const std::optional<long long> op = opText.empty() ? std::optional<long long>(0) : RequestNumbers::whole(opText);
  db::Connection& conn = db();
  if (op == 1) {
    for (long long id : RequestNumbers::keys(trimmedText(request().QueryString("LogID"))))
      conn.execute("DELETE FROM QW_Log WHERE ID = ? AND LoginTime <= ?", {Variant(id), cutOff});
  } else if (op == 0) {
    conn.execute("DELETE FROM QW_Log WHERE LoginTime <= ?", {cutOff});
  }
  write("<script>location.href='Log_Main.asp?Page=" + LinksMarkup::pageNumber(request().QueryString("Page").text()) +
        "';</script>");
}

}  // namespace qw::common
