#include "common/folders/ChannelFolder.h"

#include "common/folders/FolderAddSave.h"
#include "common/folders/FolderEditSave.h"
#include "common/folders/FolderForm.h"
#include "host/core/StringFunctions.h"
#include "host/db/Connection.h"

namespace qw::common {

const MemberTable& ChannelFolder::members() const {
  using M = Members<ChannelFolder>;
  static const MemberTable t{
      M::method("OnStartPage", &ChannelFolder::MOnStartPage, 1),
      M::method("OnEndPage", &ChannelFolder::MOnEndPage, 0),
      M::method("GetAddChannelFolder", &ChannelFolder::GetAddChannelFolder, 5),
      M::method("ChannelFolderAddSave", &ChannelFolder::ChannelFolderAddSave, 2),
      M::method("GetEditFolder", &ChannelFolder::GetEditFolder, 5),
  };
  return t;
}

void ChannelFolder::OnStartPage(ScriptingContext& ctx) {
  ctx_ = &ctx;
  common_ = Variant(ctx.Server().CreateObject("QW_Common.Common"));
  conn_ = qw::call(common_, "Conn");
}

void ChannelFolder::OnEndPage() {
  closeConn();
  conn_ = Variant();
  common_ = Variant();
  ctx_ = nullptr;
}

ScriptingContext& ChannelFolder::context() {
  if (!ctx_) raise(err::ObjectRequired, "ChannelFolder was used outside a page request", "ChannelFolder");
  return *ctx_;
}

db::Connection& ChannelFolder::db() {
  auto c = as<db::Connection>(conn_);
  if (!c) raise(err::ObjectRequired, "ChannelFolder has no connection", "ChannelFolder");
  return *c;
}

void ChannelFolder::closeConn() {
  if (auto c = as<db::Connection>(conn_); c && c->isOpen()) c->close();
}

std::string ChannelFolder::field(std::string_view name) { return Trim(Variant(request().item(name).text())).text(); }

std::string ChannelFolder::formField(std::string_view name) {
  return Trim(Variant(request().Form(name).text())).text();
}

bool ChannelFolder::loggedIn() { return !Trim(Variant(context().Session().get("Name").text())).text().empty(); }

bool ChannelFolder::allowed(long channel, std::string_view code) {
  return qw::call(common_, "ReturnPowerResult", Variant(channel), std::string(code)).boolean();
}

void ChannelFolder::refuse() {
  qw::call(common_, "ReturnErr", Variant(0), "");
  response().End();
}

Variant ChannelFolder::GetAddChannelFolder(Args a) {
  FolderForm(*this).writeAdd(a[0].lng(), a[1].text(), a[2].text(), a[3].text(), a[4].text());
  return {};
}

Variant ChannelFolder::ChannelFolderAddSave(Args a) {
  FolderAddSave(*this).run(a[0], a[1].text());
  return {};
}

Variant ChannelFolder::GetEditFolder(Args a) {
  FolderEditRights rights{a[3].text(), a[4].text()};
  if (LCase(Variant(field("Action"))).text() == "edit")
    FolderEditSave(*this).run(a[0].lng(), a[1].text(), rights);
  else
    FolderForm(*this).writeEdit(a[0].lng(), a[1].text(), a[2].text(), rights);
  return {};
}

Variant ChannelFolder::MOnStartPage(Args a) {
  auto ctx = as<ScriptingContext>(a[0]);
  if (!ctx) raise(err::TypeMismatch, "OnStartPage needs the page context", "ChannelFolder");
  OnStartPage(*ctx);
  return {};
}

Variant ChannelFolder::MOnEndPage(Args) {
  OnEndPage();
  return {};
}

}  // namespace qw::common
