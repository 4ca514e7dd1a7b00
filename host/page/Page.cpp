#include "host/page/Page.h"

#include "host/core/StringFunctions.h"
#include "host/page/ConsoleAddresses.h"
#include "host/page/Request.h"
#include "host/page/Response.h"
#include "host/page/Session.h"
#include "host/text/AsciiText.h"
#include "host/text/Escape.h"

namespace qw {

namespace {

// The console's folder: its pages are for logged-in administrators.

// Sends the console window to `login`: the window this answer is in, or,
// for a dialog the console opened, the console behind it (the dialog
// closes).
std::string toLoginScript(const std::string& login) {
  const std::string to = "'" + text::jsEncode(login) + "'";
  return "<script language=\"JavaScript\">(function(){var w=window.top;"
         "try{if(w.opener&&!w.opener.closed&&w.opener.top.frames['MainFrame']){w.opener.top.location.href=" +
         to + ";w.close();return;}}catch(e){}w.location.href=" + to + ";})();</script>";
}

}  // namespace

const MemberTable& Page::pageMembers() {
  using M = Members<Page>;
  static const MemberTable t(protocolMembers(), {M::method("Execute", &Page::MExecute, 0)});
  return t;
}

void Page::OnStartPage(ScriptingContext& ctx) {
  PageComponent::OnStartPage(ctx);
  if (!ctx.Session().account().empty()) services().checkSession();
  const std::string login = endedSessionLogin();
  if (!login.empty()) {
    write(toLoginScript(login));
    response().End();
  }
}

std::string Page::endedSessionLogin() {
  const Session& s = session();
  if (!(s.namedEnded() || s.abandoned()) || loggedIn() || servesLoggedOut()) return "";
  // A click in the console sends its page's address; a typed-in address
  // gets the page's own answer.
  if (trimmedText(request().ServerVariables("HTTP_REFERER")).empty()) return "";
  const std::string& path = request().path();
  const size_t at = text::asciiLower(path).find(kConsoleFolder);
  if (at == std::string::npos) return "";
  return path.substr(0, at + kConsoleFolder.size()) + std::string(kConsoleLoginName);
}

Variant Page::MExecute(Args) {
  render();
  return {};
}

StoredMarkup Page::shownMarkup(std::string html) {
  if (request().data().showsMarkup) return StoredMarkup(std::move(html));
  return StoredMarkup::framed(html);
}

}  // namespace qw
