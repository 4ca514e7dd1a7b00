// ClsCache ("QW_Collect.ClsCache", any letter case): one entry of a
// collection run's cache, kept in two Application values: the value under
// N + the request's folder, its expiry under N + "expire" + the folder (the
// folder is the server value "url" up to its last "/").
//
// Members, in this order: OnStartPage, OnEndPage, Version (get), valid
// (get), value (get), name (put), expire (put), add, clean, verify.
// - name loads the entry (no lock); add, expire and clean write under the
//   Application lock, add and clean both values in one lock.
// - valid: a date expiry and a value; it does not look at the time, so an
//   expired entry is still valid while value answers Null.
// - add stores nothing for an empty value or an expiry that is no date.
// One instance serves one request; the entries are shared by every request
// of the folder (one collection run at a time).
#pragma once

#include <string>

#include "host/page/PageComponent.h"

namespace qw::collect {

class ClsCache : public PageComponent {
 public:
  const MemberTable& members() const override;
  std::string_view className() const override { return "ClsCache"; }
  void OnStartPage(ScriptingContext& ctx) override;

  // Native forms of the members.
  void select(std::string_view name);
  bool valid() const;
  Variant value() const;
  void add(const Variant& value, const Variant& expiry);
  void setExpiry(const Variant& expiry);
  void clean();
  bool verify(const Variant& other) const;

 private:
  Variant MVersion(Args a);
  Variant MValid(Args a);
  Variant MValue(Args a);
  Variant MName(Args a);
  Variant MExpire(Args a);
  Variant MAdd(Args a);
  Variant MClean(Args a);
  Variant MVerify(Args a);

  std::string folder_;
  std::string valueKey_, expiryKey_;
  Variant value_, expiry_;
};

}  // namespace qw::collect
