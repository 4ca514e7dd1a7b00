// ConsolePage: what the console's own pages (login, log-out) share — the
// request's page objects, the request's Common object, a connection to the
// site database, and the login form.
//
// Common is created through the page's Server.CreateObject and called late
// bound, as every page of the system does: the digest, the unsafe-character
// rule and the login log are Common's, never re-derived here.
#pragma once

#include <memory>
#include <string>

#include "host/com/Dispatch.h"
#include "host/page/ScriptingContext.h"
#include "website/console/LoginForm.h"

namespace qw::db {
class Connection;
}

namespace qw::site {

class ConsolePage : public Dispatch {
 public:
  void OnStartPage(ScriptingContext& ctx) override { ctx_ = &ctx; }
  void OnEndPage() override {
    common_ = Variant();
    ctx_ = nullptr;
  }

 protected:
  // Raises when the host has not handed over a request.
  ScriptingContext& context();
  // The request's "QW_Common.Common", created on first use.
  const Variant& common();
  // A new open connection to the site database (through Common.Conn).
  std::shared_ptr<db::Connection> siteDb();
  // Writes the whole login form page.
  void showLoginForm(LoginForm::View view);

 private:
  ScriptingContext* ctx_ = nullptr;
  Variant common_;
};

}  // namespace qw::site
