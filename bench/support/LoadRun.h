// LoadRun: one iteration of a load benchmark's loop: every keep-alive
// client on its own thread sends `perClient` requests, each for the
// address `target(client, request)` gives, and counts the answers that are
// not `wanted`; the benchmark's items and its "failures" counter are set.
#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/KeepAliveClient.h"

namespace qw::bench {

using Clients = std::vector<std::unique_ptr<KeepAliveClient>>;

void runLoad(benchmark::State& state, Clients& clients, int perClient, int wanted,
             const std::function<std::string(int client, int request)>& target);

}  // namespace qw::bench
