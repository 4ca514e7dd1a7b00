// RateReporter: the console reporter of the load benchmarks. It also keeps
// each benchmark's rate (items per second, here requests) by its function
// name, so that a subclass's Finalize can print the ratios that matter.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace qw::bench {

class RateReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& r : runs) {
      auto it = r.counters.find("items_per_second");
      if (it != r.counters.end()) rates_[r.run_name.function_name] = it->second.value;
    }
    ConsoleReporter::ReportRuns(runs);
  }

 protected:
  // The rate of the benchmark function `name` ("BM_FixedBody"); 0 when it did not run.
  double rate(const std::string& name) const {
    auto it = rates_.find(name);
    return it == rates_.end() ? 0 : it->second;
  }

 private:
  std::map<std::string, double> rates_;
};

}  // namespace qw::bench
