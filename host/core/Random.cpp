/*
 * Draws random Singles and bounded integers from one generator per thread. Only next() records the
 * value that Rnd(0) repeats, so randomBelow advances the sequence without changing that record.
 */
#include "host/core/Random.h"

#include <cstring>
#include <random>

namespace qw {

namespace {

struct ThreadRandom {
  std::mt19937 gen{std::random_device{}()};
  float last = 0;
  bool hasLast = false;
};

ThreadRandom& threadRandom() {
  thread_local ThreadRandom r;
  return r;
}

// 24 random bits make every float in [0, 1) on a 2^-24 grid equally likely
// and never round up to 1.
float unitFloat(uint32_t bits) { return static_cast<float>(bits >> 8) * (1.0f / 16777216.0f); }

float next() {
  ThreadRandom& r = threadRandom();
  r.last = unitFloat(static_cast<uint32_t>(r.gen()));
  r.hasLast = true;
  return r.last;
}

}  // namespace

Variant Rnd() { return Variant(next()); }

Variant Rnd(const Variant& n0) {
  Variant n = n0.isObject() ? n0.value() : n0;
  float f = n.sng();
  if (f > 0) return Variant(next());
  if (f == 0) {
    // Before the thread's first draw there is nothing to repeat, so Rnd(0) then draws and records
    // a value.
    ThreadRandom& r = threadRandom();
    return Variant(r.hasLast ? r.last : next());
  }
  // The bit pattern of the Single is the seed, so -3 and -4 give different results.
  uint32_t bits;
  std::memcpy(&bits, &f, sizeof bits);
  std::mt19937 fixed(bits);
  return Variant(unitFloat(static_cast<uint32_t>(fixed())));
}

void Randomize() {}
void Randomize(const Variant&) {}

uint32_t randomBelow(uint32_t n) {
  // Returning here for 0 keeps n - 1 from wrapping round to the largest uint32_t.
  if (n <= 1) return 0;
  std::uniform_int_distribution<uint32_t> d(0, n - 1);
  return d(threadRandom().gen);
}

}  // namespace qw
