/*
 * Runs HttpFetch, and the picture replacement built around it, against a local test server whose
 * routes give chosen statuses, types and bodies. The fixture supplies the server as site and the
 * page and disk environment as f. Tests compare returned text, then look at the server's recorded
 * requests or the files on disk, to prove what was sent or written as well as what was answered.
 */
#include "collect/engine/HttpFetch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "collect/engine/CollectRunTest.h"
#include "collect/engine/ContentPictures.h"

using qw::Variant;
using qw::collect::HttpFetch;
using qw::test::HttpResponse;
namespace fs = std::filesystem;

namespace {

class HttpFetchTest : public qw::collect::test::CollectRunTest {};

TEST_F(HttpFetchTest, APageIsFalseForShortAddressesFailuresAndErrorStatuses) {
  auto& srv = site.server();
  srv.on("/ok", HttpResponse::text("<p>好</p>", "text/html; charset=utf-8"));
  srv.on("/e500", HttpResponse{500, {}, "error page"});
  const std::string ok = srv.url("/ok");
  EXPECT_EQ(HttpFetch::getPage(Variant(ok)), "<p>好</p>");
  // One character below the limit of 18, so this pins the boundary.
  EXPECT_EQ(HttpFetch::getPage(Variant("http://127.0.0.1/")), "$False$") << "17 characters: no request";
  EXPECT_EQ(HttpFetch::getPage(Variant("$False$")), "$False$");
  EXPECT_EQ(HttpFetch::getPage(Variant(Variant::Null)), "$False$");
  EXPECT_EQ(HttpFetch::getPage(Variant(srv.url("/e500"))), "$False$");
  EXPECT_EQ(HttpFetch::getPage(Variant(srv.url("/bad/art404.htm"))), "$False$");
  EXPECT_EQ(HttpFetch::getPage(Variant("http://no-such-host.invalid/a.htm")), "$False$");
  // Shows that the good page was requested once and that no refused address reached it.
  EXPECT_EQ(srv.hits("/ok"), 1u);
}

TEST_F(HttpFetchTest, APostSendsTheByteCountAndKeepsTheBodyOfAnyStatus) {
  auto& srv = site.server();
  srv.on("/post", [](const qw::test::HttpRequest&) { return HttpResponse{500, {}, "LoginFalse here"}; });
  // The stub answers 500, yet its text has to come back, since a login check reads it.
  EXPECT_EQ(HttpFetch::postPage("http://r/", srv.url("/post"), HttpFetch::urlEncoding("a b&c=中")), "LoginFalse here");
  auto r = srv.requests("/post").at(0);
  EXPECT_EQ(r.body, "a b&c=%D6%D0");
  // "a b&c=" is 6 bytes and "%D6%D0" another 6. The length is that of the encoded data, not of the
  // characters passed in.
  EXPECT_EQ(r.header("Content-Length"), "12");
  EXPECT_EQ(r.header("Content-Type"), "application/x-www-form-urlencoded");
  EXPECT_EQ(r.header("Referer"), "http://r/");
}

TEST_F(HttpFetchTest, ADownloadWritesOnlyAPictureAndLeavesNothingElse) {
  auto& srv = site.server();
  // The header claims a GIF but the bytes are markup, so only the byte test can refuse it.
  srv.on("/svg.gif", HttpResponse::text("<svg><script>alert(1)</script></svg>", "image/gif"));
  // The reverse case: the body is a real picture, so only the 404 can refuse it.
  srv.on("/gone.gif", HttpResponse{404, {{"Content-Type", "image/gif"}}, qw::test::CollectSourceSite::picture(1)});
  auto page = f.page({.path = "/admin/Collect/x.asp"});
  struct Case {
    const char* path;
    bool written;
  };
  for (const Case c : {Case{"/pic/3.gif", true}, Case{"/svg.gif", false}, Case{"/gone.gif", false},
                       Case{"/bad/art500.htm", false}, Case{"/bad/never.htm", false}}) {
    const fs::path target = f.siteRoot() / "p.gif";
    // Removed before each case, so that a file found afterwards was written by that case and not
    // by the one before.
    fs::remove(target);
    EXPECT_EQ(HttpFetch::saveRemoteFile(page.context(), "/p.gif", srv.url(c.path)), c.written) << c.path;
    EXPECT_EQ(fs::exists(target), c.written) << c.path;
    for (auto& e : fs::directory_iterator(f.siteRoot()))
      EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << "no temporary file left";
  }
  // The first path leaves the site and fails in the mapping; the second maps, but its folder does
  // not exist, so the write fails.
  EXPECT_FALSE(HttpFetch::saveRemoteFile(page.context(), "/../outside.gif", srv.url("/pic/3.gif")));
  EXPECT_FALSE(HttpFetch::saveRemoteFile(page.context(), "/missing/p.gif", srv.url("/pic/3.gif")));
}

TEST_F(HttpFetchTest, PicturesAreCopiedOnceUnderFreeNamesOrMadeAbsolute) {
  auto page = f.page({.path = "/admin/Collect/x.asp"});
  const std::string article = site.url("/gbk/n/1.htm");
  std::string files;
  bool save = true;
  // Three tags name two pictures. The first two differ in tag case and quotes but share one
  // address, and the third is unquoted and carries a query.
  const std::string content = "<img src=\"../../pic/1.gif\"><IMG SRC='../../pic/1.gif'> <img src=../../pic/2.gif?w=2>";
  const std::string out =
      qw::collect::ContentPictures::replaceSaveRemoteFile(page.context(), files, content, "/", "news", save, article);
  ASSERT_TRUE(save);
  EXPECT_EQ(site.server().hits("/pic/1.gif"), 1u) << "a picture written twice is fetched once";
  // Saved files come back as one text joined by "|", so the first bar splits the two names.
  const size_t bar = files.find('|');
  ASSERT_NE(bar, std::string::npos) << files;
  EXPECT_NE(files.substr(0, bar), files.substr(bar + 1)) << "two pictures, two names";
  EXPECT_NE(out.find("?w=2"), std::string::npos) << "the query stays behind the new address";
  std::string none;
  // With saving off, the address is only made absolute against the article's folder, and the list
  // receives that absolute address.
  bool off = false;
  const std::string kept = qw::collect::ContentPictures::replaceSaveRemoteFile(
      page.context(), none, "<img src=a.gif>", "/", "news", off, "http://h.cn/n/1.htm");
  EXPECT_EQ(kept, "<img src=http://h.cn/n/a.gif>");
  EXPECT_EQ(none, "http://h.cn/n/a.gif");
}

}  // namespace
