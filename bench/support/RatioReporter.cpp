/*
 * Collects rates while the console output is printed, then compares them with the base rate once
 * all benchmarks are done.
 */
#include "bench/support/RatioReporter.h"

#include <spdlog/spdlog.h>

#include <cstdio>

namespace qw::bench {

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
  for (const auto& r : runs) {
    auto it = r.counters.find("items_per_second");
    if (it == r.counters.end() || r.error_occurred) continue;
    const std::string name = r.run_name.function_name;
    // The map sorts by name, so order_ keeps the order of first appearance; a later run of the
    // same function only replaces its rate.
    if (!rates_.count(name)) order_.push_back(name);
    rates_[name] = it->second.value;
  }
  ConsoleReporter::ReportRuns(runs);
}

void RatioReporter::Finalize() {
  ConsoleReporter::Finalize();
  // A base that did not run or failed leaves 0, and then no ratio is printed, which also avoids
  // dividing by zero.
  const double base = rates_.count(base_) ? rates_[base_] : 0;
  auto digits = [](double rate) { return rate >= 100 ? 0 : 3; };  // whole requests, a few cleanings
  for (const auto& name : order_)
    if (name != base_ && base > 0)
      std::printf("%s: %.*f %s, %s %.*f, ratio %.2f\n", name.c_str(), digits(rates_[name]), rates_[name],
                  unit_.c_str(), baseLabel_.c_str(), digits(base), base, rates_[name] / base);
}

int RatioReporter::runAll(int argc, char** argv, const char* base, const char* unit, const char* baseLabel) {
  spdlog::set_level(spdlog::level::warn);
  // Initialize must come before the run, because it reads the benchmark flags from the command
  // line, such as the filter.
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter(base, unit, baseLabel);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}

}  // namespace qw::bench
