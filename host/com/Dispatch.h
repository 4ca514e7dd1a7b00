// Dispatch: a component whose members are called by name (late binding).
//
// Every component publishes a MemberTable: methods, property gets and puts,
// each with its declared parameter count and, per parameter, whether it is
// passed by value. Names match without regard to case. Arguments travel as
// Args, a view of Variant references: a member that rewrites a by-reference
// argument is seen by its caller; by-value parameters are copied by
// invoke() before the member runs. No argument is optional: a call with the
// wrong count raises 450. A member named "" is the default member (what
// `obj` alone or `obj(x)` means).
//
// call()/get()/put() bind non-const Variant lvalues by reference and
// everything else as temporaries:
//     Variant path = "/a/b/";
//     common->call("CheckDir", path);      // path may be rewritten
//     common->call("GetConfig", "WebName"); // temporary
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "host/core/Error.h"
#include "host/core/Variant.h"

namespace qw {

class ScriptingContext;

// The arguments of one call: references to the caller's variants.
class Args {
 public:
  Args() = default;
  explicit Args(std::span<Variant* const> p) : p_(p) {}
  size_t size() const { return p_.size(); }
  Variant& operator[](size_t i) const {
    if (i >= p_.size()) raise(err::WrongArgumentCount, "Wrong number of arguments");
    return *p_[i];
  }

 private:
  std::span<Variant* const> p_;
};

enum class MemberKind : uint8_t { Method, Get, Put };

struct Member {
  std::string_view name;
  MemberKind kind;
  int params;          // declared parameter count; -1 accepts any count
  uint32_t byValMask;  // bit i set: parameter i is passed by value
  Variant (Dispatch::*fn)(Args);
};

class MemberTable {
 public:
  MemberTable(std::initializer_list<Member> members);
  // The members of `base` and `more` (a class that adds members to those
  // its base publishes); a member of `more` hides the base's of the same
  // name and kind.
  MemberTable(const MemberTable& base, std::initializer_list<Member> more);
  // Finds `name` (case-insensitive) of `kind`. A Get request falls back to a
  // method and a method request to a Get, as the language allows `obj.Name`
  // for both. Returns nullptr when there is none.
  const Member* find(std::string_view name, MemberKind kind) const;
  const std::vector<Member>& all() const { return members_; }

 private:
  std::vector<Member> members_;
};

// Typed builders for member table entries of class T:
//     using M = qw::Members<Common>;
//     static const qw::MemberTable t{ M::method("GetConfig", &Common::GetConfig, 1), ...};
template <class T>
struct Members {
  using Fn = Variant (T::*)(Args);
  static Member method(std::string_view n, Fn f, int params, uint32_t byVal = 0) {
    return {n, MemberKind::Method, params, byVal, static_cast<Variant (Dispatch::*)(Args)>(f)};
  }
  static Member get(std::string_view n, Fn f, int params = 0, uint32_t byVal = 0) {
    return {n, MemberKind::Get, params, byVal, static_cast<Variant (Dispatch::*)(Args)>(f)};
  }
  // A put receives its index arguments first and the assigned value last;
  // `params` counts the value too.
  static Member put(std::string_view n, Fn f, int params = 1, uint32_t byVal = 0) {
    return {n, MemberKind::Put, params, byVal, static_cast<Variant (Dispatch::*)(Args)>(f)};
  }
};

// Every bit set: all parameters by value.
constexpr uint32_t AllByVal = 0xFFFFFFFFu;

namespace detail {
inline void bindArg(Variant&, Variant*& p, Variant& v) { p = &v; }
template <class T>
void bindArg(Variant& tmp, Variant*& p, T&& v) {
  tmp = Variant(std::forward<T>(v));
  p = &tmp;
}
}  // namespace detail

class Dispatch : public std::enable_shared_from_this<Dispatch> {
 public:
  virtual ~Dispatch() = default;
  Dispatch() = default;
  Dispatch(const Dispatch&) = delete;
  Dispatch& operator=(const Dispatch&) = delete;

  virtual const MemberTable& members() const = 0;
  // The name shown in error messages ("Common", "Recordset").
  virtual std::string_view className() const { return "Object"; }

  // The page protocol: the host calls OnStartPage with the request's context
  // when the component is created during a request, and OnEndPage when the
  // request ends (even when it ended with Response.End or an error).
  virtual void OnStartPage(ScriptingContext&) {}
  virtual void OnEndPage() {}

  // Late-bound entry point. Raises 438 for an unknown member and 450 for a
  // wrong argument count.
  Variant invoke(std::string_view name, MemberKind kind, Args args);

  // Objects whose members are not fixed (a recordset's fields by name) may
  // answer names their table lacks. Return true when handled.
  virtual bool invokeDynamic(std::string_view name, MemberKind kind, Args args, Variant& result);

  template <class... A>
  Variant call(std::string_view name, A&&... a) {
    return invokeWith(name, MemberKind::Method, std::forward<A>(a)...);
  }
  template <class... A>
  Variant get(std::string_view name, A&&... a) {
    return invokeWith(name, MemberKind::Get, std::forward<A>(a)...);
  }
  template <class... A>
  void put(std::string_view name, A&&... a) {
    invokeWith(name, MemberKind::Put, std::forward<A>(a)...);
  }

 private:
  template <class... A>
  Variant invokeWith(std::string_view name, MemberKind kind, A&&... a) {
    constexpr size_t N = sizeof...(A);
    std::array<Variant, N> temps;
    std::array<Variant*, N> ptrs{};
    size_t i = 0;
    ((detail::bindArg(temps[i], ptrs[i], std::forward<A>(a)), ++i), ...);
    (void)i;
    (void)temps;
    return invoke(name, kind, Args(std::span<Variant* const>(ptrs.data(), N)));
  }
};

// Large components split their members into part classes, each built per
// call from the component (`Part(Owner&)`). callPart<&Part::Member>(owner, a)
// builds the part and runs the member; a component's member table lists
// `&Owner::via<&Part::Member>` with `via` forwarding here.
namespace detail {
template <class T>
struct PartOf;
template <class C>
struct PartOf<Variant (C::*)(Args)> {
  using type = C;
};
}  // namespace detail

template <auto F, class Owner>
Variant callPart(Owner& owner, Args a) {
  typename detail::PartOf<decltype(F)>::type part(owner);
  return (part.*F)(a);
}

// Calls on a variant that holds an object (raises 424 otherwise).
template <class... A>
Variant call(const Variant& obj, std::string_view name, A&&... a) {
  return obj.obj()->call(name, std::forward<A>(a)...);
}
template <class... A>
Variant get(const Variant& obj, std::string_view name, A&&... a) {
  return obj.obj()->get(name, std::forward<A>(a)...);
}
template <class... A>
void put(const Variant& obj, std::string_view name, A&&... a) {
  obj.obj()->put(name, std::forward<A>(a)...);
}

// Native access to a host object held in a variant: nullptr when it is not a T.
template <class T>
std::shared_ptr<T> as(const Variant& v) {
  if (!v.isObject()) return nullptr;
  return std::dynamic_pointer_cast<T>(v.obj());
}

}  // namespace qw
