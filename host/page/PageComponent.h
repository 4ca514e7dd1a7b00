// PageComponent: the base of every component that works for a page request
// (the service object, the label functions, a dialog's helper object), and
// through Page of every page.
//
// Life: the host creates the component during a request and calls
// OnStartPage with the request's context; the component keeps the context
// until OnEndPage, which the host calls however the request ended (an
// error, Response.End included). The page objects are reachable only in
// between: context() raises 424 otherwise.
//
// What the component opens it owns: the service facade (created on first
// use, so a page that never needs it creates no service object) and the
// site connection (taken on first use of db(), closed in OnEndPage if still
// open). Not thread-safe: one request, one fiber.
//
// The member table publishes OnStartPage and OnEndPage; a subclass that
// adds members builds its table on protocolMembers():
//     static const MemberTable t(protocolMembers(), {M::method("GetEditFolder", ...)});
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "host/com/Dispatch.h"
#include "host/page/ScriptingContext.h"
#include "host/page/Services.h"

namespace qw::db {
class Connection;
}

namespace qw {

class PageComponent : public Dispatch {
 public:
  PageComponent();
  ~PageComponent() override;
  const MemberTable& members() const override { return protocolMembers(); }
  void OnStartPage(ScriptingContext& ctx) override;
  void OnEndPage() override;

  // OnStartPage and OnEndPage by name.
  static const MemberTable& protocolMembers();

  // The request's page objects; each raises 424 outside a request.
  ScriptingContext& context();
  qw::Request& request() { return context().Request(); }
  qw::Response& response() { return context().Response(); }
  qw::Server& server() { return context().Server(); }
  qw::Session& session() { return context().Session(); }
  qw::Application& application() { return context().Application(); }
  void write(std::string_view text) { response().Write(text); }

  // The typed facade over the request's service object; created on first
  // use and kept until OnEndPage.
  Services& services();
  // The site connection, taken from the service object on first use and
  // open; raises 440 when the database cannot be opened. Closed by
  // OnEndPage, or earlier by closeDb() (a later db() takes a new one).
  db::Connection& db();
  // The same connection as a late-bound object (for recordsets opened by
  // name); opened as db() is.
  Variant connObject();
  void closeDb();

  // Request and Session values as trimmed text.
  std::string field(std::string_view name);      // combined lookup: query, form, server
  std::string formField(std::string_view name);  // the posted form only
  std::string sessionText(std::string_view name);
  // True when an administrator is logged in (Session "Name" not empty).
  bool loggedIn() { return !sessionText("Name").empty(); }

 private:
  Variant MOnStartPage(Args a);
  Variant MOnEndPage(Args a);

  ScriptingContext* ctx_ = nullptr;
  std::optional<Services> services_;
  Variant conn_;
};

}  // namespace qw
