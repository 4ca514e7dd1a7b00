// RatioReporter: the console reporter of the load benchmarks, which also
// keeps each benchmark's rate (items per second: requests, or what `unit`
// names) and prints, at the end, every rate beside the rate of the `base`
// benchmark (the fixed body, or what `baseLabel` names) and their ratio.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace qw::bench {

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  explicit RatioReporter(std::string base, std::string unit = "requests/s", std::string baseLabel = "fixed body")
      : base_(std::move(base)), unit_(std::move(unit)), baseLabel_(std::move(baseLabel)) {}
  // A benchmark program's main: runs the benchmarks the command line asks
  // for with this reporter (logs at warnings and above).
  static int runAll(int argc, char** argv, const char* base, const char* unit = "requests/s",
                    const char* baseLabel = "fixed body");
  void ReportRuns(const std::vector<Run>& runs) override;
  void Finalize() override;

 private:
  std::string base_, unit_, baseLabel_;
  std::vector<std::string> order_;
  std::map<std::string, double> rates_;
};

}  // namespace qw::bench
