// Patience: how long the test layer waits for something that normally
// takes a moment (a page to load, a driver to answer), stretched on a busy
// machine. The bounds it gives are only there to end a test that would
// otherwise hang: reaching one is a failure, never a step of a test.
//
// The stretch is 1 + the load average of the last minute per processor
// (read from /proc/loadavg at each call), capped at 8: an idle machine
// waits the base time, one running twice as many tasks as it has
// processors waits three times as long.
#pragma once

#include <chrono>

namespace qw::test {

class Patience {
 public:
  // The factor a base bound is stretched by now, in [1, 8].
  static double factor();
  // `base` stretched by factor().
  static std::chrono::milliseconds scaled(std::chrono::milliseconds base);
  // The steady-clock time `base` (stretched) from now.
  static std::chrono::steady_clock::time_point deadline(std::chrono::milliseconds base) {
    return std::chrono::steady_clock::now() + scaled(base);
  }
};

}  // namespace qw::test
