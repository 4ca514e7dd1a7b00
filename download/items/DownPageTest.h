// DownPageTest: the fixture of the download pages' tests: a fresh site with
// the module's classes linked in, a super administrator logged in, download
// folders S (软件) with its sub-folder T (工具) and a picture folder P,
// helpers to add downloads and run pages, and a stand-in page generator under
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

class DownPageTest : public ::testing::Test {
 protected:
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

  void asSuper() {
    f.session().set("Name", Variant("admin"));
    f.session().set("SuperTF", Variant("1"));
    f.session().set("DownLoadPower", Variant("1"));
    f.session().set("PowerList", Variant(""));
  }
  // An administrator holding the download channel by codes `powers`
  // (`power` "0": not holding it at all).
  void asEditor(const std::string& powers, const std::string& power = "2") {
    f.session().set("Name", Variant("editor"));
    f.session().set("SuperTF", Variant("0"));
    f.session().set("DownLoadPower", Variant(power));
    f.session().set("PowerList", Variant(powers));
  }
  void loggedOut() {
    for (const char* k : {"Name", "SuperTF", "DownLoadPower", "PowerList"}) f.session().set(k, Variant());
  }

  // A folder `id` below `parent` ("0": top) whose directory is `name`.
  void folder(const std::string& id, const std::string& parent, const std::string& name, int channel) {
    std::string ts = id + ",", dir = name + "/";
    long tj = 1;
    if (parent != "0") {
      ts = f.scalar("SELECT TS FROM QW_Class WHERE ID = ?", {Variant(parent)}).text() + id + ",";
      dir = f.scalar("SELECT Folder FROM QW_Class WHERE ID = ?", {Variant(parent)}).text() + name + "/";
      tj = f.scalar("SELECT TJ FROM QW_Class WHERE ID = ?", {Variant(parent)}).lng() + 1;
    }
    f.exec("INSERT INTO QW_Class (ID, ChannelID, FolderName, Folder, TN, TS, TJ, CreateDate) VALUES (?, ?, ?, ?, ?, "
           "?, ?, '2024-01-01 00:00:00')",
           {Variant(id), Variant(channel), Variant("folder " + name), Variant(dir), Variant(parent), Variant(ts),
            Variant(tj)});
  }
  // A download `key` in folder `tid`.
  void download(const std::string& key, const std::string& tid, const std::string& title,
                const std::string& keyWords = "") {
    f.exec("INSERT INTO QW_DownLoad (DownID, Tid, Title, AddDate, Verific, DownContent, Fname, DownInput, KeyWords, "
           "DownSize) VALUES (?, ?, ?, '2024-02-01 10:00:00', 1, 'text', ?, 'admin', ?, '12.5MB')",
           {Variant(key), Variant(tid), Variant(title), Variant(key + ".html"), Variant(keyWords)});
  }
  long long count(const std::string& sql, const std::vector<Variant>& params = {}) {
    return f.scalar(sql, params).lng();
  }

  PageResult get(const std::string& page, Fields query = {}) {
    return f.harness().run("QW_DownLoad." + page,
                           PageRequest{.path = "/admin/DownLoad/" + page + ".asp", .query = std::move(query)});
  }
  PageResult post(const std::string& page, Fields form, Fields query = {}) {
    return f.harness().run("QW_DownLoad." + page, PageRequest{.method = "POST",
                                                              .path = "/admin/DownLoad/" + page + ".asp",
                                                              .query = std::move(query),
                                                              .form = std::move(form)});
  }
  std::filesystem::path disk(const std::string& sitePath) { return f.siteRoot() / sitePath.substr(1); }

  qw::test::SiteFixture f;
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
