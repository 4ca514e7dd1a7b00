// ScriptingContext: everything one request's components share — the page
// objects (Request, Response, Server, Session, Application) and the
// request's item store.
//
// The item store holds what belongs to this request alone (the generation
// context, list caches, paged-list hand-backs): two requests never see each
// other's items. Every component created during the request is adopted: it
// receives this context through OnStartPage, and endRequest() calls the
// OnEndPage of each in reverse order of creation, whatever way the page
// ended, then releases an Application lock the request still holds.
#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "host/com/Dispatch.h"
#include "host/page/Application.h"
#include "host/page/NamedValues.h"
#include "host/page/Request.h"
#include "host/page/Response.h"
#include "host/page/Server.h"
#include "host/page/Session.h"

namespace qw {

namespace db {
class Link;
}

struct PageSetup {
  RequestData request;
  std::shared_ptr<qw::Session> session;           // required
  std::shared_ptr<ApplicationState> application;  // required
  std::filesystem::path siteRoot;
  // siteRoot has every link resolved already (the HTTP server's, resolved
  // once when it started, as its static files are served from): the
  // request's Server takes it as it is instead of resolving it again.
  bool siteRootResolved = false;
  // A lease of the site database's connection on which the statement a
  // request runs first was sent as it started (db::ChangeStamps::
  // sendAhead); the request's first site connection opens on it. Optional.
  std::shared_ptr<db::Link> siteLink;
};

class ScriptingContext : public Dispatch {
 public:
  explicit ScriptingContext(PageSetup setup);
  ~ScriptingContext() override;
  const MemberTable& members() const override;
  std::string_view className() const override { return "ScriptingContext"; }

  qw::Request& Request() { return *request_; }
  qw::Response& Response() { return *response_; }
  qw::Server& Server() { return *server_; }
  qw::Session& Session() { return *session_; }
  qw::Application& Application() { return *application_; }
  NamedValues& items() { return items_; }

  // Shared handles, for components that keep the objects.
  std::shared_ptr<qw::Request> requestRef() { return request_; }
  std::shared_ptr<qw::Response> responseRef() { return response_; }
  std::shared_ptr<qw::Server> serverRef() { return server_; }
  std::shared_ptr<qw::Session> sessionRef() { return session_; }
  std::shared_ptr<qw::Application> applicationRef() { return application_; }

  // Records `obj` as created by this request and calls its OnStartPage.
  void adopt(const ObjectRef& obj);
  // OnEndPage of every adopted component (last created first), then the
  // Application lock. Runs once; later calls do nothing.
  void endRequest();
  uint64_t id() const { return id_; }
  // The site link the request started with (PageSetup::siteLink), once:
  // later calls, and calls after the request ended, get null. A lease not
  // taken goes back to the pool when the request ends.
  std::shared_ptr<db::Link> takeSiteLink() { return std::move(siteLink_); }

 private:
  Variant GetRequest(Args a);
  Variant GetResponse(Args a);
  Variant GetServer(Args a);
  Variant GetSession(Args a);
  Variant GetApplication(Args a);

  uint64_t id_;
  std::shared_ptr<qw::Request> request_;
  std::shared_ptr<qw::Response> response_;
  std::shared_ptr<qw::Server> server_;
  std::shared_ptr<qw::Session> session_;
  std::shared_ptr<qw::Application> application_;
  NamedValues items_;
  std::shared_ptr<db::Link> siteLink_;
  std::vector<ObjectRef> created_;
  bool ended_ = false;
};

}  // namespace qw
