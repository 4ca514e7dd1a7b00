/*
 * Runs a settings page through three late-bound calls: OnStartPage takes the context and creates
 * the Common object, Execute calls render(), and OnEndPage closes and releases what was taken. The
 * helpers share ctx_, common_ and conn_ and work only between start and end. Rights, request
 * values, settings and alerts are all asked of Common by member name.
 */
#include "common/settings/SettingsPage.h"

#include <cstdlib>

#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/page/Response.h"

namespace qw::common {

const MemberTable& SettingsPage::members() const {
  using M = Members<SettingsPage>;
  // Built on the first call and shared by all pages; the 1 is the context that MOnStartPage reads
  // from a[0].
  static const MemberTable t{
      M::method("OnStartPage", &SettingsPage::MOnStartPage, 1),
      M::method("OnEndPage", &SettingsPage::MOnEndPage, 0),
      M::method("Execute", &SettingsPage::MExecute, 0),
  };
  return t;
}

void SettingsPage::OnStartPage(ScriptingContext& ctx) {
  ctx_ = &ctx;
  common_ = Variant(ctx.Server().CreateObject("QW_Common.Common"));
  // A page that takes no connection leaves conn_ empty, and db() then raises.
  if (takesConnection_) conn_ = qw::call(common_, "Conn");
}

void SettingsPage::OnEndPage() {
  // The test for an open connection lets a page without one, or a second call, pass through.
  if (auto c = as<db::Connection>(conn_); c && c->isOpen()) c->close();
  conn_ = Variant();
  common_ = Variant();
  ctx_ = nullptr;
}

ScriptingContext& SettingsPage::ctx() {
  if (!ctx_) raise(err::ObjectRequired, "the page has no request context", std::string(className()));
  return *ctx_;
}

db::Connection& SettingsPage::db() {
  auto c = as<db::Connection>(conn_);
  if (!c) raise(err::ObjectRequired, "the page has no connection", std::string(className()));
  return *c;
}

bool SettingsPage::allowed(std::string_view code) {
  return qw::call(common_, "ReturnPowerResult", Variant(0), std::string(code)).boolean();
}

void SettingsPage::refuse() {
  // Written before the alert, because nothing can be added to the response once it has ended.
  write(kToolbarBack);
  qw::call(common_, "ReturnErr", Variant(1), "");
  response().End();
}

std::string SettingsPage::field(std::string_view name) {
  return qw::call(common_, "G", std::string(name)).text();
}

std::string SettingsPage::config(std::string_view name) {
  return qw::call(common_, "GetConfig", std::string(name)).text();
}

std::shared_ptr<db::Recordset> SettingsPage::openRow(const std::string& sql, const std::vector<Variant>& params) {
  auto rs = std::make_shared<db::Recordset>();
  rs->open(sql, db(), db::Recordset::Keyset, db::Recordset::Optimistic, params);
  return rs;
}

bool SettingsPage::storeRow(db::Recordset& rs) {
  try {
    rs.update();
    return true;
  } catch (const Error&) {
    // Cancels only when the failed update left an edit pending.
    if (rs.editMode() != db::Recordset::EditNone) rs.cancelUpdate();
    return false;
  }
}

void SettingsPage::failSave(const std::string& message) {
  // AlertHistory ends the response.
  qw::call(common_, "AlertHistory", message, Variant(-1));
  response().End();
}

std::string SettingsPage::numberMessage(const std::vector<std::string>& captions) {
  std::string list;
  for (const auto& c : captions) list += (list.empty() ? "" : "、") + c;
  // The breaks are written as a backslash and an n, two characters each, unlike the real line
  // breaks in SettingsForm's message.
  return "以下项目必须填写数字，设置未保存：\\n\\n" + list;
}

bool SettingsPage::isWholeNumber(std::string_view text, long min, long max) {
  size_t i = (!text.empty() && (text[0] == '-' || text[0] == '+')) ? 1 : 0;
  // A sign alone or an empty text leaves no digits and fails. The limit of ten digits keeps
  // strtoll from overflowing: "9999999999" is read exactly and then refused by `max` if too large.
  if (i == text.size() || text.size() - i > 10) return false;
  for (size_t k = i; k < text.size(); ++k)
    if (text[k] < '0' || text[k] > '9') return false;
  long long v = std::strtoll(std::string(text).c_str(), nullptr, 10);
  return v >= min && v <= max;
}

bool SettingsPage::isDecimal(std::string_view text) {
  if (text.empty()) return false;
  bool digit = false, point = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char ch = text[i];
    if (ch >= '0' && ch <= '9') {
      digit = true;
    } else if (ch == '.' && !point) {
      // A second point falls through to the last branch and is refused, as is a sign after the
      // first character: "-.5" passes, "1.2.3" and "1-2" do not.
      point = true;
    } else if (!((ch == '-' || ch == '+') && i == 0)) {
      return false;
    }
  }
  return digit;
}

Variant SettingsPage::MOnStartPage(Args a) {
  auto ctx = as<ScriptingContext>(a[0]);
  // Raised before any member is set, so a wrong argument leaves the page as it was.
  if (!ctx) raise(err::TypeMismatch, "OnStartPage needs the page context", std::string(className()));
  OnStartPage(*ctx);
  return {};
}

Variant SettingsPage::MOnEndPage(Args) {
  OnEndPage();
  return {};
}

Variant SettingsPage::MExecute(Args) {
  render();
  return {};
}

}  // namespace qw::common
