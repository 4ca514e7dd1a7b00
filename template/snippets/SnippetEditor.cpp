/*
 * Supplies the common parts of the snippet editor pages: opening the record with its right check,
 * the page head, the hidden fields and the information block. A page calls openRecord first, as it
 * may end the request, and passes the Record on to the others. Its `stored` flag decides whether
 * the form posts "Edit" or "Add".
 */
#include "template/snippets/SnippetEditor.h"

#include "host/core/StringFunctions.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/text/Escape.h"

namespace qw::tmpl {

namespace {

// Turns "{JS_公告}" into "公告". Each search starts again from the beginning, so a mark that forms
// when another is cut out goes too: "{J{JS_S_x" becomes "{JS_x" and then "x". Every turn shortens
// the name, so the loops end.
std::string withoutCallMarks(std::string name) {
  for (std::string_view mark : {std::string_view("{JS_"), std::string_view("}")})
    for (size_t at; (at = name.find(mark)) != std::string::npos;) name.erase(at, mark.size());
  return name;
}

// Only the value is attribute-encoded; the field name is written as given, and the calls below
// pass literals for it.
std::string hidden(std::string_view name, std::string_view value) {
  return "<input type=\"hidden\" name=\"" + std::string(name) + "\" value=\"" + text::attrEncode(value) + "\">\n";
}

}  // namespace

// Returns the record the form starts from. The right is tested before the key is looked at, so it
// covers new snippets as well. Without a key the record holds just the folder passed in; with one,
// the stored folder replaces it.
SnippetEditor::Record SnippetEditor::openRecord(int jsType, std::string_view right, const std::string& jsid,
                                                const std::string& folderId, bool trimStored) {
  if (!services().allowed(0, right)) services().refuse(Services::Refusal::Back);
  Record r;
  r.folderId = folderId;
  if (jsid.empty()) return r;
  auto rs = db().query(
      "SELECT JSID, JSName, JSFileName, JSType, JSConfig, FolderID, Description FROM QW_JSFile WHERE JSID = ?",
      {Variant(jsid)});
  // The type is compared as text, so a row opened in the editor of another type is treated like a
  // missing key. The alert has to end the request, since the lines after it read the row.
  if (rs->eof() || rs->field("JSType").text() != std::to_string(jsType)) services().alertBack("参数传递出错!");
  // trimStored affects the file name, description and definition; key, folder and name are taken
  // as stored whatever its value.
  auto stored = [&](const char* column) {
    return trimStored ? trimmedText(rs->field(column)) : rs->field(column).text();
  };
  r.stored = true;
  r.jsid = rs->field("JSID").text();
  r.folderId = rs->field("FolderID").text();
  r.name = withoutCallMarks(rs->field("JSName").text());
  r.fileName = stored("JSFileName");
  r.description = stored("Description");
  r.config = stored("JSConfig");
  return r;
}

std::string SnippetEditor::head(std::string_view title, std::initializer_list<std::string_view> scripts) {
  std::string out =
      "<html>\n<head>\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\n<title>" +
      std::string(title) +
      "</title>\n<link href=\"../../inc/Admin_Style.CSS\" rel=\"stylesheet\" type=\"text/css\">\n";
  // Scripts are linked in the order given, so one that relies on another must come after it in the
  // list.
  for (std::string_view src : scripts)
    out += "<script language=\"JavaScript\" src=\"" + std::string(src) + "\"></script>\n";
  return out + "</head>\n";
}

// `config` is passed apart from the record because a page may edit another form of the definition
// than the stored one; AddExtJS passes the HTML without its token. For a new snippet JSID is
// posted empty.
std::string SnippetEditor::hiddenFields(const Record& r, int jsType, std::string_view fileUrl,
                                        std::string_view config) {
  return hidden("JSConfig", config) + hidden("JSType", std::to_string(jsType)) +
         hidden("Action", r.stored ? "Edit" : "Add") + hidden("Page", field("Page")) + hidden("JSID", r.jsid) +
         hidden("FileUrl", fileUrl);
}

std::string SnippetEditor::infoBlock(const Record& r, int jsType) {
  // The block gets the type shifted by two: type 1, as AddExtJS passes it, arrives as 3.
  return services().snippetInfo(r.jsid, r.name, r.fileName, r.folderId, jsType + 2, r.description);
}

}  // namespace qw::tmpl
