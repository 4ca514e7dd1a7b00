/*
 * Keeps one named cache entry per request folder in the Application, as a value and an expiry
 * under two keys. OnStartPage() must run first to find the folder, then select() builds the keys
 * and loads both values into members. Reads and verify() work on those members, so a change made
 * through another instance shows only after select() runs again. Writes update the members and the
 * Application, the latter under its lock.
 */
#include "collect/engine/ClsCache.h"

#include "host/core/ConversionFunctions.h"
#include "host/core/DateFunctions.h"
#include "host/core/StringFunctions.h"
#include "host/core/TypeFunctions.h"
#include "host/page/Application.h"
#include "host/page/Request.h"

namespace qw::collect {

namespace {

// The Application lock held for one write, released however it ends.
class Locked {
 public:
  explicit Locked(Application& app) : app_(app) { app_.lock(); }
  // Copying is deleted because a second copy would unlock the Application twice.
  ~Locked() { app_.unlock(); }
  Locked(const Locked&) = delete;
  Locked& operator=(const Locked&) = delete;

 private:
  Application& app_;
};

}  // namespace

// Built once, on the first call. The last number is the argument count, which must cover what the
// handler indexes: MAdd reads a[0] and a[1], so add declares 2.
const MemberTable& ClsCache::members() const {
  using M = Members<ClsCache>;
  static const MemberTable t(protocolMembers(), {
                                                    M::get("Version", &ClsCache::MVersion),
                                                    M::get("valid", &ClsCache::MValid),
                                                    M::get("value", &ClsCache::MValue),
                                                    M::put("name", &ClsCache::MName),
                                                    M::put("expire", &ClsCache::MExpire),
                                                    M::method("add", &ClsCache::MAdd, 2),
                                                    M::method("clean", &ClsCache::MClean, 0),
                                                    M::method("verify", &ClsCache::MVerify, 1),
                                                });
  return t;
}

// Keeps the closing slash: "/admin/Collect/a.asp" gives "/admin/Collect/". A url with no slash
// gives an empty folder.
void ClsCache::OnStartPage(ScriptingContext& ctx) {
  PageComponent::OnStartPage(ctx);
  const std::string url = request().ServerVariables("url").text();
  const size_t slash = url.rfind('/');
  folder_ = slash == std::string::npos ? std::string() : url.substr(0, slash + 1);
}

// For name "n" in folder "/admin/" the keys are "n/admin/" and "nexpire/admin/". The two reads
// take no lock.
void ClsCache::select(std::string_view name) {
  valueKey_ = std::string(name) + folder_;
  expiryKey_ = std::string(name) + "expire" + folder_;
  value_ = application().get(valueKey_);
  expiry_ = application().get(expiryKey_);
}

bool ClsCache::valid() const { return IsDate(expiry_) && !value_.isEmpty(); }

// The date test comes first so that CDate never sees a non-date. The comparison is strict: an
// expiry equal to the current time still yields the value.
Variant ClsCache::value() const {
  if (value_.isEmpty() || !IsDate(expiry_)) return Variant(Variant::Null);
  if (CDate(expiry_).dateValue().serial < Now().dateValue().serial) return Variant(Variant::Null);
  return value_;
}

// A refused add returns before touching anything, so the earlier entry stays in the members and in
// the Application.
void ClsCache::add(const Variant& value, const Variant& expiry) {
  if (value.isEmpty() || !IsDate(expiry)) return;
  value_ = value;
  expiry_ = expiry;
  Locked lock(application());
  application().set(valueKey_, value);
  application().set(expiryKey_, expiry);
}

// Unlike add(), this takes any expiry; one that is no date makes valid() false and value() Null
// while the stored value remains.
void ClsCache::setExpiry(const Variant& expiry) {
  expiry_ = expiry;
  Locked lock(application());
  application().set(expiryKey_, expiry);
}

// Both keys are overwritten with empty Variants; the inner block frees the lock before the members
// are reset.
void ClsCache::clean() {
  {
    Locked lock(application());
    application().set(valueKey_, Variant());
    application().set(expiryKey_, Variant());
  }
  value_ = Variant();
  expiry_ = Variant();
}

// Compares the loaded value even when it has expired. Types must match first, so 5 and "5" differ.
// Objects match by identity, arrays by their joined text: "a" and "b" become "a^b".
bool ClsCache::verify(const Variant& other) const {
  const std::string type = TypeName(value_).text();
  if (TypeName(other).text() != type) return false;
  if (type == "Object") return value_.obj() == other.obj();
  if (type != "Variant()") return value_.text() == other.text();
  return Join(value_, "^").text() == Join(other, "^").text();
}

Variant ClsCache::MVersion(Args) { return Variant("缓存类 Version 2006"); }
Variant ClsCache::MValid(Args) { return Variant(valid()); }
Variant ClsCache::MValue(Args) { return value(); }
Variant ClsCache::MName(Args a) {
  select(a[0].text());
  return {};
}
Variant ClsCache::MExpire(Args a) {
  setExpiry(a[0]);
  return {};
}
Variant ClsCache::MAdd(Args a) {
  add(a[0], a[1]);
  return {};
}
Variant ClsCache::MClean(Args) {
  clean();
  return {};
}
Variant ClsCache::MVerify(Args a) { return Variant(verify(a[0])); }

}  // namespace qw::collect
