/*
 * Adds to and reads one atomic counter; relaxed ordering suffices because the count guards no
 * other data.
 */
#include "host/core/BuildCount.h"

#include <atomic>

namespace qw {

namespace {
std::atomic<unsigned long long> built{0};
}

void countPageBuilt() { built.fetch_add(1, std::memory_order_relaxed); }
unsigned long long pagesBuilt() { return built.load(std::memory_order_relaxed); }

}  // namespace qw
