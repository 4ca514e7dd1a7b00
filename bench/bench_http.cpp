// The HTTP front under load: a 2 KB page through the whole path (front,
// page map, registry, component, session, encoding to code page 936)
// against the same front answering a fixed in-memory body of the same
// size. 64 keep-alive connections, each driven by its own client thread.
// The figure that matters is the ratio of the two request rates, printed
// at the end of the run.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/KeepAliveClient.h"
#include "bench/support/LoadRun.h"
#include "bench/support/RatioReporter.h"
#include "host/com/Registry.h"
#include "host/http/HttpServer.h"
#include "host/page/ScriptingContext.h"
#include "host/text/CodePage.h"

namespace {

constexpr int kConnections = 64;
constexpr int kRequestsPerConnection = 50;

// About 2 KB once encoded, written in small pieces as list pages do.
const std::vector<std::string>& pageLines() {
  static const std::vector<std::string> lines = [] {
    std::vector<std::string> v;
    size_t bytes = 0;
    for (int i = 0; bytes < 2048; ++i) {
      std::string l = "<tr><td>" + std::to_string(i) + "</td><td>文章标题 Article title</td><td>2024-1-1</td></tr>\n";
      bytes += qw::text::toCp936(l).size();
      v.push_back(std::move(l));
    }
    return v;
  }();
  return lines;
}

class BenchPage : public qw::Dispatch {
 public:
  const qw::MemberTable& members() const override {
    using M = qw::Members<BenchPage>;
    static const qw::MemberTable t{M::method("Execute", &BenchPage::Execute, 0)};
    return t;
  }
  void OnStartPage(qw::ScriptingContext& ctx) override { ctx_ = &ctx; }

 private:
  qw::Variant Execute(qw::Args) {
    qw::Session& s = ctx_->Session();
    qw::Variant n = s.get("Hits");
    s.set("Hits", n.isEmpty() ? 1 : n.lng() + 1);
    for (const auto& l : pageLines()) ctx_->Response().Write(l);
    return {};
  }
  qw::ScriptingContext* ctx_ = nullptr;
};

std::string encodedPage() {
  std::string all;
  for (const auto& l : pageLines()) all += l;
  return qw::text::toCp936(all);
}

struct Target {
  std::unique_ptr<qw::http::HttpServer> server;
  qw::bench::Clients clients;
};

Target& target(bool fixed) {
  static std::map<bool, Target> targets;
  Target& t = targets[fixed];
  if (t.server) return t;
  static std::filesystem::path site = std::filesystem::temp_directory_path() / "qwcms-bench-site";
  std::filesystem::create_directories(site);
  qw::com::Registry::instance().addBuiltin("Bench.Page", [] { return std::make_shared<BenchPage>(); });
  qw::http::HttpOptions o;
  o.port = 0;
  o.siteDir = site;
  o.accessLog = false;
  o.maxConnectionsPerAddress = kConnections;  // every client is on 127.0.0.1
  t.server = std::make_unique<qw::http::HttpServer>(o);
  t.server->pageMap().add("/Bench.asp", "Bench.Page");
  if (fixed) t.server->setFixedBody(encodedPage());
  std::string error;
  if (!t.server->start(error)) {
    std::cerr << error << "\n";
    std::abort();
  }
  for (int i = 0; i < kConnections; ++i) t.clients.push_back(std::make_unique<qw::bench::KeepAliveClient>(t.server->port()));
  return t;
}

void runLoad(benchmark::State& state, bool fixed) {
  qw::bench::runLoad(state, target(fixed).clients, kRequestsPerConnection, 200,
                     [](int, int) { return std::string("/bench.asp"); });
}

void BM_FixedBody(benchmark::State& state) { runLoad(state, true); }
void BM_PagePath(benchmark::State& state) { runLoad(state, false); }
BENCHMARK(BM_FixedBody)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_PagePath)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) { return qw::bench::RatioReporter::runAll(argc, argv, "BM_FixedBody"); }
