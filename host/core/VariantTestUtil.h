// Helpers for the runtime tests: a Variant shown as "Type:text" so that a
// table of cases checks type and value at once, the table check itself, and
// the error number a step raises.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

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

// One row of a table of cases: a value and how show() must print it.
struct Case {
  Variant got;
  const char* want;
};

// Checks every row, naming the row that fails.
inline void check(const std::vector<Case>& cases) {
  for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(show(cases[i].got), cases[i].want) << "case " << i;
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
