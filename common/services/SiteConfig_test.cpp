/*
 * Checks the members of Common that SiteConfig implements, calling most of them by name through
 * c.call as a late-bound caller would. Tests usually write rows straight into the fixture's
 * database and then call the member, so the value travels from the table through SiteConfig into a
 * Variant. Configuration reads go through the process cache, and they see each write at once
 * because an update of QW_Config bumps its change stamp. Many tests are tables of cases pairing an
 * input with its expected result, covering the fallbacks for empty, non-numeric and unknown
 * channels as well as the plain ones.
 */
#include "common/services/SiteConfig.h"

#include <gtest/gtest.h>

#include "host/core/DateFunctions.h"
#include "host/crypto/SecretBox.h"
#include "host/db/Connection.h"
#include "tests/support/SiteFixture.h"

using qw::Variant;
using qw::VType;
using qw::common::Common;
using qw::test::SiteFixture;

namespace {

// The order of the fields matters: page is made from f, and c refers to the Common belonging to
// page, so both must outlive c.
struct SiteConfigTest : ::testing::Test {
  SiteFixture f;
  qw::test::SitePage page = f.page();
  Common& c = f.common(page);

  // A column name cannot be a bound parameter, so the field is joined into the SQL and must be a
  // literal from the test; the value is bound.
  void config(const std::string& field, const Variant& v) {
    f.exec("UPDATE QW_Config SET " + field + " = ?", {v});
  }
  void channel(int id, const std::string& field, const Variant& v) {
    f.exec("UPDATE QW_Channel SET " + field + " = ? WHERE ChannelID = ?", {v, Variant(id)});
  }
};

TEST_F(SiteConfigTest, ConnOpensTheSiteDatabaseAndStaysQuietWhenItCannot) {
  Variant conn = c.call("Conn");
  EXPECT_EQ(qw::get(conn, "State").lng(), 1);
  EXPECT_EQ(qw::call(conn, "Execute", "SELECT COUNT(*) FROM QW_Channel").obj()->get("Fields", 0).lng(), 4);

  // Without ConnStr the member still returns an object, with State 0, and the error comes only
  // when a statement is run on it.
  f.application().values().remove("ConnStr");
  Variant closed;
  ASSERT_NO_THROW(closed = c.call("conn"));
  EXPECT_EQ(qw::get(closed, "State").lng(), 0);
  EXPECT_THROW(qw::call(closed, "Execute", "SELECT 1"), qw::Error);
}

TEST_F(SiteConfigTest, ConnItemReportsAFailureToOpen) {
  EXPECT_EQ(qw::get(c.call("ConnItem"), "State").lng(), 1);
  // Unlike Conn, ConnItem calls Open itself, so the failure reaches the caller from the member
  // call.
  f.application().values().remove("CollcetConnStr");
  EXPECT_THROW(c.call("ConnItem"), qw::Error);
  // The closing members take nothing and change nothing.
  EXPECT_TRUE(c.call("CloseConn").isEmpty());
  EXPECT_TRUE(c.call("CloseConnItem").isEmpty());
}

TEST_F(SiteConfigTest, GetConfigReadsOneFieldAsStored) {
  EXPECT_EQ(c.call("GetConfig", "WebName").str(), "我的网站");
  EXPECT_EQ(c.call("GetConfig", "webname").str(), "我的网站");
  Variant size = c.call("GetConfig", "DefaultUpFilesSize");
  EXPECT_TRUE(size.isNumeric());
  EXPECT_EQ(size.lng(), 1024);
  // A stored Null replaces configField's initial "", so callers can tell a Null column from a
  // missing one, which gives "".
  config("WebLogo", Variant::Null);
  EXPECT_TRUE(c.call("GetConfig", "WebLogo").isNull());
  // Nothing is cached: a saved change shows at the next call.
  config("WebName", "新站");
  EXPECT_EQ(c.config("WebName").str(), "新站");
}

TEST_F(SiteConfigTest, GetConfigOpensTheSealedMailPassword) {
  using qw::crypto::SecretBox;
  std::string altered = SecretBox::seal("x");
  // Swapping between A and B guarantees a real change whatever the character was. The expected ""
  // also shows that the altered text still counts as sealed, since otherwise openedField would
  // return it as stored.
  altered[12] = altered[12] == 'A' ? 'B' : 'A';
  struct Case {
    const char* name;
    Variant stored;
    const char* read;
  } cases[] = {
      {"sealed with the site's key", Variant(SecretBox::seal("邮箱密码-1")), "邮箱密码-1"},
      {"an old row's clear text", Variant("old-plain"), "old-plain"},
      {"empty", Variant(""), ""},
      {"sealed with another key", Variant(SecretBox::seal("x", std::string(32, '\x01'))), ""},
      {"altered", Variant(altered), ""},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    config("MailUserPass", k.stored);
    EXPECT_EQ(c.call("GetConfig", "MailUserPass").str(), k.read);
    // The sealed-field check must ignore case just as the column lookup does; otherwise this
    // spelling would find the column and return the sealed text.
    EXPECT_EQ(c.call("GetConfig", "mailuserpass").str(), k.read);
    EXPECT_EQ(c.config("MailUserPass").str(), k.read);
  }
  // Other fields are never opened, even when they look sealed.
  std::string lookalike = SecretBox::seal("name");
  // Opening is decided by the field's name, not by how its value looks.
  config("MailUserName", Variant(lookalike));
  EXPECT_EQ(c.call("GetConfig", "MailUserName").str(), lookalike);
}

TEST_F(SiteConfigTest, GetConfigGivesEmptyTextForWhatCannotBeRead) {
  for (const char* field : {"NoSuchField", "", "WebName; DROP TABLE QW_Config", "*"}) {
    Variant v = c.call("GetConfig", field);
    EXPECT_EQ(v.type(), VType::String) << field;
    EXPECT_EQ(v.str(), "") << field;
  }
  // The name with DROP TABLE in it was only compared with column names, so the table and its
  // single row are still there.
  EXPECT_EQ(f.scalar("SELECT COUNT(*) FROM QW_Config").lng(), 1);
  f.exec("DELETE FROM QW_Config");
  EXPECT_EQ(c.call("GetConfig", "WebName").str(), "");
  // The connection is opened before the cached row is asked for, so this fails inside ignoreErrors
  // and the initial "" stands.
  f.application().values().set("ConnStr", Variant("Provider=SQLite;Data Source=/nonexistent/x/site.db"));
  EXPECT_EQ(c.call("GetConfig", "WebName").str(), "");
}

TEST_F(SiteConfigTest, DomainsJoinTheSiteAddressAndFolders) {
  config("WebUrl", "http://example.com ");
  config("InstallDir", "/");
  // Only the two ends of the joined text are trimmed.
  EXPECT_EQ(c.call("GetDomain").str(), "http://example.com /");
  config("WebUrl", "  http://example.com");
  config("InstallDir", "/cms/ ");
  EXPECT_EQ(c.call("GetDomain").str(), "http://example.com/cms/");

  config("ArticleDir", " \\news\\2006\\ ");
  config("PicDir", "/pics/");
  struct Case { Variant channel; const char* want; } cases[] = {
      {Variant(1), "http://example.com/cms/news/2006/"},
      {Variant("1"), "http://example.com/cms/news/2006/"},
      {Variant(2), "http://example.com/cms/pics/"},
      {Variant(3), "http://example.com/cms/DownLoad/"},
      {Variant(4), ""},
      {Variant("abc"), ""},
      {Variant(""), ""},
      {Variant(), ""},
  };
  for (auto& k : cases) EXPECT_EQ(c.call("GetChannelDomain", k.channel).str(), k.want) << k.channel.text();
}

TEST(SiteConfigAutoDomain, ComesFromTheServerVariables) {
  SiteFixture f;
  struct Case { const char* port; const char* app; const char* want; } cases[] = {
      {"80", "", "http://www.example.com"},
      {"8080", "", "http://www.example.com:8080"},
      {"80", "/cms", "http://www.example.com/cms"},
      {"8080", "/cms/", "http://www.example.com:8080/cms"},
  };
  // Each case builds its own context because the address depends on the request's server
  // variables. For port 8080 and "/cms/", ":8080" and "/cms/" are appended and then the last slash
  // is dropped; port 80 is left out.
  for (auto& k : cases) {
    qw::PageSetup s;
    s.request.serverName = "www.example.com";
    s.request.serverPort = k.port;
    s.request.appVirtualPath = k.app;
    s.session = std::make_shared<qw::Session>("S", 20);
    s.application = std::make_shared<qw::ApplicationState>();
    qw::ScriptingContext ctx(std::move(s));
    Common common;
    common.OnStartPage(ctx);
    EXPECT_EQ(common.call("GetAutoDomain").str(), k.want) << k.port << k.app;
  }
}

TEST_F(SiteConfigTest, CopyRightIsAFooterLineWithTheYear) {
  std::string text = c.call("CopyRight").str();
  EXPECT_NE(text.find("内容管理系统"), std::string::npos);
  EXPECT_NE(text.find(qw::Year(qw::Now()).str()), std::string::npos);
}

TEST_F(SiteConfigTest, ChannelNameOnlyForShownChannels) {
  channel(2, "ShowChannel", 0);
  // Only an empty channel gives "". A hidden, unknown or non-numeric one gives a single space, and
  // "1 OR 1=1" fails the numeric check before any query is run.
  struct Case { Variant channel; const char* want; } cases[] = {
      {Variant(1), "文章中心"}, {Variant("3"), "下载中心"}, {Variant(2), " "},
      {Variant(99), " "},      {Variant("abc"), " "},    {Variant("1 OR 1=1"), " "},
      {Variant(""), ""},       {Variant(), ""},
  };
  for (auto& k : cases) EXPECT_EQ(c.call("ReturnChannel", k.channel).str(), k.want) << k.channel.text();
}

TEST_F(SiteConfigTest, UploadAllowedFallsBackToTrue) {
  channel(1, "UpFilesTF", 0);
  // "1.5" is numeric but not whole, so it matches no row and falls back to true like 0, "abc" and
  // the unknown 42.
  struct Case { Variant channel; bool want; } cases[] = {
      {Variant(1), false}, {Variant(2), true},  {Variant(0), true},   {Variant(""), true},
      {Variant("abc"), true}, {Variant(42), true}, {Variant("1.5"), true}, {Variant("1"), false},
  };
  for (auto& k : cases) {
    Variant v = c.call("ReturnChannelAllowUpFilesTF", k.channel);
    EXPECT_TRUE(v.isBool());
    EXPECT_EQ(v.boolean(), k.want) << k.channel.text();
  }
}

TEST_F(SiteConfigTest, UploadFolderLosesOnlyATrailingSeparator) {
  channel(2, "UpFilesDir", "UpFiles\\Pictures\\");
  channel(3, "UpFilesDir", "Downloads");
  channel(4, "UpFilesDir", "");
  // Channel 4 has a row whose folder is empty, so it gives "" and does not fall back to the
  // configuration's folder; 0, "x" and 7 have no row and do.
  struct Case { Variant channel; const char* install; const char* want; } cases[] = {
      {Variant(1), "/", "/UpFiles/Article"},
      {Variant(1), "/cms/", "UpFiles/Article"},
      {Variant(2), "/", "/UpFiles\\Pictures"},
      {Variant(3), "/", "/Downloads"},  // no separator: nothing is cut
      {Variant(4), "/", ""},            // no folder: never the site root
      {Variant(0), "/", "/UpFiles"},    // the configuration's folder
      {Variant("x"), "/cms/", "UpFiles"},
      {Variant(7), "/", "/UpFiles"},
  };
  for (auto& k : cases) {
    config("InstallDir", k.install);
    EXPECT_EQ(c.call("ReturnChannelUpFilesDir", k.channel).str(), k.want) << k.channel.text() << k.install;
  }
}

TEST_F(SiteConfigTest, UploadSizeAndTypesPerChannel) {
  EXPECT_EQ(c.call("ReturnChannelAllowUpFilesSize", 3).lng(), 20480);
  EXPECT_EQ(c.call("ReturnChannelAllowUpFilesSize", "").lng(), 1024);

  // Flag 0 joins all five columns with "|", so an empty one leaves "||" between bmp and wmv.
  channel(2, "AllowUpFlashType", "");
  std::string dflt = "gif|jpg|jpeg|png|bmp|swf|rar|zip|txt|doc|xls|pdf";
  // A non-numeric flag counts as 0, and flags 1 to 5 pick columns 0 to 4. The row is looked up
  // before the flag is checked, so channel 9 accepts even 99.
  struct Case { Variant channel, flag; std::string want; } cases[] = {
      {Variant(2), Variant(0), "gif|jpg|jpeg|png|bmp||wmv|wma|asf|avi|mpg|mpeg|mp3|rm|rmvb|ra|ram|rar|zip"},
      {Variant(2), Variant("x"), "gif|jpg|jpeg|png|bmp||wmv|wma|asf|avi|mpg|mpeg|mp3|rm|rmvb|ra|ram|rar|zip"},
      {Variant(1), Variant(1), "gif|jpg|jpeg|png|bmp"},
      {Variant(1), Variant("3"), "wmv|wma|asf|avi|mpg|mpeg|mp3"},
      {Variant(3), Variant(5), "rar|zip|7z|gz|tgz|txt|doc|xls|pdf|exe|msi"},
      {Variant(0), Variant(3), dflt},
      {Variant(9), Variant(99), dflt},  // no row: the default whatever the flag
  };
  for (auto& k : cases)
    EXPECT_EQ(c.call("ReturnChannelAllowUpFilesType", k.channel, k.flag).str(), k.want)
        << k.channel.text() << "/" << k.flag.text();
  // Channel 1 has a row, so here the flag is checked: it must be whole and within 0 to 5.
  for (Variant bad : {Variant(6), Variant(-1), Variant(2.5)})
    EXPECT_THROW(c.call("ReturnChannelAllowUpFilesType", 1, bad), qw::Error) << bad.text();
}

// Channel lookups open the database outside ignoreErrors, so they raise where GetConfig would give
// "". The folder member fails in its row lookup, before the configuration fallback is tried.
TEST_F(SiteConfigTest, ChannelMembersReportADatabaseFailure) {
  f.application().values().set("ConnStr", Variant("Provider=SQLite;Data Source=/nonexistent/x/site.db"));
  EXPECT_THROW(c.call("ReturnChannel", 1), qw::Error);
  EXPECT_THROW(c.call("ReturnChannelUpFilesDir", 1), qw::Error);
}

TEST_F(SiteConfigTest, DelApplicationClearsTheListCaches) {
  // Both stores are filled because the member must clear the request's items and the Application
  // values of the same names.
  for (const char* name : {"FolderNameAndLinkStr", "CurrTid", "CurrPath"}) {
    page.context().items().set(name, Variant("x"));
    page.application(name, Variant("x"));
  }
  page.application("ConnStrBackup", Variant("kept"));
  c.call("DelApplication");
  for (const char* name : {"FolderNameAndLinkStr", "CurrTid", "CurrPath"}) {
    EXPECT_FALSE(page.context().items().contains(name)) << name;
    EXPECT_FALSE(page.applicationValues().values().contains(name)) << name;
  }
  EXPECT_EQ(page.applicationValues().get("ConnStrBackup").str(), "kept");
  EXPECT_NO_THROW(c.call("DelApplication"));  // nothing left to remove
}

TEST(SiteConfigG, DropsQuotesAndNothingElse) {
  SiteFixture f;
  // Both holds a different value in the query and the form, so the result shows which is read
  // first.
  auto page = f.page({.query = {{"Title", " it's \"new\" <b>; -- "}, {"Both", "q"}},
                      .form = {{"Both", "f"}, {"Body", "正文'"}}});
  Common& c = f.common(page);
  EXPECT_EQ(c.call("G", "title").str(), " its new <b>; -- ");
  EXPECT_EQ(c.call("G", "Body").str(), "正文");
  EXPECT_EQ(c.call("G", "Both").str(), "q");  // the query string first
  Variant missing = c.call("G", "Missing");
  EXPECT_EQ(missing.type(), VType::String);
  EXPECT_EQ(missing.str(), "");
}

}  // namespace
