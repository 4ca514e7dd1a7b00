// Rnd and Randomize.
//
// One generator per thread, seeded once from the system's entropy source the
// first time the thread asks. Randomize changes nothing: there is no way for
// page code to make the sequence predictable. Rnd of a negative number gives
// a value fixed by that number (as the language does) without disturbing the
// thread's sequence; Rnd(0) repeats the thread's last value.
#pragma once

#include <cstdint>

#include "host/core/Variant.h"

namespace qw {

Variant Rnd();                  // Single in [0, 1)
Variant Rnd(const Variant& n);
void Randomize();
void Randomize(const Variant& seed);

// A uniform integer in [0, n) from the thread's generator, for host code.
uint32_t randomBelow(uint32_t n);

}  // namespace qw
