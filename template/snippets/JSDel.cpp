/*
 * Deletes the snippets listed in JSID in two passes over the same list. The first pass reads each
 * row's type and tests the matching right; the second removes the file, the tokens in the
 * articles' lists and the row. No deletion may move into the first pass, since a refusal at a
 * later key has to find the earlier snippets untouched. The type and folder of the last row found
 * are carried out of the second pass into the redirect.
 */
#include "template/snippets/JSDel.h"

#include <string>
#include <vector>

#include "cms/SnippetFile.h"
#include "host/core/StringFunctions.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/text/Escape.h"
#include "template/snippets/SnippetArticles.h"

namespace qw::tmpl {

namespace {

// Index 0 is the right for JSType "0", index 1 the right for every other type; the order matters
// to the lookup in render().
constexpr const char* kRights[] = {"QWTL10003", "QWTL10004"};

// Splits at commas and drops empty parts: "a,,b," gives "a" and "b", and an empty list gives no
// parts. Blanks are kept, so " b" is looked up with its blank.
std::vector<std::string> parts(const std::string& list) {
  std::vector<std::string> out;
  size_t start = 0;
  // The loop has no condition and ends at the return once no comma is left. `start` may then equal
  // the length after a trailing comma, which substr allows and answers with an empty part.
  for (size_t comma;; start = comma + 1) {
    comma = list.find(',', start);
    std::string part = list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    if (!part.empty()) out.push_back(std::move(part));
    if (comma == std::string::npos) return out;
  }
}

}  // namespace

void JSDel::render() {
  const std::vector<std::string> ids = parts(request().item("JSID").text());
  const std::string page = trimmedText(request().QueryString("Page"));

  // Every right first: a refusal leaves every snippet in place.
  for (const std::string& id : ids) {
    auto rs = db().query("SELECT JSType FROM QW_JSFile WHERE JSID = ?", {Variant(id)});
    // A key without a row has no type to test; the second pass skips it in the same way.
    if (rs->eof()) continue;
    const std::string type = rs->field(0).text();
    if (!services().allowed(0, kRights[type == "0" ? 0 : 1])) services().refuse(Services::Refusal::Back);
  }

  const std::string installDir = services().config("InstallDir"), jsDir = services().config("JSDir");
  std::string lastType, lastFolder;
  for (const std::string& id : ids) {
    // The row is read afresh, so a key named twice is found the first time and passed over the
    // second, when its row is gone.
    auto rs = db().query("SELECT JSID, JSType, FolderID, JSFileName FROM QW_JSFile WHERE JSID = ?", {Variant(id)});
    if (rs->eof()) continue;
    const std::string jsid = rs->field("JSID").text();
    // Kept outside the loop for the redirect. Both stay empty when no key names a row, and the
    // address then ends in "&JSType=&FolderID=".
    lastType = rs->field("JSType").text();
    lastFolder = rs->field("FolderID").text();
    const std::string file = cms::snippetFilePath(installDir, jsDir, rs->field("JSFileName").text());
    // The needed columns have been copied into strings by now, so the recordset can be closed
    // before the transaction starts on the same connection.
    rs->close();
    if (!file.empty()) services().deleteFile(file);
    // One transaction for each snippet: if a later one throws, those already committed stay
    // deleted and the exception leaves render() before the redirect.
    db().beginTrans();
    try {
      removeSnippetFromArticles(db(), jsid);
      db().execute("DELETE FROM QW_JSFile WHERE JSID = ?", {Variant(jsid)});
      db().commitTrans();
    } catch (...) {
      db().rollbackTrans();
      throw;
    }
  }
  response().Redirect("JS_Main.asp?Page=" + text::urlEncode(page) + "&JSType=" + text::urlEncode(lastType) +
                      "&FolderID=" + text::urlEncode(lastFolder));
}

}  // namespace qw::tmpl
