/*
 * Runs the add dialog from the right test to the form it writes at the end. On a post, the input
 * passes its checks one by one, and the first failure answers with an alert and stores nothing.
 * The checks shared with the edit page come from TopicRecord. The insert is tried under a freshly
 * drawn key, and the names are looked up before it and again if it fails. After a successful save
 * the form follows the confirm script.
 */
#include "special/records/Special_Add.h"

#include "host/core/ConversionFunctions.h"
#include "host/core/DateFunctions.h"
#include "host/core/Error.h"
#include "host/core/StringFunctions.h"
#include "host/core/TypeFunctions.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/page/Request.h"
#include "host/page/Services.h"
#include "host/text/CodePage.h"
#include "host/text/Escape.h"
#include "special/records/TopicRecord.h"

namespace qw::special {

namespace {

// The clash message for a posted name pair, or "" when no topic holds
// either name (compared as the unique indexes compare).
std::string clashMessage(db::Connection& db, const std::string& name, const std::string& eName) {
  auto rs = db.query("SELECT SpecialEName, SpecialName FROM QW_Special WHERE SpecialName = ? OR SpecialEName = ?",
                     {Variant(name), Variant(eName)});
  if (rs->eof()) return "";
  // Only the first row found decides the message. The query may match without regard to case while
  // this comparison is exact, so "TAKENE" against a stored "takenE" gets the name message.
  return trimmedText(rs->field(0)) == eName ? "数据库中已存在该专题英文名称!" : "数据库中已存在该专题名称!";
}

bool keyTaken(db::Connection& db, const std::string& key) {
  return !db.query("SELECT ID FROM QW_Special WHERE ID = ?", {Variant(key)})->eof();
}

}  // namespace

void Special_Add::render() {
  Services& s = services();
  if (!s.allowed(0, "QWSP10001")) s.refuse(Services::Refusal::Close);
  qw::Request& rq = request();
  std::string folderId = trimmedText(rq.QueryString("FolderID"));
  if (rq.item("Action").text() == "AddSpecial") {
    folderId = trimmedText(rq.Form("FolderID"));
    const std::string back = "Special_Add.asp?FolderID=" + text::urlEncode(folderId);
    const std::string name = checkedName(*this, rq.Form("SpecialName").text());
    std::string eName = rq.Form("SpecialEName").text();
    // Quotes go before the empty and length tests, so 49 letters plus two quotes still pass and a
    // name of quotes alone counts as empty.
    std::erase(eName, '\'');
    std::erase(eName, '"');
    if (eName.empty()) s.alertGo("请输入专题英文名称!", back);
    if (text::charCount(eName) >= 50) s.alertBack("专题英文名称不能超过50个字符!");
    if (!isFolderName(eName)) s.alertGo("请输入专题英文名称!", back);
    if (clashesWithSite(*this, eName)) s.alertGo("专题英文名称与网站目录重名!", back);
    if (const std::string m = clashMessage(db(), name, eName); !m.empty()) s.alertGo(m, back);
    const long templateId = checkedTemplateId(*this, rq.Form("TemplateID").text(), back);
    const std::string indexFile = checkedIndexFile(*this, rq.Form("FsoSpecialIndex").text());
    const Variant posted = rq.Form("SpecialAddDate");
    const Variant addDate = IsDate(posted) ? CDate(posted) : Now();
    const std::string note = trimmedText(rq.Form("SpecialNote"));
    // The key is year, month, day and five random digits: draw again while
    // it is taken, and again when a racing insert took it first.
    for (int attempt = 0;; ++attempt) {
      // Up to twenty taken keys are skipped without an insert. The draw at attempt 20 is inserted
      // even if taken, so the loop ends there with a row or an error.
      const std::string key = newSpecialKey(*this);
      if (keyTaken(db(), key) && attempt < 20) continue;
      try {
        db().execute(
            "INSERT INTO QW_Special (ID, ChannelID, FolderID, SpecialName, SpecialEName, TemplateID, "
            "FsoSpecialIndex, SpecialAddDate, SpecialNote, Creater) VALUES (?, 1, ?, ?, ?, ?, ?, ?, ?, ?)",
            {Variant(key), Variant(folderId), Variant(name), Variant(eName), Variant(templateId), Variant(indexFile),
             addDate, Variant(note), Variant(sessionText("Name"))});
        break;
      } catch (const qw::Error&) {
        // The names are tested first, because a new key cannot cure a name clash. An error with
        // the key still free has another cause and is thrown on.
        if (const std::string m = clashMessage(db(), name, eName); !m.empty()) s.alertGo(m, back);
        if (!keyTaken(db(), key) || attempt >= 20) throw;
      }
    }
    write("<script language=\"JavaScript\">if (!confirm('添加专题成功,继续添加吗?')) top.close();</script>\n");
  }
  SpecialValues v;
  // After a post this is the folder from the form, not the address, so the next topic starts in
  // the same folder.
  v.folderId = folderId;
  v.addDate = Now().text();
  writeSpecialForm(*this, false, v, "Special_Add.asp");
}

}  // namespace qw::special
