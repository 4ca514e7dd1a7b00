// RefreshFunction: the label-function component ("QW_Common.RefreshFunction")
// that the page generator and the inner-link replacement call by member name
// to render function labels and to format their parameters.
//
// Life: one instance serves one request. OnStartPage keeps the request's
// context, creates the request's Common object through Server and takes a
// connection from Common.Conn, which the component owns and on which every
// label query runs; OnEndPage closes that connection and lets everything go.
// It writes nothing itself.
//
// Rules kept by the formatting members: they take label parameters as the
// label text writes them, return text, keep no state between calls and
// touch no table. A value that lands in an attribute goes through the
// attribute escaper.
//
// The member table grows with the label functions: a member that lives in a
// helper class `Part` (constructed per call with the component,
// `Part(RefreshFunction&)`, method `Variant Name(Args)`) is listed as
// `M::method("Name", &RefreshFunction::via<&Part::Name>, n)`.
#pragma once

#include <string>
#include <string_view>

#include "host/com/Dispatch.h"
#include "host/page/ScriptingContext.h"

namespace qw::db {
class Connection;
}

namespace qw::common {

using qw::Args;
using qw::Variant;

class RefreshFunction : public Dispatch {
 public:
  const MemberTable& members() const override;
  std::string_view className() const override { return "RefreshFunction"; }
  void OnStartPage(ScriptingContext& ctx) override;
  void OnEndPage() override;

  // What the label renderers share of the request. context() raises when
  // the component was made outside a request.
  ScriptingContext& context();
  qw::Request& request() { return context().Request(); }
  qw::Response& response() { return context().Response(); }
  qw::Server& server() { return context().Server(); }
  qw::Session& session() { return context().Session(); }
  qw::Application& application() { return context().Application(); }
  // The request's Common object (late-bound).
  const Variant& common();
  // The component's connection; raises when there is none.
  db::Connection& db();

  // Native forms of the formatting members.
  // The target attribute for a link-target parameter, with its leading
  // blank: "" for empty or false, target="_blank" for true, else the value.
  static std::string openTypeAttr(const Variant& openType);
  // `date` in the form of date-rule code `rule` (0 to 16): "" when `date`
  // is not a date or the code is 0; `date` unchanged for any other code.
  static Variant formatDate(const Variant& date, const Variant& rule);

  Variant GetOpenTypeStr(Args a);
  Variant DateFormat(Args a);

  // Forwards a late-bound call to member F of a helper class.
  template <auto F>
  Variant via(Args a);

 private:
  Variant MOnStartPage(Args a);
  Variant MOnEndPage(Args a);

  ScriptingContext* ctx_ = nullptr;
  Variant common_;
  Variant conn_;
};

template <auto F>
Variant RefreshFunction::via(Args a) {
  return callPart<F>(*this, a);
}

}  // namespace qw::common
