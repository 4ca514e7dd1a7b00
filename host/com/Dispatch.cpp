/*
 * Turns a call by name into a call of a C++ member function. invoke() looks the name up in the
 * object's member table, offers a name the table lacks to invokeDynamic(), checks the argument
 * count, and runs the member through its pointer, with by-value arguments replaced by copies.
 */
#include "host/com/Dispatch.h"

#include "host/text/AsciiText.h"

#include <string>

namespace qw {

namespace {

}  // namespace

std::string objectClassName(const Dispatch& o) { return std::string(o.className()); }

Variant objectDefaultValue(Dispatch& o) { return o.invoke("", MemberKind::Get, Args()); }

MemberTable::MemberTable(std::initializer_list<Member> members) : members_(members) {}

// The added members come first, so that one of the same name and kind
// stands in for the base's.
MemberTable::MemberTable(const MemberTable& base, std::initializer_list<Member> more) : members_(more) {
  members_.insert(members_.end(), base.members_.begin(), base.members_.end());
}

const Member* MemberTable::find(std::string_view name, MemberKind kind) const {
  // An exact kind later in the table beats the fallback, so the scan goes on: with a Get listed
  // before a Method of the same name, a Method request still returns the Method. Puts neither give
  // nor take a fallback.
  const Member* fallback = nullptr;
  for (const Member& m : members_) {
    if (!text::equalsNoCase(m.name, name)) continue;
    if (m.kind == kind) return &m;
    if (kind != MemberKind::Put && m.kind != MemberKind::Put && !fallback) fallback = &m;
  }
  return fallback;
}

bool Dispatch::invokeDynamic(std::string_view, MemberKind, Args, Variant&) { return false; }

Variant Dispatch::invoke(std::string_view name, MemberKind kind, Args args) {
  const Member* m = members().find(name, kind);
  if (!m) {
    Variant result;
    if (invokeDynamic(name, kind, args, result)) return result;
    raise(err::NoSuchMember,
          "Object doesn't support this property or method: '" + std::string(className()) + "." +
              std::string(name) + "'");
  }
  if (m->params >= 0 && static_cast<size_t>(m->params) != args.size())
    raise(err::WrongArgumentCount, "Wrong number of arguments or invalid property assignment: '" +
                                       std::string(className()) + "." + std::string(m->name) + "'");
  if (m->byValMask == 0 || args.size() == 0) return (this->*(m->fn))(args);
  // Copy the by-value parameters so the member cannot reach the caller's.
  std::vector<Variant> copies(args.size());
  std::vector<Variant*> ptrs(args.size());
  for (size_t i = 0; i < args.size(); ++i) {
    // With a mask of 2, argument 0 stays the caller's own variant and argument 1 is copied.
    // Shifting a 32-bit value by 32 or more is undefined, so parameters from index 32 on go by
    // reference whatever the mask.
    if (i < 32 && (m->byValMask & (1u << i))) {
      copies[i] = args[i];
      ptrs[i] = &copies[i];
    } else {
      ptrs[i] = &args[i];
    }
  }
  return (this->*(m->fn))(Args(std::span<Variant* const>(ptrs.data(), ptrs.size())));
}

}  // namespace qw
