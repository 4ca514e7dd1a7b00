#include "website/console/ConsolePage.h"

#include "host/core/Error.h"
#include "host/db/Connection.h"

namespace qw::site {

ScriptingContext& ConsolePage::context() {
  if (!ctx_) raise(err::General, "the page was used outside a request", std::string(className()));
  return *ctx_;
}

const Variant& ConsolePage::common() {
  if (!common_.isObject()) common_ = Variant(context().Server().CreateObject("QW_Common.Common"));
  return common_;
}

std::shared_ptr<db::Connection> ConsolePage::siteDb() {
  auto conn = as<db::Connection>(qw::call(common(), "Conn"));
  if (!conn) raise(err::TypeMismatch, "Common.Conn gave no connection", std::string(className()));
  // Common hands back an unopened connection when the database is out of
  // reach; report that here rather than at the first statement.
  if (!conn->isOpen()) raise(err::General, "the site database cannot be opened", std::string(className()));
  return conn;
}

void ConsolePage::showLoginForm(LoginForm::View view) {
  // The site's name heads the form; a missing configuration leaves it out.
  if (view.siteName.empty()) view.siteName = qw::call(common(), "GetConfig", "WebName").text();
  Response& r = context().Response();
  r.setCharset("gb2312");
  r.setCacheControl("no-cache");
  r.Write(LoginForm::render(view));
}

}  // namespace qw::site
