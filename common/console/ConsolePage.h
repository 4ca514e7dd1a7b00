// ConsolePage: the page-component protocol shared by the console's pages.
//
// OnStartPage keeps the request's page objects, creates the page's own
// "QW_Common.Common" through the host (so it shares this request) and takes
// a connection from Common.Conn; OnEndPage closes that connection if it is
// still open and lets both go. Execute runs the page's render(). The page
// objects are only valid between OnStartPage and OnEndPage.
#pragma once

#include <string>
#include <string_view>

#include "host/com/Dispatch.h"
#include "host/page/ScriptingContext.h"

namespace qw::db {
class Connection;
}

namespace qw::common {

class ConsolePage : public Dispatch {
 public:
  const MemberTable& members() const override;
  void OnStartPage(ScriptingContext& ctx) override;
  void OnEndPage() override;

 protected:
  // Writes the page.
  virtual void render() = 0;

  qw::Request& request() { return ctx().Request(); }
  qw::Response& response() { return ctx().Response(); }
  qw::Session& session() { return ctx().Session(); }
  qw::Application& application() { return ctx().Application(); }
  qw::Server& server() { return ctx().Server(); }
  void write(std::string_view text) { response().Write(text); }

  // The page's Common object and connection (late-bound, as pages use them).
  const Variant& common() const { return common_; }
  const Variant& conn() const { return conn_; }
  // The connection natively, for queries with bound parameters.
  db::Connection& db();
  // Common.ReturnPowerResult(channel, code).
  bool allowed(int channel, std::string_view code);
  // Common.GetConfig(field) as text.
  std::string config(std::string_view field);
  // A Session value as trimmed text.
  std::string sessionText(std::string_view name);
  // True when an administrator is logged in (Session "Name" not empty).
  bool loggedIn() { return !sessionText("Name").empty(); }
  // Closes the connection now (pages that are done with it early).
  void closeConn();

  // Member-table entries for subclasses that extend the table.
  Variant MOnStartPage(Args a);
  Variant MOnEndPage(Args a);
  Variant MExecute(Args a);

 private:
  ScriptingContext& ctx();
  ScriptingContext* ctx_ = nullptr;
  Variant common_;
  Variant conn_;
};

}  // namespace qw::common
