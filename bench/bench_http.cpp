// The HTTP front under load: a 2 KB page through the whole path (front,
// page map, registry, component, session, encoding to code page 936)
// against the same front answering a fixed in-memory body of the same
// size. 64 keep-alive connections, each driven by its own client thread.
// The figure that matters is the ratio of the two request rates, printed
// at the end of the run.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <spdlog/spdlog.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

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

// One keep-alive connection that sends the session cookie it was given.
class Client {
 public:
  explicit Client(uint16_t port) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    int one = 1;
    setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) std::abort();
  }
  ~Client() { ::close(fd_); }

  // One request; false when the answer was not a 200.
  bool request() {
    std::string req = "GET /bench.asp HTTP/1.1\r\nHost: 127.0.0.1\r\n" + cookie_ + "\r\n";
    if (::send(fd_, req.data(), req.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(req.size())) return false;
    size_t end;
    while ((end = buf_.find("\r\n\r\n")) == std::string::npos)
      if (!fill()) return false;
    std::string head = buf_.substr(0, end);
    buf_.erase(0, end + 4);
    bool ok = head.compare(9, 3, "200") == 0;
    auto cl = head.find("Content-Length: ");
    size_t len = cl == std::string::npos ? 0 : std::strtoul(head.c_str() + cl + 16, nullptr, 10);
    if (cookie_.empty()) {
      auto sc = head.find("Set-Cookie: ");
      if (sc != std::string::npos)
        cookie_ = "Cookie: " + head.substr(sc + 12, head.find(';', sc) - sc - 12) + "\r\n";
    }
    while (buf_.size() < len)
      if (!fill()) return false;
    buf_.erase(0, len);
    return ok;
  }

 private:
  bool fill() {
    char tmp[16384];
    ssize_t n = ::recv(fd_, tmp, sizeof tmp, 0);
    if (n <= 0) return false;
    buf_.append(tmp, static_cast<size_t>(n));
    return true;
  }
  int fd_;
  std::string buf_;
  std::string cookie_;
};

struct Target {
  std::unique_ptr<qw::http::HttpServer> server;
  std::vector<std::unique_ptr<Client>> clients;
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
  for (int i = 0; i < kConnections; ++i) t.clients.push_back(std::make_unique<Client>(t.server->port()));
  return t;
}

void runLoad(benchmark::State& state, bool fixed) {
  Target& t = target(fixed);
  int64_t failures = 0;
  for (auto _ : state) {
    std::vector<std::thread> threads;
    std::vector<int> bad(kConnections, 0);
    for (int i = 0; i < kConnections; ++i)
      threads.emplace_back([&, i] {
        for (int k = 0; k < kRequestsPerConnection; ++k)
          if (!t.clients[i]->request()) ++bad[i];
      });
    for (auto& th : threads) th.join();
    for (int b : bad) failures += b;
  }
  state.SetItemsProcessed(state.iterations() * kConnections * kRequestsPerConnection);
  state.counters["failures"] = static_cast<double>(failures);
}

void BM_FixedBody(benchmark::State& state) { runLoad(state, true); }
void BM_PagePath(benchmark::State& state) { runLoad(state, false); }
BENCHMARK(BM_FixedBody)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_PagePath)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Keeps each benchmark's request rate to print their ratio.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& r : runs) {
      auto it = r.counters.find("items_per_second");
      if (it != r.counters.end()) rates_[r.benchmark_name()] = it->second.value;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    double fixed = rates_["BM_FixedBody/min_time:2.000/real_time"];
    double page = rates_["BM_PagePath/min_time:2.000/real_time"];
    if (fixed > 0 && page > 0)
      std::printf("requests/s: fixed body %.0f, page path %.0f, ratio page/fixed %.2f\n", fixed, page,
                  page / fixed);
  }

 private:
  std::map<std::string, double> rates_;
};

}  // namespace

int main(int argc, char** argv) {
  spdlog::set_level(spdlog::level::warn);
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
