/*
 * Runs timed rounds in which every client gets a fresh thread, and joins them all before the
 * failures are added up.
 */
#include "bench/support/LoadRun.h"

#include <thread>

namespace qw::bench {

void runLoad(benchmark::State& state, Clients& clients, int perClient, int wanted,
             const std::function<std::string(int, int)>& target) {
  const int n = static_cast<int>(clients.size());
  int64_t failures = 0;
  for (auto _ : state) {
    std::vector<std::thread> threads;
    std::vector<int> bad(clients.size(), 0);
    for (int i = 0; i < n; ++i)
      threads.emplace_back([&, i] {
        for (int k = 0; k < perClient; ++k)
          if (clients[i]->request(target(i, k)) != wanted) ++bad[i];
      });
    for (auto& th : threads) th.join();
    for (int b : bad) failures += b;
  }
  state.SetItemsProcessed(state.iterations() * n * perClient);
  state.counters["failures"] = static_cast<double>(failures);
}

}  // namespace qw::bench
