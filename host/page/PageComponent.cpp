#include "host/page/PageComponent.h"

#include "host/core/StringFunctions.h"
#include "host/db/Connection.h"

namespace qw {

PageComponent::PageComponent() = default;
PageComponent::~PageComponent() = default;

const MemberTable& PageComponent::protocolMembers() {
  using M = Members<PageComponent>;
  static const MemberTable t{
      M::method("OnStartPage", &PageComponent::MOnStartPage, 1),
      M::method("OnEndPage", &PageComponent::MOnEndPage, 0),
  };
  return t;
}

void PageComponent::OnStartPage(ScriptingContext& ctx) { ctx_ = &ctx; }

void PageComponent::OnEndPage() {
  closeDb();
  services_.reset();
  ctx_ = nullptr;
}

ScriptingContext& PageComponent::context() {
  if (!ctx_) raise(err::ObjectRequired, "the component was used outside a page request", std::string(className()));
  return *ctx_;
}

Services& PageComponent::services() {
  if (!services_) services_.emplace(context());
  return *services_;
}

Variant PageComponent::connObject() {
  if (!conn_.isObject()) {
    Variant c = services().conn();
    auto native = as<db::Connection>(c);
    // The service object hands back an unopened connection when the
    // database is out of reach; say so here rather than at the first query.
    if (!native || !native->isOpen())
      raise(err::General, "the site database cannot be opened", std::string(className()));
    conn_ = c;
  }
  return conn_;
}

db::Connection& PageComponent::db() { return *as<db::Connection>(connObject()); }

// The connection is dropped as well as closed, so that a later db() takes
// an open one again.
void PageComponent::closeDb() {
  if (auto c = as<db::Connection>(conn_); c && c->isOpen()) c->close();
  conn_ = Variant();
}

std::string PageComponent::field(std::string_view name) { return trimmedText(request().item(name)); }

std::string PageComponent::formField(std::string_view name) { return trimmedText(request().Form(name)); }

std::string PageComponent::sessionText(std::string_view name) { return trimmedText(session().get(name)); }

Variant PageComponent::MOnStartPage(Args a) {
  auto ctx = as<ScriptingContext>(a[0]);
  if (!ctx) raise(err::TypeMismatch, "OnStartPage needs the page context", std::string(className()));
  OnStartPage(*ctx);
  return {};
}

Variant PageComponent::MOnEndPage(Args) {
  OnEndPage();
  return {};
}

}  // namespace qw
