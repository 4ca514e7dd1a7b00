/*
 * Deletes the listed topics one after another, with no transaction around the list: when an ID
 * fails, the topics before it stay deleted. One helper builds the return address for both the
 * refusals and the final script, from the folder last read or from the posted-to address's search
 * values.
 */
#include "special/records/Special_Del.h"

#include "cms/KeyList.h"
#include "host/core/StringFunctions.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/page/Request.h"
#include "host/page/Services.h"
#include "host/text/Escape.h"
#include "special/records/TopicRecord.h"

namespace qw::special {

void Special_Del::render() {
  Services& s = services();
  qw::Request& rq = request();
  const std::string page = std::to_string(pageNumber(rq.QueryString("Page")));
  const std::string keyWord = rq.QueryString("KeyWord").text();
  // The browser's address: the folder it showed, or the search it ran.
  auto back = [&](const std::string& folderId) {
    if (keyWord.empty()) return "Special_Main.asp?Page=" + page + "&FolderID=" + text::urlEncode(folderId);
    return "Special_Main.asp?Page=" + page + "&KeyWord=" + text::urlEncode(keyWord) +
           "&SearchType=" + text::urlEncode(rq.QueryString("SearchType").text()) +
           "&StartDate=" + text::urlEncode(rq.QueryString("StartDate").text()) +
           "&EndDate=" + text::urlEncode(rq.QueryString("EndDate").text());
  };
  if (!loggedIn()) s.refuseTo(back(""));
  std::string folderId;
  // The keys are trimmed, so " 1 , 2 " names topics 1 and 2. An empty list runs no pass and goes
  // straight to the return script.
  for (const std::string& id : cms::splitKeys(trimmedText(rq.QueryString("SpecialID")), true)) {
    auto rs = db().query("SELECT FolderID, SpecialEName FROM QW_Special WHERE ID = ?", {Variant(id)});
    if (rs->eof()) s.alertBack("参数传递出错!");
    folderId = trimmedText(rs->field(0));
    const std::string eName = rs->field(1).text();
    rs->close();
    // Tested after the row is read, so the refusal can lead back to that topic's folder.
    if (!s.allowed(0, "QWSP10003")) s.refuseTo(back(folderId));
    // The folder goes before the row, since the row holds the only name it can be found by.
    if (isFolderName(eName) && !s.deleteFolder(specialFolder(*this, eName))) s.alertBack("error!");
    db().execute("UPDATE QW_Article SET SpecialID = '0' WHERE SpecialID = ?", {Variant(id)});
    db().execute("DELETE FROM QW_Special WHERE ID = ?", {Variant(id)});
  }
  write("<script>location.href='" + text::jsUrlEncode(back(folderId)) + "';</script>");
}

}  // namespace qw::special
