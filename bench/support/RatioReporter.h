// RatioReporter: the console reporter of the load benchmarks, which also
// keeps each benchmark's request rate and prints, at the end, every rate
// beside the rate of the `base` benchmark (the fixed body) and their ratio.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace qw::bench {

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  explicit RatioReporter(std::string base) : base_(std::move(base)) {}
  // A benchmark program's main: runs the benchmarks the command line asks
  // for with this reporter (logs at warnings and above).
  static int runAll(int argc, char** argv, const char* base);
  void ReportRuns(const std::vector<Run>& runs) override;
  void Finalize() override;

 private:
  std::string base_;
  std::vector<std::string> order_;
  std::map<std::string, double> rates_;
};

}  // namespace qw::bench
