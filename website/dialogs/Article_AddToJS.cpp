/*
 * Serves both steps of one dialog. A request that is not a POST gets a form listing the word
 * snippets; the form posts back to the same page, which puts the chosen snippet's token on each
 * article's list and publishes the snippet once at the end. The article keys travel between the
 * steps as raw text in a hidden field, and keysOf splits them again wherever they are counted or
 * used.
 */
#include "website/dialogs/Article_AddToJS.h"

#include <vector>

#include "cms/SnippetKinds.h"
#include "cms/SnippetMembers.h"
#include "cms/SnippetPublish.h"
#include "host/core/StringFunctions.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/text/Escape.h"

namespace qw::site {

namespace {

constexpr const char* kWordKind = "GetWordJS";

// The keys of a comma-separated list, trimmed, empty ones dropped.
std::vector<std::string> keysOf(const std::string& list) {
  // The loop also runs when from equals the length, so a trailing comma yields one last empty
  // piece, which is dropped. "N1, N2," gives N1 and N2; an empty list gives no keys. Duplicates
  // are kept.
  std::vector<std::string> keys;
  size_t from = 0;
  while (from <= list.size()) {
    size_t comma = list.find(',', from);
    std::string key = trimmedText(Variant(list.substr(from, comma == std::string::npos ? std::string::npos : comma - from)));
    if (!key.empty()) keys.push_back(key);
    if (comma == std::string::npos) break;
    from = comma + 1;
  }
  return keys;
}

bool isWordSnippet(const std::string& config) {
  // The first token of the definition decides the kind. The null test comes first, so a definition
  // with no known kind is refused.
  const cms::SnippetKind* kind = cms::snippetKind(cms::snippetConfigToken(config));
  return kind && kind == cms::snippetKind(kWordKind);
}

}  // namespace

void Article_AddToJS::render() {
  // Nothing here returns after refuse or alertBack, so the steps below rely on those calls ending
  // the request.
  if (!services().allowed(0, "QWTL10004")) services().refuse(Services::Refusal::Close);
  const std::string newsIds = field("NewsID");
  if (keysOf(newsIds).empty()) services().alertBack("请先选择要加入JS的文章!");
  if (request().ServerVariables("REQUEST_METHOD").text() == "POST")
    add(newsIds, formField("JSID"));
  else
    chooser(newsIds);
}

void Article_AddToJS::chooser(const std::string& newsIds) {
  std::string options;
  auto rs = db().query("SELECT JSID, JSName, JSConfig FROM QW_JSFile WHERE JSType = 1 ORDER BY AddDate DESC, JSID");
  for (; !rs->eof(); rs->moveNext()) {
    // The kind is held inside the definition's text, so the query can select only by type and the
    // rows are sifted here.
    if (!isWordSnippet(rs->field(2).text())) continue;
    options += "<option value=\"" + text::attrEncode(rs->field(0).text()) + "\">" + text::htmlEncode(rs->field(1).text()) +
               "</option>\n";
  }
  // With no word snippet to offer, both the list and the submit button are left out, so the form
  // can only be cancelled.
  write("<html>\n<head>\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\n<title>加入JS</title>\n"
        "<link href=\"../Inc/Admin_Style.CSS\" rel=\"stylesheet\" type=\"text/css\">\n</head>\n<body>\n"
        "<form accept-charset=\"GB18030\" name=\"AddToJSForm\" method=\"post\" action=\"Article_AddToJS.asp\">\n"
        "<input type=\"hidden\" name=\"NewsID\" value=\"" + text::attrEncode(newsIds) + "\">\n"
        "<table width=\"100%\" border=\"0\" cellpadding=\"5\" cellspacing=\"0\">\n<tr><td>选择要加入的自由JS(" +
        std::to_string(keysOf(newsIds).size()) + "篇文章):</td></tr>\n<tr><td>" +
        (options.empty() ? std::string("<span id=\"NoWordJS\">还没有文字型自由JS,请先添加。</span>")
                         : "<select name=\"JSID\" id=\"JSID\" style=\"width:90%\">\n" + options + "</select>") +
        "</td></tr>\n<tr><td align=\"center\">" +
        (options.empty() ? std::string() : "<input type=\"submit\" id=\"AddToJSSubmit\" value=\"确 定\">&nbsp;") +
        "<input type=\"button\" value=\"取 消\" onclick=\"window.close();\"></td></tr>\n</table>\n</form>\n</body>\n</html>\n");
}

void Article_AddToJS::add(const std::string& newsIds, const std::string& jsid) {
  // The posted key is looked up again with the same two conditions the chooser applies, since a
  // request can carry a key the list never offered. The row's fields are read only after the eof
  // test.
  auto snippet = db().query("SELECT JSName, JSConfig FROM QW_JSFile WHERE JSID = ? AND JSType = 1", {Variant(jsid)});
  if (jsid.empty() || snippet->eof() || !isWordSnippet(snippet->field(1).text()))
    services().alertBack("请选择一个文字型自由JS!");
  const std::string name = snippet->field(size_t{0}).text();
  snippet->close();
  std::vector<std::string> keys = keysOf(newsIds);
  // Tested before the first update, so an oversized post changes no article. Repeated keys count
  // towards the limit.
  if (keys.size() > kMaxArticles) services().alertBack("一次最多加入500篇文章!");
  for (const std::string& key : keys) {
    // Read, add, write only if nobody changed the list meanwhile.
    for (int attempt = 0; attempt < 5; ++attempt) {
      auto rs = db().query("SELECT ID, JSID FROM QW_Article WHERE NewsID = ?", {Variant(key)});
      if (rs->eof()) break;
      const Variant id = rs->field(size_t{0});
      const Variant old = rs->field(1);
      rs->close();
      const std::string list = cms::listWithSnippet(old.text(), jsid);
      // The token is already there: "H1,W1," stays as it is for W1, while "W10," becomes
      // "W10,W1,".
      if (list == old.text()) break;
      // The old list is part of the condition, so the update hits no row if another request
      // changed it since the read, and the next attempt reads afresh. A NULL list needs its own
      // statement, because "JSID = NULL" is never true in SQL.
      const long long changed =
          old.isNull() ? db().execute("UPDATE QW_Article SET JSID = ? WHERE ID = ? AND JSID IS NULL", {Variant(list), id})
                       : db().execute("UPDATE QW_Article SET JSID = ? WHERE ID = ? AND JSID = ?", {Variant(list), id, old});
      if (changed > 0) break;
    }
  }
  // Publishing comes after the updates and does not undo them, which is why the failure message
  // says the articles were added.
  if (!cms::publishSnippet(*this, name)) services().alertBack("文章已加入,但JS文件无法写入!");
  services().alert("已加入JS:" + name);
  write("<script language=\"JavaScript\">window.close();</script>");
}

}  // namespace qw::site
