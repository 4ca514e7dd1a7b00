// PicturePageTest: the fixture of the picture pages' tests: a fresh site
// with the module's classes linked in, a super administrator logged in, a
// small tree of picture folders (S with its sub-folder S1, and T) and one
// article folder A, helpers to add groups and run pages, and a stand-in
// page generator under "QW_Common.Refresh" (PictureRefresh) that records
// each RefreshPictureContent call and writes the group's first page where
// the generator writes it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cms/ItemPages.h"
#include "host/db/Recordset.h"
#include "host/page/PageComponent.h"
#include "host/page/Services.h"
#include "picture/Pages.h"
#include "tests/support/ChannelPageTest.h"
#include "tests/support/SiteFixture.h"

namespace qw::picture::test {

using qw::test::Fields;
using qw::test::PageRequest;
using qw::test::PageResult;

class PictureRefresh : public qw::PageComponent {
 public:
  static inline std::vector<std::string> calls;  // the PicID of each call
  static inline bool fail = false;
  std::string_view className() const override { return "Refresh"; }
  const MemberTable& members() const override {
    using M = Members<PictureRefresh>;
    static const MemberTable t(protocolMembers(), {M::method("RefreshPictureContent", &PictureRefresh::Build, 1)});
    return t;
  }

 private:
  Variant Build(Args a) {
    auto rs = std::dynamic_pointer_cast<db::Recordset>(a[0].obj());
    if (!rs) raise(err::TypeMismatch, "not a recordset", "PictureRefresh");
    calls.push_back(rs->field("PicID").text());
    if (fail) raise(5, "the template is missing", "PictureRefresh");
    auto folder = db().query("SELECT Folder FROM QW_Class WHERE ID = ?", {rs->field("Tid")});
    const std::string dir = cms::channelDirectory(services().config("InstallDir"), services().config("PicDir")) +
                            folder->field(0).text();
    const std::string file = cms::itemPageFiles(dir, rs->field("Fname").text(), "").front();
    services().createListFolder(file.substr(0, file.rfind('/') + 1));
    services().writeFile(file, "page of " + rs->field("PicID").text());
    return {};
  }
};

class PicturePageTest : public qw::test::ChannelPageTest {
 protected:
  PicturePageTest() : ChannelPageTest("QW_Picture", "Picture", "PicturePower") {}
  static void SetUpTestSuite() {
    qw::test::SiteFixture::useLinked(kPageTable);
    qw::test::SiteFixture::useLinked<PictureRefresh>("QW_Common.Refresh");
  }

  void SetUp() override {
    asSuper();
    PictureRefresh::calls.clear();
    PictureRefresh::fail = false;
    folder("S", "0", "S", 2);
    folder("S1", "S", "S1", 2);
    folder("T", "0", "T", 2);
    folder("A", "0", "A", 1);
  }

  // A picture group `key` in folder `tid`.
  void group(const std::string& key, const std::string& tid, const std::string& title,
             const std::string& picUrls = "a|/p/a.jpg", const std::string& date = "2024-02-01 10:00:00",
             int verific = 1) {
    f.exec("INSERT INTO QW_Photo (PicID, Tid, Title, AddDate, Verific, PicUrls, PhotoUrl, Fname, PictureInput) "
           "VALUES (?, ?, ?, ?, ?, ?, '/p/t.jpg', ?, 'admin')",
           {Variant(key), Variant(tid), Variant(title), Variant(date), Variant(verific), Variant(picUrls),
            Variant(key + ".html")});
  }
};

// The picture channel's directory (InstallDir "/", PicDir "Picture/").
constexpr const char* kChannelDir = "/Picture/";
constexpr const char* kRefused = "你没有此项操作的权限";

}  // namespace qw::picture::test
