// Helpers for the runtime tests: a Variant shown as "Type:text" so that a
// table of cases checks type and value at once, and the error number a step
// raises.
#pragma once

#include <functional>
#include <string>

#include "host/core/Error.h"
#include "host/core/Variant.h"

namespace qw::test {

inline std::string show(const Variant& v) {
  if (v.isNull()) return "Null";
  if (v.isEmpty()) return "Empty";
  if (v.isArray()) {
    std::string s = "Array(";
    auto a = v.arr();
    for (size_t i = 0; i < a->data.size(); ++i) s += (i ? "|" : "") + a->data[i].text();
    return s + ")";
  }
  return v.typeName() + ":" + v.str();
}

// The number of the qw::Error that `step` raises, 0 when it raises none.
inline long errorOf(const std::function<void()>& step) {
  try {
    step();
  } catch (const Error& e) {
    return e.number();
  }
  return 0;
}

}  // namespace qw::test
