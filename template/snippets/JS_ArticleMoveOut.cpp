/*
 * Takes one snippet's tokens out of the lists of the articles named in NewsID, then publishes the
 * snippet again and redirects to its article list. The right is tested first, before the request's
 * keys are used. Publishing has to follow the removals, because the new file is meant to show the
 * lists as they are afterwards.
 */
#include "template/snippets/JS_ArticleMoveOut.h"

#include <string>

#include "cms/SnippetPublish.h"
#include "host/core/StringFunctions.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/text/Escape.h"
#include "template/snippets/SnippetArticles.h"

namespace qw::tmpl {

void JS_ArticleMoveOut::render() {
  if (!services().allowed(0, "QWTL10004")) services().refuse(Services::Refusal::Back);
  const std::string jsid = field("JSID");
  const std::string page = trimmedText(request().QueryString("Page"));

  const std::string keys = request().item("NewsID").text();
  // `<=` with `comma` set to the length at the end makes the last key a normal turn: for "10,11"
  // start goes 0, 3, 6 and the loop stops as 6 exceeds 5. An empty list or a trailing comma gives
  // one empty key, which is skipped.
  for (size_t start = 0; start <= keys.size();) {
    size_t comma = keys.find(',', start);
    if (comma == std::string::npos) comma = keys.size();
    std::string key = trimmedText(Variant(keys.substr(start, comma - start)));
    if (!key.empty()) removeSnippetFromArticle(db(), key, jsid);
    start = comma + 1;
  }

  auto rs = db().query("SELECT JSName FROM QW_JSFile WHERE JSID = ?", {Variant(jsid)});
  // The name is looked up because publishSnippet takes the name, not the key. It is copied before
  // the recordset is closed.
  if (!rs->eof()) {
    const std::string name = rs->field(0).text();
    rs->close();
    cms::publishSnippet(*this, name);
  }
  response().Redirect("JSFreeView.asp?Page=" + text::urlEncode(page) + "&JSID=" + text::urlEncode(jsid));
}

}  // namespace qw::tmpl
