// DownPageTest: the fixture of the download pages' tests, on the channel
// modules' one (qw::test::ChannelPageTest): the module's classes linked in,
// a super administrator logged in, download folders S (soft) with its
// sub-folder T (tools), a picture folder P and an article folder A, a helper
// to add downloads, and a stand-in page generator under
// "QW_Common.Refresh" (FakeRefresh) that records each RefreshDownLoadContent
// call and writes the item's page where the generator writes it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cms/ItemPages.h"
#include "download/Pages.h"
#include "host/db/Recordset.h"
#include "host/page/PageComponent.h"
#include "host/page/Services.h"
#include "tests/support/ChannelPageTest.h"
#include "tests/support/SiteFixture.h"

namespace qw::download::test {

using qw::test::Fields;
using qw::test::PageRequest;
using qw::test::PageResult;

// The stand-in generator: RefreshDownLoadContent(RefreshRS) writes
// "page of <DownID>" to the row's page, or raises when told to fail.
class FakeRefresh : public qw::PageComponent {
 public:
  static inline std::vector<std::string> calls;  // the DownID of each call
  static inline bool fail = false;
  std::string_view className() const override { return "Refresh"; }
  const MemberTable& members() const override {
    using M = Members<FakeRefresh>;
    static const MemberTable t(protocolMembers(), {M::method("RefreshDownLoadContent", &FakeRefresh::Build, 1)});
    return t;
  }

 private:
  Variant Build(Args a) {
    auto rs = std::dynamic_pointer_cast<db::Recordset>(a[0].obj());
    if (!rs) raise(err::TypeMismatch, "not a recordset", "FakeRefresh");
    calls.push_back(rs->field("DownID").text());
    if (fail) raise(5, "the template is missing", "FakeRefresh");
    auto folder = db().query("SELECT Folder FROM QW_Class WHERE ID = ?", {rs->field("Tid")});
    const std::string dir =
        cms::channelDirectory(services().config("InstallDir"), services().config("DownDir")) + folder->field(0).text();
    const std::string file = cms::itemPageFiles(dir, rs->field("Fname").text(), "").front();
    services().createListFolder(file.substr(0, file.rfind('/') + 1));
    services().writeFile(file, "page of " + rs->field("DownID").text());
    return {};
  }
};

class DownPageTest : public qw::test::ChannelPageTest {
 protected:
  DownPageTest() : ChannelPageTest("QW_DownLoad", "DownLoad", "DownLoadPower") {}
  static void SetUpTestSuite() {
    qw::test::SiteFixture::useLinked(kPageTable);
    qw::test::SiteFixture::useLinked<FakeRefresh>("QW_Common.Refresh");
  }

  void SetUp() override {
    asSuper();
    FakeRefresh::calls.clear();
    FakeRefresh::fail = false;
    folder("S", "0", "soft", 3);
    folder("T", "S", "tools", 3);
    folder("P", "0", "pics", 2);
    folder("A", "0", "news", 1);
  }

  // A download `key` in folder `tid`.
  void download(const std::string& key, const std::string& tid, const std::string& title,
                const std::string& keyWords = "") {
    f.exec("INSERT INTO QW_DownLoad (DownID, Tid, Title, AddDate, Verific, DownContent, Fname, DownInput, KeyWords, "
           "DownSize) VALUES (?, ?, ?, '2024-02-01 10:00:00', 1, 'text', ?, 'admin', ?, '12.5MB')",
           {Variant(key), Variant(tid), Variant(title), Variant(key + ".html"), Variant(keyWords)});
  }
};

constexpr const char* kRefused = "你没有此项操作的权限";

// `base` with the fields of `extra` replaced or added.
inline Fields with(Fields base, const Fields& extra) {
  for (auto& [k, v] : extra) {
    bool replaced = false;
    for (auto& [ok, ov] : base)
      if (ok == k) ov = v, replaced = true;
    if (!replaced) base.emplace_back(k, v);
  }
  return base;
}

}  // namespace qw::download::test
