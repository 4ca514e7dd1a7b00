// The public pages under load on the real server (qwcms serve, SQLite, a
// fresh installation with 10,000 articles): the counting and the plain hit
// script, and the title and body search, each against the front answering
// a fixed in-memory body in the same run. 64 keep-alive connections, one
// client thread each; visitors send no cookie and must never get one.
// Printed at the end: requests/s, each page's ratio to the fixed body, and
// whether the stored count equals the counting requests answered.
#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/support/KeepAliveClient.h"
#include "bench/support/RatioReporter.h"
#include "host/http/HttpServer.h"
#include "host/text/CodePage.h"
#include "tests/support/ServerProcess.h"

namespace {

using qw::bench::KeepAliveClient;

constexpr int kConnections = 64;
constexpr int kArticles = 10000;

struct Load {
  std::vector<std::unique_ptr<KeepAliveClient>> clients;
  std::atomic<long long> answered{0}, failures{0};
  std::atomic<bool> cookie{false};
};

// The real server with its content, started once.
struct Site {
  qw::test::ServerProcess server{[] {
    qw::test::ServerProcess::Options o;
    o.env = {{"QWCMS_MAXCONNECTIONSPERADDRESS", "0"}, {"QWCMS_MAXCONNECTIONS", "4096"}};
    return o;
  }()};
  Load load;
};

// Held here so that main() stops the server when the run ends.
std::unique_ptr<Site>& siteHolder() {
  static std::unique_ptr<Site> s;
  return s;
}

Site& site() {
  static Site* s = [] {
    auto* s = (siteHolder() = std::make_unique<Site>()).get();
    if (!s->server.start()) {
      std::cerr << s->server.log() << "\n";
      std::abort();
    }
    auto db = s->server.openSiteDb();
    db->execute("UPDATE QW_Config SET WebUrl = ?", {qw::Variant(s->server.url(""))});
    db->execute("INSERT INTO QW_Class (ID, ChannelID, FolderName, Folder, TN, TS) VALUES ('A1', 1, '新闻', 'news/', '0', 'A1,')");
    db->execute("INSERT INTO QW_Class (ID, ChannelID, FolderName, Folder, TN, TS) VALUES ('P1', 2, '图片', 'pics/', '0', 'P1,')");
    db->execute("INSERT INTO QW_Photo (PicID, Tid, Title, Verific, Fname) VALUES ('G1', 'P1', '图组', 1, 'G1.html')");
    const std::string filler(40, 'x');
    db->beginTrans();
    for (int i = 0; i < kArticles; ++i) {
      std::string title = "第" + std::to_string(i) + "篇 新闻标题" + (i % 100 == 0 ? " 春风" : "");
      std::string body = "<p>正文内容 " + filler + " 第" + std::to_string(i) + "段" + (i % 100 == 7 ? " 夏雨" : "") +
                         "，更多的文字。" + filler + "</p>" + std::string(400, 'y');
      db->execute("INSERT INTO QW_Article (NewsID, Tid, Title, ArticleContent, Verific, Fname, AddDate) "
                  "VALUES (?, 'A1', ?, ?, 1, ?, ?)",
                  {qw::Variant("N" + std::to_string(i)), qw::Variant(title), qw::Variant(body),
                   qw::Variant("N" + std::to_string(i) + ".html"),
                   qw::Variant::date(45000.0 + i / 100.0)});
    }
    db->commitTrans();
    for (int i = 0; i < kConnections; ++i)
      s->load.clients.push_back(std::make_unique<KeepAliveClient>(s->server.port(), false));
    return s;
  }();
  return *s;
}

// The same front answering a fixed body of a hit script's size.
Load& fixedBody() {
  static Load* l = [] {
    static std::filesystem::path dir = std::filesystem::temp_directory_path() / "qwcms-bench-public";
    std::filesystem::create_directories(dir);
    qw::http::HttpOptions o;
    o.port = 0;
    o.siteDir = dir;
    o.accessLog = false;
    o.maxConnectionsPerAddress = kConnections;
    static qw::http::HttpServer server(o);
    server.setFixedBody("document.write('12345');");
    std::string error;
    if (!server.start(error)) {
      std::cerr << error << "\n";
      std::abort();
    }
    auto* l = new Load;
    for (int i = 0; i < kConnections; ++i) l->clients.push_back(std::make_unique<KeepAliveClient>(server.port(), false));
    return l;
  }();
  return *l;
}

void run(benchmark::State& state, Load& load, const std::string& target, int perConnection) {
  for (auto _ : state) {
    std::vector<std::thread> threads;
    for (int i = 0; i < kConnections; ++i)
      threads.emplace_back([&, i] {
        for (int k = 0; k < perConnection; ++k) {
          KeepAliveClient& c = *load.clients[i];
          if (c.request(target) == 200) ++load.answered; else ++load.failures;
          if (c.sawCookie()) load.cookie = true;
        }
      });
    for (auto& t : threads) t.join();
  }
  state.SetItemsProcessed(state.iterations() * kConnections * perConnection);
}

std::atomic<long long> countingAnswered{0};

void BM_FixedBody(benchmark::State& s) { run(s, fixedBody(), "/x", 50); }
void BM_CountingHits(benchmark::State& s) {
  Load& l = site().load;
  long long before = l.answered;
  run(s, l, "/Common/GetPictureHits.asp?Action=Count&GetFlag=1&PictureID=G1", 50);
  countingAnswered += l.answered - before;
}
void BM_PlainHits(benchmark::State& s) { run(s, site().load, "/Common/GetPictureHits.asp?GetFlag=0&PictureID=G1", 50); }
void BM_TitleSearch(benchmark::State& s) {
  run(s, site().load, "/Search.asp?ChannelID=1&SearchType=1&KeyWord=" + std::string("%B4%BA%B7%E7"), 4);  // 春风
}
void BM_BodySearch(benchmark::State& s) {
  run(s, site().load, "/Search.asp?ChannelID=1&SearchType=2&KeyWord=" + std::string("%CF%C4%D3%EA"), 2);  // 夏雨
}
BENCHMARK(BM_FixedBody)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_CountingHits)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_PlainHits)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_TitleSearch)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_BodySearch)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Prints each page's rate and its ratio to the fixed body, and the checks.
class PublicReporter : public qw::bench::RatioReporter {
 public:
  PublicReporter() : RatioReporter("BM_FixedBody") {}
  void Finalize() override {
    RatioReporter::Finalize();
    if (!siteHolder()) return;
    Site& s = *siteHolder();
    std::printf("failures %lld, cookie set: %s\n", s.load.failures.load(), s.load.cookie ? "yes" : "no");
    std::printf("stored count %s, counting requests answered %lld\n",
                s.server.siteScalar("SELECT Hits FROM QW_Photo WHERE PicID = 'G1'").c_str(), countingAnswered.load());
  }
};

}  // namespace

int main(int argc, char** argv) {
  spdlog::set_level(spdlog::level::warn);
  benchmark::Initialize(&argc, argv);
  PublicReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  siteHolder().reset();
  benchmark::Shutdown();
  return 0;
}
