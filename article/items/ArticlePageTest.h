// ArticlePageTest: the fixture of the article pages' tests: a fresh site
// with the module's classes linked in, a super administrator logged in, a
// small tree of article folders (A with its sub-folder A1, and B) and one
// picture folder P, helpers to add articles and run pages, and a stand-in
// page generator under "QW_Common.Refresh" (FakeRefresh) that records each
// RefreshArticleContent call and writes the article's first page where the
// generator writes it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "article/Pages.h"
#include "cms/ItemPages.h"
#include "host/db/Recordset.h"
#include "host/page/PageComponent.h"
#include "host/page/Services.h"
#include "tests/support/ChannelPageTest.h"
#include "tests/support/SiteFixture.h"

namespace qw::article::test {

using qw::test::Fields;
using qw::test::PageRequest;
using qw::test::PageResult;

// The stand-in generator: RefreshArticleContent(RefreshRS) writes
// "page of <NewsID>" to the row's first page, or raises when told to fail.
class FakeRefresh : public qw::PageComponent {
 public:
  static inline std::vector<std::string> calls;  // the NewsID of each call
  static inline bool fail = false;
  std::string_view className() const override { return "Refresh"; }
  const MemberTable& members() const override {
    using M = Members<FakeRefresh>;
    static const MemberTable t(protocolMembers(), {M::method("RefreshArticleContent", &FakeRefresh::Build, 1)});
    return t;
  }

 private:
  Variant Build(Args a) {
    auto rs = std::dynamic_pointer_cast<db::Recordset>(a[0].obj());
    if (!rs) raise(err::TypeMismatch, "not a recordset", "FakeRefresh");
    calls.push_back(rs->field("NewsID").text());
    if (fail) raise(5, "the template is missing", "FakeRefresh");
    auto folder = db().query("SELECT Folder FROM QW_Class WHERE ID = ?", {rs->field("Tid")});
    const std::string dir = cms::channelDirectory(services().config("InstallDir"), services().config("ArticleDir")) +
                            folder->field(0).text();
    const std::string file = cms::itemPageFiles(dir, rs->field("Fname").text(), "").front();
    services().createListFolder(file.substr(0, file.rfind('/') + 1));
    services().writeFile(file, "page of " + rs->field("NewsID").text());
    return {};
  }
};

class ArticlePageTest : public qw::test::ChannelPageTest {
 protected:
  ArticlePageTest() : ChannelPageTest("QW_Article", "Article", "ArticlePower") {}
  static void SetUpTestSuite() {
    qw::test::SiteFixture::useLinked(kPageTable);
    qw::test::SiteFixture::useLinked<FakeRefresh>("QW_Common.Refresh");
  }

  void SetUp() override {
    asSuper();
    FakeRefresh::calls.clear();
    FakeRefresh::fail = false;
    folder("A", "0", "A", 1);
    folder("A1", "A", "A1", 1);
    folder("B", "0", "B", 1);
    folder("P", "0", "P", 2);
  }

  // An article `key` in folder `tid`.
  void article(const std::string& key, const std::string& tid, const std::string& title,
               const std::string& date = "2024-02-01 10:00:00", int verific = 1, const std::string& content = "text") {
    f.exec("INSERT INTO QW_Article (NewsID, Tid, Title, AddDate, Verific, ArticleContent, Fname, ArticleInput) "
           "VALUES (?, ?, ?, ?, ?, ?, ?, 'admin')",
           {Variant(key), Variant(tid), Variant(title), Variant(date), Variant(verific), Variant(content),
            Variant(key + ".html")});
  }
};

constexpr const char* kRefused = "你没有此项操作的权限";

}  // namespace qw::article::test
