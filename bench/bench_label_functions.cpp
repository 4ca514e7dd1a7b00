// The list labels of RefreshFunction on a folder of 100,000 items of each
// channel (SQLite): the ten newest of the article, download and picture
// lists, headlines, and the paged lists of a column. A list reads its rows
// in one indexed query with bound values and looks its folder up once per
// run of rows of one folder, so the ten newest of a large folder should
// cost about what they cost in a small one. The paged labels write every
// page of the column in one call (the column builder writes one file per
// page), so their figure grows with the folder; a second run pages a folder
// of 1,000 to give the cost per row.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "common/Pages.h"
#include "common/generator/GenerationContext.h"
#include "common/labelfunctions/RefreshFunction.h"
#include "tests/support/SiteFixture.h"

namespace {

using qw::Variant;

constexpr int kLarge = 100000, kSmall = 1000;

struct Site {
  qw::test::SiteFixture f;
  Site() {
    qw::test::SiteFixture::useLinked(qw::common::kPageTable);
    f.exec("INSERT INTO QW_Class (ID, ChannelID, FolderName, Folder, TN, TS) VALUES "
           "('big', 1, 'Big', 'big/', '0', 'big,'), ('small', 1, 'Small', 'small/', '0', 'small,'), "
           "('pbig', 2, 'PBig', 'pbig/', '0', 'pbig,'), ('psmall', 2, 'PSmall', 'psmall/', '0', 'psmall,'), "
           "('dbig', 3, 'DBig', 'dbig/', '0', 'dbig,'), ('dsmall', 3, 'DSmall', 'dsmall/', '0', 'dsmall,')");
    fill("QW_Article", "NewsID", "big", kLarge);
    fill("QW_Article", "NewsID", "small", kSmall);
    fill("QW_Photo", "PicID", "pbig", kLarge);
    fill("QW_Photo", "PicID", "psmall", kSmall);
    fill("QW_DownLoad", "DownID", "dbig", kLarge);
    fill("QW_DownLoad", "DownID", "dsmall", kSmall);
  }
  void fill(const std::string& table, const std::string& key, const std::string& folder, int n) {
    f.exec("BEGIN");
    for (int i = 0; i < n; ++i) {
      std::string id = folder + std::to_string(i);
      f.exec("INSERT INTO " + table + " (" + key +
                 ", Tid, Title, Fname, Verific, DelTF, Recommend, AddDate) VALUES (?, ?, ?, ?, 1, 0, ?, "
                 "datetime('2020-01-01', '+' || ? || ' minutes'))",
             {Variant(id), Variant(folder), Variant("标题 " + id), Variant(id + ".html"), Variant(i % 100 == 0 ? 1 : 0),
              Variant(i)});
      if (table == "QW_Article" && i % 100 == 0) f.exec("UPDATE QW_Article SET Strip = 1 WHERE NewsID = ?", {Variant(id)});
    }
    f.exec("COMMIT");
  }
};

Site& site() {
  static Site s;
  return s;
}

// One request's label component; every call below reuses it, as a page
// build does.
struct Labels {
  qw::test::SitePage page = site().f.page();
  Variant component{page.create("QW_Common.RefreshFunction")};
  qw::common::RefreshFunction& r = *qw::as<qw::common::RefreshFunction>(component);

  std::string call(std::string_view name, std::string_view values) {
    std::vector<Variant> v;
    size_t start = 0;
    for (;;) {
      size_t comma = values.find(',', start);
      v.emplace_back(std::string(values.substr(start, comma == std::string_view::npos ? comma : comma - start)));
      if (comma == std::string_view::npos) break;
      start = comma + 1;
    }
    std::vector<Variant*> refs;
    for (auto& x : v) refs.push_back(&x);
    return r.invoke(name, qw::MemberKind::Method, qw::Args(refs)).text();
  }
  void generating(std::string_view type, std::string_view folder) {
    qw::common::GenerationContext g(page.context());
    g.set(qw::common::gen::kRefreshType, Variant(std::string(type)));
    g.set(qw::common::gen::kRefreshFolderID, Variant(std::string(folder)));
  }
};

void run(benchmark::State& state, std::string_view label, const std::string& values) {
  Labels l;
  size_t bytes = 0;
  for (auto _ : state) bytes = l.call(label, values).size();
  if (bytes == 0) state.SkipWithError("the list is empty");
}

void BM_ArticleList_Newest10(benchmark::State& state, const char* folder) {
  run(state, "GetArticleList",
      std::string(folder) + ",false,true,,0,10,20,30,ID Desc,1,false,0,·,0,更多,,1,right,,");
}
BENCHMARK_CAPTURE(BM_ArticleList_Newest10, small, "small");
BENCHMARK_CAPTURE(BM_ArticleList_Newest10, large, "big");

void BM_ArticleList_Newest10ByDate(benchmark::State& state, const char* folder) {
  run(state, "GetArticleList",
      std::string(folder) + ",false,false,,0,10,20,30,AddDate Desc,1,false,0,·,0,,,1,right,,");
}
BENCHMARK_CAPTURE(BM_ArticleList_Newest10ByDate, small, "small");
BENCHMARK_CAPTURE(BM_ArticleList_Newest10ByDate, large, "big");

void BM_StripArticle(benchmark::State& state, const char* folder) {
  run(state, "GetStripArticle", std::string(folder) + ",false,1,,10,20,30,0,·,,");
}
BENCHMARK_CAPTURE(BM_StripArticle, large, "big");

void BM_DownLoadList_Newest10(benchmark::State& state, const char* folder) {
  run(state, "GetDownLoadList",
      std::string(folder) + ",false,false,,0,10,20,30,ID Desc,1,1,0,·,0,,,1,right,,");
}
BENCHMARK_CAPTURE(BM_DownLoadList_Newest10, small, "dsmall");
BENCHMARK_CAPTURE(BM_DownLoadList_Newest10, large, "dbig");

void BM_PictureList_Newest10(benchmark::State& state, const char* folder) {
  run(state, "GetPictureList", std::string(folder) + ",false,120,90,,0,2,20,30,10,ID Desc,0,,5,,0,,,0,");
}
BENCHMARK_CAPTURE(BM_PictureList_Newest10, small, "psmall");
BENCHMARK_CAPTURE(BM_PictureList_Newest10, large, "pbig");

// Every page of the column's paged list, 20 a page.
void BM_LastArticleList(benchmark::State& state, const char* folder) {
  Labels l;
  l.generating(qw::common::gen::kPageArticleFolder, folder);
  for (auto _ : state) l.call("GetLastArticleList", "20,20,false,,30,ID Desc,false,false,0,·,,1,right,,");
  state.SetItemsProcessed(state.iterations() * (std::string(folder) == "big" ? kLarge : kSmall));
}
BENCHMARK_CAPTURE(BM_LastArticleList, small, "small")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LastArticleList, large, "big")->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LastPictureList(benchmark::State& state, const char* folder) {
  Labels l;
  l.generating(qw::common::gen::kPagePictureFolder, folder);
  for (auto _ : state) l.call("GetLastPictureList", "20,false,120,90,,2,20,30,ID Desc,4,,0,,,0,");
  state.SetItemsProcessed(state.iterations() * (std::string(folder) == "pbig" ? kLarge : kSmall));
}
BENCHMARK_CAPTURE(BM_LastPictureList, small, "psmall")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LastPictureList, large, "pbig")->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
