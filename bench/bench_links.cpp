// The public friend-link and announcement pages under load, each beside the
// front answering a fixed 2 KB body, on one site: 1,000 approved links in
// ten folders, 20 stored labels, one announcement.
// - BM_Index: "/FriendLink/Index.asp", the index rendered through the page
//   generator ("QW_Common.Refresh"): its template, the stored labels, the
//   function labels and a page of 20 links.
// - BM_ToLink: "/FriendLink/ToLink.asp", the counted click-through (one
//   row read, one update, a redirect), over 50 links.
// - BM_Announce: "/Announce.asp", the announcement in its template.
// 32 keep-alive connections, each on its own thread. The figures are the
// ratios page/fixed printed at the end. The pages that need the generator
// are skipped when no module holds it.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <functional>
#include <vector>

#include "bench/support/KeepAliveClient.h"
#include "bench/support/LoadRun.h"
#include "bench/support/RatioReporter.h"
#include "common/Pages.h"
#include "host/com/Registry.h"
#include "host/http/HttpServer.h"
#include "host/text/CodePage.h"
#include "tests/support/SiteFixture.h"

namespace {

using qw::Variant;

constexpr int kConnections = 32;
constexpr int kRequestsPerConnection = 25;

// Members are built in declaration order, so the fixture and its database exist before the
// constructor seeds them and starts the two servers.
struct Site {
  qw::test::SiteFixture fixture;
  std::unique_ptr<qw::http::HttpServer> pages, fixed;
  qw::bench::Clients pageClients, fixedClients;
  std::string announcement;
  long long firstLink = 0;

  Site() {
    qw::test::SiteFixture::useLinked(qw::common::kPageTable);
    auto& f = fixture;
    // One transaction holds all 1,031 inserts (10 + 1,000 + 20 + 1); without it each would commit
    // on its own and slow the setup.
    f.exec("BEGIN");
    for (int folder = 0; folder < 10; ++folder)
      f.exec("INSERT INTO QW_LinkFolder (FolderName, Description, AddDate) VALUES (?, '', CURRENT_TIMESTAMP)",
             {Variant("类别" + std::to_string(folder))});
    // Folder numbers follow 1 + i % 10: link 0 goes to folder 1, link 9 to folder 10, link 10 to
    // folder 1 again, so 100 links each. This relies on the new folder rows being numbered from 1.
    // The last parameter is the starting Hits, 0 to 999.
    for (int i = 0; i < 1000; ++i)
      f.exec("INSERT INTO QW_Link (SiteName, FolderID, WebMaster, Email, PassWord, Url, Logo, LinkType, Hits, "
             "Recommend, Locked, Verific, AddDate, Description) VALUES (?, ?, '站长', 'a@b.cn', '', ?, 'http://', 0, "
             "?, 0, 0, 1, CURRENT_TIMESTAMP, '一个友情链接站点的简介')",
             {Variant("友情站点" + std::to_string(i)), Variant(1 + i % 10),
              Variant("http://site" + std::to_string(i) + ".example/"), Variant(i)});
    // Each label's content holds a function label itself, so expanding a stored label leaves
    // {$GetSiteName} still to be resolved.
    for (int i = 0; i < 20; ++i)
      f.exec("INSERT INTO QW_Label (ID, LabelName, LabelContent, LabelType, FolderID) VALUES (?, ?, ?, 1, '0')",
             {Variant("bench" + std::to_string(i)), Variant("{LB_bench" + std::to_string(i) + "}"),
              Variant("<div>自由标签 " + std::to_string(i) + " {$GetSiteName}</div>")});
    f.exec("INSERT INTO QW_Announce (Title, Author, AddDate, Content, NewestTF) VALUES ('公告', '管理员', "
           "CURRENT_TIMESTAMP, '<p>网站公告的内容</p>', 1)");
    f.exec("COMMIT");
    announcement = f.scalar("SELECT ID FROM QW_Announce").text();
    firstLink = f.scalar("SELECT MIN(LinkID) FROM QW_Link").int64();

    // The page server gets its own application state with just the three connection settings
    // copied over, so it works on the database seeded above.
    auto app = std::make_shared<qw::ApplicationState>();
    for (const char* name : {"ConnStr", "CollcetConnStr", "DataBaseType"})
      app->values().set(name, f.application().values().get(name));
    pages = start(app, false);
    fixed = start(nullptr, true);
    // The clients need the ports, which are known once both servers have started.
    for (int i = 0; i < kConnections; ++i) {
      pageClients.push_back(std::make_unique<qw::bench::KeepAliveClient>(pages->port()));
      fixedClients.push_back(std::make_unique<qw::bench::KeepAliveClient>(fixed->port()));
    }
  }

  // Port 0 lets the system choose a free port. All clients share one address, so the limit of 64
  // leaves room for the 32 connections to each server. A failed start aborts, so no benchmark runs
  // against half a site.
  std::unique_ptr<qw::http::HttpServer> start(std::shared_ptr<qw::ApplicationState> app, bool fixedBody) {
    qw::http::HttpOptions o;
    o.port = 0;
    o.siteDir = fixture.siteRoot();
    o.accessLog = false;
    o.maxConnectionsPerAddress = kConnections * 2;
    auto s = std::make_unique<qw::http::HttpServer>(o, std::move(app));
    s->pageMap().add("/FriendLink/Index.asp", "QW_Common.Link");
    s->pageMap().add("/FriendLink/ToLink.asp", "QW_Common.ToLink");
    s->pageMap().add("/Announce.asp", "QW_Common.Announce");
    if (fixedBody) s->setFixedBody(qw::text::toCp936(std::string(2048, 'x')));
    std::string error;
    if (!s->start(error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      std::abort();
    }
    return s;
  }
};

// Built on the first call and never deleted, so all benchmarks share one seeded site, and hits
// counted in one round remain for the next.
Site& site() {
  static Site* s = new Site();
  return *s;
}

bool generatorBuilt() { return qw::com::Registry::instance().creatable("QW_Common.Refresh"); }

void load(benchmark::State& state, qw::bench::Clients& clients, int wanted,
          const std::function<std::string(int, int)>& target) {
  qw::bench::runLoad(state, clients, kRequestsPerConnection, wanted, target);
}

void BM_FixedBody(benchmark::State& state) {
  load(state, site().fixedClients, 200, [](int, int) { return std::string("/fixed"); });
}

void BM_Index(benchmark::State& state) {
  if (!generatorBuilt()) return state.SkipWithError("the page generator (QW_Common.Refresh) is not built");
  // 1,000 links at 20 a page make 50 pages; i = 31, k = 24 gives 55 % 50 = 5, so page 6.
  load(state, site().pageClients, 200, [](int i, int k) {
    return "/FriendLink/Index.asp?page=" + std::to_string(1 + (i + k) % 50);
  });
}

void BM_ToLink(benchmark::State& state) {
  const long long first = site().firstLink;
  // The factor 7 sets neighbouring i apart: i = 1, k = 0 asks for first + 7, and i = 31, k = 24
  // for first + 41 (241 % 50).
  load(state, site().pageClients, 302, [first](int i, int k) {
    return "/FriendLink/ToLink.asp?LinkID=" + std::to_string(first + (i * 7 + k) % 50);
  });
}

void BM_Announce(benchmark::State& state) {
  if (!generatorBuilt()) return state.SkipWithError("the page generator (QW_Common.Refresh) is not built");
  const std::string target = "/Announce.asp?AnnounceID=" + site().announcement;
  // The lambda holds a reference, so target must outlive the load call.
  load(state, site().pageClients, 200, [&target](int, int) { return target; });
}

// Wall time is measured because the requests run on client threads, whose CPU time the benchmark's
// own thread would not show.
BENCHMARK(BM_FixedBody)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Index)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ToLink)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Announce)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

// The name must match the registered baseline benchmark, since the ratios are taken against it.
int main(int argc, char** argv) { return qw::bench::RatioReporter::runAll(argc, argv, "BM_FixedBody"); }
