// The label browser (Label_Main) as the console calls it, through the page
// harness on a fresh SQLite site: one folder of 96 labels (one page), and
// one of 20000 labels shown at its first and at its last page. The browser
// counts the level's folders and items and reads one page of each
// (LIMIT/OFFSET over the index in the browsers' order), so a page of a
// large folder costs a small multiple of a page of a small one: the count
// and the offset walk the index, nothing is sorted or written per row.
#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>

#include "template/Pages.h"
#include "tests/support/SiteFixture.h"

namespace {

using qw::Variant;

struct Site {
  qw::test::SiteFixture f;
  Site() {
    qw::test::SiteFixture::useLinked(qw::tmpl::kPageTable);
    f.session().set("Name", Variant("admin"));
    f.session().set("SuperTF", Variant("1"));
    fill("2020000000000001", 96);
    fill("2020000000000002", 20000);
  }
  void fill(const std::string& folder, int labels) {
    f.exec("INSERT INTO QW_LabelFolder (ID, FolderName, ParentID, TS, FolderType, OrderID) VALUES (?, ?, '0', ?, 1, 0)",
           {Variant(folder), Variant("F" + folder), Variant(folder + ",")});
    f.exec("BEGIN");
    for (int i = 0; i < labels; ++i) {
      std::string id = folder.substr(0, 4) + std::to_string(1000000000LL + labels * 10LL + i);
      f.exec("INSERT INTO QW_Label (ID, LabelName, LabelContent, LabelFlag, FolderID, LabelType, OrderID) "
             "VALUES (?, ?, 'x', 3, ?, 1, 1)",
             {Variant(id), Variant("{LB_" + id + "}"), Variant(folder)});
    }
    f.exec("COMMIT");
  }
  void show(const std::string& folder, const std::string& page) {
    auto r = f.harness().run("QW_Template.Label_Main", {.path = "/admin/Template/Label_Main.asp",
                                                         .query = {{"LabelType", "1"}, {"FolderID", folder},
                                                                   {"page", page}}});
    if (r.status != 200) throw std::runtime_error("the label browser failed");
  }
};

Site& site() {
  static Site s;
  return s;
}

void BM_LabelBrowser_SmallFolder(benchmark::State& state) {
  for (auto _ : state) site().show("2020000000000001", "1");
}
BENCHMARK(BM_LabelBrowser_SmallFolder);

void BM_LabelBrowser_LargeFolderFirstPage(benchmark::State& state) {
  for (auto _ : state) site().show("2020000000000002", "1");
}
BENCHMARK(BM_LabelBrowser_LargeFolderFirstPage);

void BM_LabelBrowser_LargeFolderLastPage(benchmark::State& state) {
  for (auto _ : state) site().show("2020000000000002", "209");
}
BENCHMARK(BM_LabelBrowser_LargeFolderLastPage);

}  // namespace

BENCHMARK_MAIN();
