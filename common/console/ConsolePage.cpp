/*
 * Connects the host's calls by name to the C++ methods of a console page. The host calls
 * OnStartPage, Execute and OnEndPage through the member table; the first fills the context, the
 * Common object and the connection that render() and the helpers use, and the last releases them.
 * Rights and configuration are asked of Common by name, while db() gives the same connection
 * natively.
 */
#include "common/console/ConsolePage.h"

#include "host/core/StringFunctions.h"
#include "host/db/Connection.h"

namespace qw::common {

const MemberTable& ConsolePage::members() const {
  using M = Members<ConsolePage>;
  // Built once and shared by all pages of this class. OnStartPage takes one argument, the context,
  // which MOnStartPage reads as a[0].
  static const MemberTable t{
      M::method("OnStartPage", &ConsolePage::MOnStartPage, 1),
      M::method("OnEndPage", &ConsolePage::MOnEndPage, 0),
      M::method("Execute", &ConsolePage::MExecute, 0),
  };
  return t;
}

void ConsolePage::OnStartPage(ScriptingContext& ctx) {
  ctx_ = &ctx;
  // Common has to exist before the next line, which takes the connection from it.
  common_ = Variant(ctx.Server().CreateObject("QW_Common.Common"));
  conn_ = qw::call(common_, "Conn");
}

void ConsolePage::OnEndPage() {
  // Closed while conn_ still refers to it; after the reset below closeConn() would find nothing to
  // close.
  closeConn();
  conn_ = Variant();
  common_ = Variant();
  ctx_ = nullptr;
}

void ConsolePage::closeConn() {
  // Does nothing when there is no connection or it is already closed, so a page may close early
  // and OnEndPage can still call this.
  if (auto c = as<db::Connection>(conn_); c && c->isOpen()) c->close();
}

// All the page-object accessors go through here, so using one outside OnStartPage and OnEndPage
// raises an error instead of following a null pointer.
ScriptingContext& ConsolePage::ctx() {
  if (!ctx_) raise(err::ObjectRequired, "the page has no request context", std::string(className()));
  return *ctx_;
}

db::Connection& ConsolePage::db() {
  auto c = as<db::Connection>(conn_);
  if (!c) raise(err::ObjectRequired, "the page has no connection", std::string(className()));
  return *c;
}

bool ConsolePage::allowed(int channel, std::string_view code) {
  return qw::call(common_, "ReturnPowerResult", Variant(static_cast<int16_t>(channel)), std::string(code)).boolean();
}

std::string ConsolePage::config(std::string_view field) {
  return qw::call(common_, "GetConfig", std::string(field)).text();
}

std::string ConsolePage::sessionText(std::string_view name) { return Trim(Variant(session().get(name).text())).text(); }

Variant ConsolePage::MOnStartPage(Args a) {
  auto ctx = as<ScriptingContext>(a[0]);
  if (!ctx) raise(err::TypeMismatch, "OnStartPage needs the page context", std::string(className()));
  OnStartPage(*ctx);
  return {};
}

Variant ConsolePage::MOnEndPage(Args) {
  OnEndPage();
  return {};
}

Variant ConsolePage::MExecute(Args) {
  render();
  return {};
}

}  // namespace qw::common
