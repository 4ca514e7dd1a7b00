/*
 * Runs the service object's remote-image, mail, inner-link and component-probe members against a
 * temporary site, with a loopback web server and a mail sink as the peers. Most calls go through
 * `c.call`, the late-bound path a page uses, and arguments held in Variants are read again
 * afterwards because some members write their result back into them. The fixtures build site, page
 * and service object in that order. Outcomes are checked where they land: in the rewritten text,
 * in the files on disk and in what the peers recorded.
 */
#include "common/services/RemoteContent.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "host/com/Registry.h"
#include "host/core/DateFunctions.h"
#include "host/core/Error.h"
#include "host/net/ClientSettings.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/SiteFixture.h"
#include "tests/support/SmtpSink.h"

namespace stdfs = std::filesystem;
using qw::Variant;
using qw::common::Common;
using qw::common::RemoteContent;
using qw::test::LoopbackHttpServer;
using qw::test::SiteFixture;

namespace {

using Resp = LoopbackHttpServer::Resp;

// Joins the date parts the same way as `copyName`, without padding, so the prefix length varies
// with the date: 7 March 2024 gives "202437", six characters.
std::string today() {
  Variant now = qw::Now();
  return qw::Year(now).text() + qw::Month(now).text() + qw::Day(now).text();
}

// Binary mode keeps the bytes as stored, which the comparison with image data needs. A file that
// cannot be opened yields an empty string.
std::string slurp(const stdfs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// With the error code overload a folder that does not exist gives an empty list instead of an
// exception, so the size checks report the failure.
std::vector<stdfs::path> filesIn(const stdfs::path& dir) {
  std::vector<stdfs::path> out;
  std::error_code ec;
  for (const auto& e : stdfs::directory_iterator(dir, ec)) out.push_back(e.path());
  return out;
}

// The members depend on their order: the page comes from the site and `c` is a reference obtained
// through the page. `saved` is filled during construction, before SetUp changes the client limits.
struct RemoteImagesTest : ::testing::Test {
  SiteFixture f;
  qw::test::SitePage page = f.page();
  Common& c = f.common(page);
  LoopbackHttpServer srv;
  qw::net::ClientSettings saved = qw::net::ClientSettings::get();
  // The explicit length of 22 keeps the zero byte and what follows it; built from the literal
  // alone, the string would stop at the zero. A copy cut short there would fail the comparison.
  const std::string jpeg = std::string("\xFF\xD8\xFF\xE0 fake jpeg \0 bytes", 22);

  void SetUp() override {
    // Short limits so that a peer that never answers gives up quickly.
    qw::net::ClientSettings s = saved;
    s.connectTimeout = std::chrono::milliseconds(500);
    s.totalTimeout = std::chrono::milliseconds(500);
    qw::net::ClientSettings::set(s);
    f.exec("UPDATE QW_Config SET WebUrl = ?, InstallDir = ?", {Variant("http://example.com"), Variant("/")});
    // The upper-case extension matches the lower-case list in the pattern only when case is
    // ignored, and it has to survive unchanged into the copy's name.
    srv.on("/img/a.JPG", Resp{200, {{"Content-Type", "image/jpeg"}}, jpeg});
    srv.on("/img/b.png", Resp{200, {{"Content-Type", "image/png"}}, "png"});
    // A 200 answer without a body passes the status test and is turned down for its emptiness
    // alone.
    srv.on("/img/empty.gif", Resp{200, {}, ""});
    // This answer has a body, so the status is the one thing that can keep it from being saved as
    // an image.
    srv.on("/img/error.gif", Resp{500, {}, "<html>server error</html>"});
    Resp hang;
    hang.neverAnswer = true;
    srv.on("/img/hang.jpg", hang);
  }
  // The limits are shared by the whole process; left at half a second they would also apply to
  // tests that run later.
  void TearDown() override { qw::net::ClientSettings::set(saved); }

  // The address of the local copy that replaced `remote` in `content`.
  std::string copyOf(const std::string& content, const std::string& prefix) {
    std::smatch m;
    // `prefix` is inserted as pattern text, so callers escape its dots. The result is the whole
    // address, prefix included, or an empty string when nothing matches.
    std::regex re(prefix + R"(([0-9]+)(\.[A-Za-z]+))");
    if (!std::regex_search(content, m, re)) return "";
    return m[0];
  }
};

TEST_F(RemoteImagesTest, CopiesEachImageOnceAndRewritesOnlyWhatWasCopied) {
  stdfs::create_directories(f.siteRoot() / "pic");
  const std::string a = srv.url("/img/a.JPG");
  // No answer is registered for this path, unlike the other addresses used here.
  const std::string missing = srv.url("/img/missing.jpg");
  const std::string error = srv.url("/img/error.gif");
  const std::string empty = srv.url("/img/empty.gif");
  const std::string hang = srv.url("/img/hang.jpg");
  Variant content("<p><img src=\"" + a + "\"> <img src=\"" + missing + "\"> <img src=\"" + error + "\"> " +
                  "<img src=\"" + empty + "\"> <img src=\"" + hang + "\"> <img src=\"" + a + "\"></p>");
  // Given without its leading slash on purpose: the member adds one and writes the folder back
  // into the argument, which is checked below.
  Variant dir("pic/");
  // The date is taken on both sides of the call, because a run across midnight may name the copy
  // after either day.
  std::string before = today();
  Variant got = c.call("ReplaceBeyondUrl", content, dir);
  std::string after = today();

  EXPECT_EQ(dir.text(), "/pic/");
  EXPECT_EQ(got.text(), content.text());
  std::string text = content.text();
  std::string copy = copyOf(text, "http://example\\.com/pic/");
  ASSERT_FALSE(copy.empty()) << text;
  std::string name = copy.substr(std::string("http://example.com/pic/").size());
  EXPECT_TRUE(name.rfind(before, 0) == 0 || name.rfind(after, 0) == 0) << name;
  // Date digits, ten random digits and the four characters of ".JPG".
  EXPECT_EQ(name.size(), before.size() + 10 + 4) << name;
  EXPECT_EQ(name.substr(name.size() - 4), ".JPG");

  // Both occurrences point to the one copy; the failures keep their address.
  EXPECT_EQ(text.find(a), std::string::npos);
  // The first and last positions differ only if the copy's address occurs at least twice.
  EXPECT_NE(text.find(copy), text.rfind(copy));
  for (const std::string& kept : {missing, error, empty, hang}) EXPECT_NE(text.find(kept), std::string::npos) << kept;
  EXPECT_EQ(srv.hits("/img/a.JPG"), 1u);

  auto files = filesIn(f.siteRoot() / "pic");
  // A single file also shows that none of the four failed fetches left anything on disk.
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0].filename().string(), name);
  EXPECT_EQ(slurp(files[0]), jpeg);
}

TEST_F(RemoteImagesTest, InstallFolderAppearsOnceAndQueriesStayBehind) {
  // The local path is built as "/sub" + "/pic/" + name, while the public address is the site's
  // domain + "/pic/" + name. The domain therefore has to carry "/sub" already, and adding the
  // folder again would double it.
  f.exec("UPDATE QW_Config SET InstallDir = ?", {Variant("/sub/")});
  stdfs::create_directories(f.siteRoot() / "sub/pic");
  const std::string b = srv.url("/img/b.png");
  // The match ends at the image extension, so "?v=2" is neither fetched nor replaced and stays
  // behind the new address.
  Variant content("<img src=\"" + b + "?v=2\">");
  Variant dir("/pic/");
  c.call("ReplaceBeyondUrl", content, dir);
  std::string copy = copyOf(content.text(), "http://example\\.com/sub/pic/");
  ASSERT_FALSE(copy.empty()) << content.text();
  EXPECT_EQ(content.text(), "<img src=\"" + copy + "?v=2\">");
  auto files = filesIn(f.siteRoot() / "sub/pic");
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(slurp(files[0]), "png");
}

TEST_F(RemoteImagesTest, AddressesThePatternDoesNotTakeAreLeftAlone) {
  stdfs::create_directories(f.siteRoot() / "pic");
  // Each address misses one part of the pattern: the first has no scheme, the second ends in
  // "jpeg" where "jpg" is listed, and the third has a host name without a dot.
  const std::string untouched = "<img src=\"/images/a.gif\"> <img src=\"" + srv.url("/img/a.jpeg") +
                                "\"> <img src=\"http://localhost/x/a.gif\">";
  Variant content(untouched);
  Variant dir("/pic/");
  c.call("ReplaceBeyondUrl", content, dir);
  EXPECT_EQ(content.text(), untouched);
  // The server saw no request, so the second address was never tried, rather than tried and
  // failed.
  EXPECT_TRUE(srv.requests().empty());
}

TEST_F(RemoteImagesTest, CopiesAreWrittenOnlyInsideTheSite) {
  const std::string a = srv.url("/img/a.JPG");
  Variant content("<img src=\"" + a + "\">");
  // The path leads above the site root, so the save fails and the remote address has to stay in
  // the text.
  Variant dir("/../../");
  c.call("ReplaceBeyondUrl", content, dir);
  EXPECT_NE(content.text().find(a), std::string::npos);
  EXPECT_TRUE(filesIn(f.root()).size() == 2u);  // site/ and data/ only

  // The member returns nothing whether or not it saved, so the disk is the place to look.
  c.call("SaveBeyondFile", "/../stolen.jpg", a);
  EXPECT_FALSE(stdfs::exists(f.root() / "stolen.jpg"));
  // The same image with a path inside the site is written, which shows that the path, not the
  // fetch, stopped the call before.
  c.call("SaveBeyondFile", "/saved.jpg", a);
  EXPECT_EQ(slurp(f.siteRoot() / "saved.jpg"), jpeg);
}

// `send` fixes the message and varies only server and credentials. The arguments after the
// password are subject, recipient, sender name, body and sender address.
struct MailTest : ::testing::Test {
  SiteFixture f;
  qw::test::SitePage page = f.page();
  Common& c = f.common(page);
  qw::test::SmtpSink sink;

  std::string send(const std::string& server, const std::string& user, const std::string& pass) {
    return c.call("SendMail", server, user, pass, "Hello", "reader@example.com", "Webmaster",
                  "<p>正文</p>", "webmaster@example.com")
        .text();
  }
};

TEST_F(MailTest, SendsAnHtmlMailAndLogsInOnlyWithBothCredentials) {
  sink.expectPassword("pw");
  // With one credential missing the login is skipped altogether, so this mail arrives without
  // authentication although the sink has a password set.
  EXPECT_EQ(send(sink.address(), "user", ""), "OK");
  EXPECT_EQ(send(sink.address(), "user", "pw"), "OK");
  auto msgs = sink.messages();
  ASSERT_EQ(msgs.size(), 2u);
  EXPECT_EQ(msgs[0].authMechanism, "");
  EXPECT_EQ(msgs[0].from, "webmaster@example.com");
  EXPECT_EQ(msgs[0].recipients, std::vector<std::string>{"reader@example.com"});
  EXPECT_NE(msgs[0].header("Content-Type").find("text/html"), std::string::npos);
  EXPECT_EQ(msgs[0].header("Subject"), "Hello");
  EXPECT_EQ(msgs[1].authUser, "user");
  EXPECT_TRUE(msgs[1].passwordMatched);
}

TEST_F(MailTest, ARefusedOrUndeliveredMailIsNotOk) {
  // The refusal comes from the server during the exchange; the member has to turn it into a
  // non-empty text other than "OK".
  sink.rejectRecipient();
  std::string refused = send(sink.address(), "", "");
  EXPECT_NE(refused, "OK");
  EXPECT_FALSE(refused.empty());
  EXPECT_TRUE(sink.messages().empty());

  qw::test::SmtpSink strict;
  strict.expectPassword("right");
  std::string denied = send(strict.address(), "user", "wrong");
  EXPECT_NE(denied, "OK");
  EXPECT_EQ(denied.find("wrong"), std::string::npos);  // the password never shows
}

// `addLink` stores rows, `run` applies them to a text and also checks that the returned text
// equals the argument written back. `target` asks the same object as the member for the link's
// target attribute, so expectations follow its wording.
struct InnerLinkTest : ::testing::Test {
  SiteFixture f;
  qw::test::SitePage page = f.page();
  Common& c = f.common(page);

  void addLink(const char* title, const char* url, const char* openType, int active = 1) {
    f.exec("INSERT INTO QW_InnerLink (Title, Url, OpenType, OpenTF) VALUES (?, ?, ?, ?)",
           {Variant(title), Variant(url), Variant(openType), Variant(active)});
  }
  std::string target(const char* openType) {
    Variant rf = page.create("QW_Common.RefreshFunction");
    return qw::call(rf, "GetOpenTypeStr", openType).text();
  }
  std::string run(const std::string& text) {
    Variant content(text);
    Variant got = c.call("ReplaceInnerLink", content);
    EXPECT_EQ(got.text(), content.text());
    return content.text();
  }
};

TEST_F(InnerLinkTest, NoActiveRowLeavesTheTextAlone) {
  addLink("news", "/n.asp", "", 0);
  EXPECT_EQ(run("the news"), "the news");
}

TEST_F(InnerLinkTest, AnUnreadableDatabaseFailsTheCall) {
  // Opening the database is not wrapped in error handling, unlike the mail and fetch code, so the
  // error reaches the caller.
  page.application("ConnStr", Variant("Provider=SQLite;Data Source=/nonexistent/folder/site.db"));
  Variant content("the news");
  EXPECT_THROW(c.call("ReplaceInnerLink", content), qw::Error);
}

// Calls the static form directly, so no site, page or database is needed.
TEST(InnerLinkText, LinksOnlyPlainText) {
  const std::string link = "<a href=\"/n.asp\">新闻</a>";
  struct Case {
    std::string in, want;
  } cases[] = {
      {"新闻，新闻", link + "，" + link},
      // Tags and attribute values, quoted ">" included, are left alone.
      {"<img alt=\"新闻\" title='x>新闻'>新闻", "<img alt=\"新闻\" title='x>新闻'>" + link},
      // So are existing links (any case), scripts, style sheets and comments.
      {"<A HREF=\"/x\">新闻 <b>新闻</b></A> 新闻", "<A HREF=\"/x\">新闻 <b>新闻</b></A> " + link},
      {"<script>var s='新闻';</script><!-- 新闻 --><style>.新闻{}</style>",
       "<script>var s='新闻';</script><!-- 新闻 --><style>.新闻{}</style>"},
      {"<a href=x>a link left open 新闻", "<a href=x>a link left open 新闻"},
      // Other elements' text is plain text; a "<" that opens no tag is text.
      {"<abbr>新闻</abbr><area>新闻", "<abbr>" + link + "</abbr><area>" + link},
      {"1 < 2 新闻", "1 < 2 " + link},
      {"", ""},
  };
  for (const Case& k : cases) EXPECT_EQ(RemoteContent::linkInText(k.in, "新闻", link), k.want) << k.in;
  // The title also occurs in its own link and in the tag's name-value pair. Inserted links are not
  // searched again, otherwise the "a" inside them would be linked once more.
  EXPECT_EQ(RemoteContent::linkInText("a <p class=a>a</p>", "a", "<a>a</a>"), "<a>a</a> <p class=a><a>a</a></p>");
  // An empty title returns the text at once; searching for it would match at the same position
  // forever.
  EXPECT_EQ(RemoteContent::linkInText("text", "", "<a>x</a>"), "text");
}

TEST_F(InnerLinkTest, RowsApplyInOrderWithExactCaseAndEscapedAddresses) {
  // The longer title is stored first. In the opposite order the shorter one would link the first
  // half of the word and the longer would no longer be found.
  addLink("新闻中心", "/center.asp", "_blank");
  addLink("新闻", "/n.asp?a=1&b=\"2\"", "");
  addLink("a", "/a.asp", "");
  // Differs from "News" in the text by one capital, so this row changes nothing.
  addLink("news", "/news.asp", "");
  // The leading blank and mixed case must not hide the script scheme; the expected address is "#".
  addLink("脚本", " JavaScript:alert(1)", "");
  const std::string center = "<a href=\"/center.asp\"" + target("_blank") + ">新闻中心</a>";
  const std::string news = "<a href=\"/n.asp?a=1&amp;b=&quot;2&quot;\"" + target("") + ">新闻</a>";
  const std::string a = "<a href=\"/a.asp\"" + target("") + ">a</a>";
  // The later rows find nothing inside the links the earlier ones made.
  EXPECT_EQ(run("新闻中心的新闻 a News"), center + "的" + news + " " + a + " News");
  EXPECT_EQ(run("脚本"), "<a href=\"#\"" + target("") + ">脚本</a>") << "a script address links nowhere";
}

TEST(ComponentProbes, AnswerFromTheRegistryWithoutCreating) {
  SiteFixture f;
  auto page = f.page();
  Common& c = f.common(page);
  // Listed in the registry under a module that cannot be loaded: creating
  // it would fail, so a True answer shows nothing was created.
  qw::com::Registry::instance().addModuleClass("Probe.Unloadable", "/nonexistent/QW_None.so");
  struct Case {
    const char* id;
    bool installed;
  } cases[] = {{"Persits.Jpeg", true},        {"persits.jpeg", true}, {"SoftArtisans.ImageGen", true},
               {"Probe.Unloadable", true},    {"No.Such.Thing", false}, {"", false}};
  // The two probes are exact opposites for each identifier, the empty one included, and
  // "persits.jpeg" shows that letter case does not matter.
  for (const Case& k : cases) {
    EXPECT_EQ(c.call("IsObjInstalled", k.id).boolean(), k.installed) << k.id;
    EXPECT_EQ(c.call("IsExpired", k.id).boolean(), !k.installed) << k.id;
  }
  for (int i = 0; i <= 3; ++i) EXPECT_EQ(c.call("ExpiredStr", i).text(), " √支持") << i;
  // Both neighbours of the valid range 0 to 3 raise before the component table is indexed.
  EXPECT_THROW(c.call("ExpiredStr", 4), qw::Error);
  EXPECT_THROW(c.call("ExpiredStr", -1), qw::Error);
}

}  // namespace
