/*
 * Derives a wait factor from the one-minute load average; a load that cannot be read counts as 0,
 * which leaves the base time unstretched.
 */
#include "tests/support/Patience.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace qw::test {

double Patience::factor() {
  double load = 0;
  if (std::FILE* f = std::fopen("/proc/loadavg", "r")) {
    if (std::fscanf(f, "%lf", &load) != 1) load = 0;
    std::fclose(f);
  }
  // sysconf returns -1 on failure; the floor of 1 keeps the divisor positive.
  const long cpus = std::max(1L, ::sysconf(_SC_NPROCESSORS_ONLN));
  return std::clamp(1.0 + load / static_cast<double>(cpus), 1.0, 8.0);
}

std::chrono::milliseconds Patience::scaled(std::chrono::milliseconds base) {
  return std::chrono::milliseconds(static_cast<long long>(static_cast<double>(base.count()) * factor()));
}

}  // namespace qw::test
