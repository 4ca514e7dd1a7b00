// Test support for the page generator: a site fixture with the module's
// classes linked in, and a stand-in label-function component that records
// the labels it is asked for.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/Pages.h"
#include "common/generator/Refresh.h"
#include "common/generator/StoredLabels.h"
#include "common/labelfunctions/RefreshFunction.h"
#include "host/core/StringFunctions.h"
#include "host/fs/FileIO.h"
#include "host/text/CodePage.h"
#include "tests/support/SiteFixture.h"

namespace qw::common::test {

// Answers GetLinkList (8 values) with "[GetLinkList:v1|...|v8]", GetLocation
// (6 values) by raising an error, and GetArticleList (20 values) with
// "<li>list</li>", GetStripArticle (11 values) with a label text; counts its calls in the request's item "StubCalls".
// Every other member is the real label functions' (folder addresses, origins).
class LabelStub : public RefreshFunction {
 public:
  const MemberTable& members() const override {
    using M = Members<LabelStub>;
    static const MemberTable t(RefreshFunction::members(), {
                                                      M::method("GetLinkList", &LabelStub::Echo, 8),
                                                      M::method("GetLocation", &LabelStub::Fail, 6),
                                                      M::method("GetArticleList", &LabelStub::List, 20),
                                                      M::method("GetStripArticle", &LabelStub::Label, 11),
                                                      M::method("GetLastArticleList", &LabelStub::Paged, 15),
                                                      M::method("GetCorrelativeArticle", &LabelStub::Related, 12),
                                                  });
    return t;
  }
  Variant Echo(Args a) {
    count();
    std::string out = "[GetLinkList:";
    for (size_t i = 0; i < a.size(); ++i) out += (i ? "|" : "") + a[i].text();
    a[0] = Variant("changed");  // a member may change its copies
    return Variant(out + "]");
  }
  Variant Fail(Args) {
    count();
    raise(err::General, "the renderer failed", "LabelStub");
  }
  Variant List(Args) {
    count();
    return Variant("<li>list</li>");
  }
  // A paged list of as many pages as its first value says.
  Variant Paged(Args a) {
    count();
    std::string pages;
    for (long i = 1; i <= a[0].lng(); ++i) pages += "<table><tr><td>item " + std::to_string(i) + "<tr><td>[NextPage]";
    context().items().set("PageArticleList", Variant(pages));
    return Variant("");
  }
  // The article being built, as the related list sees it.
  Variant Related(Args) {
    count();
    return Variant("related to " + context().items().get("RefreshArticleID").text());
  }
  Variant Label(Args) {
    count();
    return Variant("{$GetLinkList(9,9,9,9,9,9,9,9)}");
  }

 private:
  void count() {
    auto& items = context().items();
    items.set("StubCalls", Variant(items.get("StubCalls").lng() + 1));
  }
};

class GeneratorTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { qw::test::SiteFixture::useLinked(kPageTable); }
  void TearDown() override { qw::test::SiteFixture::useLinked<RefreshFunction>("QW_Common.RefreshFunction"); }

  // Label functions answer from LabelStub for the rest of the test.
  static void useLabelStub() { qw::test::SiteFixture::useLinked<LabelStub>("QW_Common.RefreshFunction"); }

  Refresh& refresh(qw::test::SitePage& page) {
    auto r = std::dynamic_pointer_cast<Refresh>(page.create("QW_Common.Refresh"));
    if (!r) raise(err::TypeMismatch, "QW_Common.Refresh is not the linked class", "GeneratorTest");
    return *r;
  }

  // A folder of the article channel with its content template.
  void addFolder(const std::string& id, const std::string& folder, long templateId, const std::string& tn = "0") {
    f.exec("INSERT INTO QW_Class (ID, ChannelID, FolderName, Folder, TN, TS, FolderTemplateID, ArticleTemplateID, "
           "FolderFsoIndex) VALUES (?, 1, ?, ?, ?, ?, ?, ?, 'index.html')",
           {Variant(id), Variant("栏目" + id), Variant(folder), Variant(tn), Variant(id + ","), Variant(templateId),
            Variant(templateId)});
  }
  // A template with its text stored only (no file).
  void addTemplate(long id, int type, const std::string& content, const std::string& file = "") {
    f.exec("INSERT INTO QW_Template (TemplateID, TemplateName, TemplateType, ChannelID, IsDefault, TemplateFileName, "
           "TemplateContent) VALUES (?, ?, ?, 1, 0, ?, ?)",
           {Variant(id), Variant("t" + std::to_string(id)), Variant(type), Variant(file), Variant(content)});
  }
  // An approved article; returns its row number.
  long addArticle(const std::string& newsId, const std::string& tid, long templateId, const std::string& fname,
                  const Variant& body, const std::string& title = "标题", const std::string& addDate = "2024-01-02 03:04:05") {
    f.exec("INSERT INTO QW_Article (NewsID, Tid, Title, ArticleContent, Verific, TemplateID, Fname, AddDate, Author, "
           "ArticleInput) VALUES (?, ?, ?, ?, 1, ?, ?, ?, '', 'admin')",
           {Variant(newsId), Variant(tid), Variant(title), body, Variant(templateId), Variant(fname), Variant(addDate)});
    return f.scalar("SELECT ID FROM QW_Article WHERE NewsID = ?", {Variant(newsId)}).lng();
  }
  // The article's row, open, for a builder.
  Variant articleRow(qw::test::SitePage& page, const std::string& newsId) {
    Variant rs(page.create("ADODB.Recordset"));
    Variant conn(page.create("ADODB.Connection"));
    qw::call(conn, "Open", f.connStr());
    qw::call(rs, "Open", "SELECT * FROM QW_Article WHERE NewsID = '" + newsId + "'", conn, 1, 1);
    return rs;  // the test's own key, never a request value
  }
  // A generated file's text, or "(none)".
  std::string site(const std::string& sitePath) {
    std::string bytes;
    if (!qw::fs::readFile((f.siteRoot() / sitePath.substr(1)).string(), bytes)) return "(none)";
    return qw::text::fromCp936(bytes);
  }

  qw::test::SiteFixture f;
};

// The same tests on SQLite and, when QWCMS_TEST_PG names a server, on
// PostgreSQL (QW_GENERATOR_ENGINES instantiates a suite for both). A suite's
// own SetUp calls this one first and returns when the test is skipped.
class GeneratorEngineTest : public GeneratorTest, public ::testing::WithParamInterface<std::string> {
 protected:
  void SetUp() override {
    if (GetParam() == "postgresql" && !f.usePostgres()) GTEST_SKIP() << "QWCMS_TEST_PG is not set";
  }
};

#define QW_GENERATOR_ENGINES(Fixture)                                                            \
  INSTANTIATE_TEST_SUITE_P(Engines, Fixture, ::testing::Values("sqlite", "postgresql"), \
                           [](const auto& info) { return info.param; })

}  // namespace qw::common::test
