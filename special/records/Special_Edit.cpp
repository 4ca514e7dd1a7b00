/*
 * Serves the edit dialog in two passes: without the form's Action it loads the row into
 * SpecialValues and writes the form, and with it the post is checked and saved. The form posts to
 * an address that carries SpecialID, so both passes find the topic the same way. Each outcome of a
 * save is a short script in place of the form.
 */
#include "special/records/Special_Edit.h"

#include "host/core/StringFunctions.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/page/Request.h"
#include "host/page/Services.h"
#include "host/text/Escape.h"
#include "special/records/TopicRecord.h"

namespace qw::special {

void Special_Edit::render() {
  Services& s = services();
  if (!s.allowed(0, "QWSP10002")) s.refuse(Services::Refusal::Close);
  qw::Request& rq = request();
  const std::string id = trimmedText(rq.item("SpecialID"));
  const std::string self = "Special_Edit.asp?SpecialID=" + text::urlEncode(id);
  if (rq.Form("Action").text() == "EditSpecial") {
    const std::string name = checkedName(*this, rq.Form("SpecialName").text());
    // The topic's own ID is left out, so saving with an unchanged name is no clash. This test runs
    // before the one for a missing topic, so a taken name is reported first even when the topic is
    // gone.
    if (!db().query("SELECT ID FROM QW_Special WHERE ID <> ? AND SpecialName = ?", {Variant(id), Variant(name)})
             ->eof()) {
      write("<script language=\"JavaScript\">alert('对不起,专题名称已存在!');location.href='" + text::jsUrlEncode(self) +
            "';</script>");
      return;
    }
    if (db().query("SELECT ID FROM QW_Special WHERE ID = ?", {Variant(id)})->eof()) {
      write("<script language=\"JavaScript\">alert('参数传递出错!');top.close();</script>");
      return;
    }
    const long templateId = checkedTemplateId(*this, rq.Form("TemplateID").text(), self);
    const std::string indexFile = checkedIndexFile(*this, rq.Form("FsoSpecialIndex").text());
    try {
      // SpecialEName, SpecialAddDate and Creater are not in the statement, so posted values for
      // them have no effect. The published folder is found by the English name and would be lost
      // if that changed.
      db().execute(
          "UPDATE QW_Special SET ChannelID = 1, FolderID = ?, SpecialName = ?, TemplateID = ?, FsoSpecialIndex = ?, "
          "SpecialNote = ? WHERE ID = ?",
          {Variant(trimmedText(rq.Form("FolderID"))), Variant(name), Variant(templateId), Variant(indexFile),
           Variant(trimmedText(rq.Form("SpecialNote"))), Variant(id)});
    } catch (const qw::Error&) {
      // A racing save took the name between the test and the write.
      if (db().query("SELECT ID FROM QW_Special WHERE ID <> ? AND SpecialName = ?", {Variant(id), Variant(name)})
              ->eof())
        throw;
      write("<script language=\"JavaScript\">alert('对不起,专题名称已存在!');location.href='" + text::jsUrlEncode(self) +
            "';</script>");
      return;
    }
    write("<script language=\"JavaScript\">alert('专题修改成功!');top.close();</script>");
    return;
  }
  SpecialValues v;
  auto rs = db().query(
      "SELECT FolderID, SpecialName, SpecialEName, TemplateID, SpecialAddDate, SpecialNote, FsoSpecialIndex "
      "FROM QW_Special WHERE ID = ?",
      {Variant(id)});
  if (!rs->eof()) {
    v.folderId = trimmedText(rs->field(0));
    v.name = rs->field(1).text();
    v.eName = rs->field(2).text();
    // -1 stands for no stored template; writeSpecialForm matches only values from 0 up and then
    // marks the default instead.
    v.templateId = rs->field(3).isNull() ? -1 : rs->field(3).lng();
    v.addDate = rs->field(4).text();
    v.note = rs->field(5).text();
    v.indexFile = trimmedText(rs->field(6));
  }
  rs->close();
  writeSpecialForm(*this, true, v, self);
}

}  // namespace qw::special
