/*
 * Builds one request's page objects from a PageSetup and winds them down in a fixed order.
 * Components enter through adopt() and are let go by endRequest(), which the destructor also calls
 * in case nobody did so before.
 */
#include "host/page/ScriptingContext.h"

#include <spdlog/spdlog.h>

#include <atomic>

#include "host/db/Link.h"

namespace qw {

namespace {
std::atomic<uint64_t> nextContextId{1};
}

ScriptingContext::ScriptingContext(PageSetup setup)
    : id_(nextContextId++),
      session_(std::move(setup.session)),
      application_(std::make_shared<qw::Application>(std::move(setup.application), id_)),
      siteLink_(std::move(setup.siteLink)) {
  // Copied before the request is moved away on the next line; Server needs it for relative paths.
  std::string page = setup.request.path;
  request_ = std::make_shared<qw::Request>(std::move(setup.request));
  response_ = std::make_shared<qw::Response>();
  server_ = std::make_shared<qw::Server>(this, std::move(setup.siteRoot), std::move(page), setup.siteRootResolved);
}

ScriptingContext::~ScriptingContext() {
  endRequest();
  // Shared handles can keep the Server alive longer than this context, so its raw pointer back is
  // cleared.
  server_->detach();
}

const MemberTable& ScriptingContext::members() const {
  using M = Members<ScriptingContext>;
  static const MemberTable t{
      M::get("Request", &ScriptingContext::GetRequest),
      M::get("Response", &ScriptingContext::GetResponse),
      M::get("Server", &ScriptingContext::GetServer),
      M::get("Session", &ScriptingContext::GetSession),
      M::get("Application", &ScriptingContext::GetApplication),
  };
  return t;
}

void ScriptingContext::adopt(const ObjectRef& obj) {
  if (!obj) return;
  // Recorded before OnStartPage runs, so a component whose start throws still gets its OnEndPage.
  created_.push_back(obj);
  obj->OnStartPage(*this);
}

void ScriptingContext::endRequest() {
  if (ended_) return;
  // Set first, so a component that calls endRequest() from OnEndPage returns at once.
  ended_ = true;
  siteLink_.reset();
  // A component's OnEndPage may create and adopt further components; take
  // them in turn until none is left.
  while (!created_.empty()) {
    // Taken off the list before the call, since OnEndPage may grow the vector through adopt().
    ObjectRef obj = std::move(created_.back());
    created_.pop_back();
    try {
      obj->OnEndPage();
    } catch (const ResponseEnded&) {
    } catch (const Error& e) {
      spdlog::error("OnEndPage of {} failed: {} ({})", obj->className(), e.description(), e.number());
    } catch (const std::exception& e) {
      spdlog::error("OnEndPage of {} failed: {}", obj->className(), e.what());
    }
  }
  // Reached after component failures too, as the handlers above log them and go on.
  application_->releaseLock();
}

Variant ScriptingContext::GetRequest(Args) { return Variant(request_); }
Variant ScriptingContext::GetResponse(Args) { return Variant(response_); }
Variant ScriptingContext::GetServer(Args) { return Variant(server_); }
Variant ScriptingContext::GetSession(Args) { return Variant(session_); }
Variant ScriptingContext::GetApplication(Args) { return Variant(application_); }

}  // namespace qw
