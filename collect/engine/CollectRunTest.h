// CollectRunTest: the fixture of the collector's page tests: a fresh site
// with a folder ("101", folder "news") that receives collected articles, a
// source site, a logged-in super administrator, short network time-outs,
// and steps that run the collector's pages as a browser follows them.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "collect/Pages.h"
#include "host/db/Connection.h"
#include "host/net/ClientSettings.h"
#include "host/net/HttpClient.h"
#include "host/text/CodePage.h"
#include "host/text/Escape.h"
#include "tests/support/CollectSourceSite.h"
#include "tests/support/SiteFixture.h"

namespace qw::collect::test {

// Drives whole runs in-process: start() posts the form, follow() requests each refresh target in
// turn, and count() inspects the collector database afterwards. Members are destroyed in reverse
// order, so items_ goes before the fixture whose database it has open.
class CollectRunTest : public ::testing::Test {
 protected:
  // Runs once before the first test object, so the page table is set before a SiteFixture member
  // is built.
  static void SetUpTestSuite() { qw::test::SiteFixture::useLinked(kPageTable); }

  explicit CollectRunTest(qw::test::CollectSourceSite::Options o = {}) : site(o) {
    // The client settings and cookies are static, shared by the whole process: the old settings
    // are kept for the destructor, and cookies left by an earlier test's login are dropped.
    saved = net::ClientSettings::get();
    net::ClientSettings s = saved;
    s.connectTimeout = std::chrono::milliseconds(2000);
    s.totalTimeout = std::chrono::milliseconds(2000);
    s.maxBodyBytes = 100000;
    net::ClientSettings::set(s);
    net::HttpClient::clearCookies();
    // The target folder of items built by item(), which passes the same "101"; change both
    // together.
    f.exec("INSERT INTO QW_Class (ID, ChannelID, FolderName, Folder, TN, TJ, ArticleFsoType) "
           "VALUES ('101', 1, '新闻', 'news', '0', 1, 9)");
    f.exec("UPDATE QW_Channel SET CollectTF = 1 WHERE ChannelID = 1");
    f.session().set("Name", Variant("admin"));
    f.session().set("SuperTF", Variant("1"));
    items_.open(f.collectConnStr());
  }
  ~CollectRunTest() override { net::ClientSettings::set(saved); }

  db::Connection& items() { return items_; }
  long insertItem(std::map<std::string, Variant> columns) { return site.insertItem(items_, columns); }
  std::map<std::string, Variant> item(const std::string& name, const std::string& section = "gbk",
                                      const std::string& list = "list.htm") {
    return site.item(name, section, list, "101");
  }
  // For queries that always give a row, such as COUNT(*): the first field is read without an eof
  // test. It runs on the collector database, not the site's.
  long long count(const std::string& sql, const std::vector<Variant>& params = {}) {
    return items_.query(sql, params)->field(0).int64();
  }

  // A page of the collector's folder, as the browser asks for it.
  qw::test::PageResult get(const std::string& page, const std::string& query = "") {
    const qw::test::PageRequest r = qw::test::CollectSourceSite::runRequest(query.empty() ? page : page + "?" + query);
    return f.harness().run(progIdOf(page), r);
  }
  // Posts the collection centre's form.
  qw::test::PageResult start(const std::string& ids, const std::string& mode, bool test = false, bool preview = false) {
    qw::test::PageRequest r;
    r.method = "POST";
    r.path = "/admin/Collect/Collect_ItemCollection.asp";
    r.form = {{"Action", "Start"}, {"ItemIDS", ids}, {"CollecType", mode}};
    // The two switches are left out of the form when off, as a browser does with unticked boxes.
    if (test) r.form.emplace_back("CollecTest", "yes");
    if (preview) r.form.emplace_back("Content_View", "yes");
    return f.harness().run("QW_Collect.Collect_ItemCollection", r);
  }
  static std::string refreshOf(const qw::test::PageResult& r) { return qw::test::CollectSourceSite::refreshTarget(r.text); }
  // Follows the refreshes from `first` until a page writes none; the pages seen.
  std::vector<qw::test::PageResult> follow(std::string address, int limit = 200) {
    std::vector<qw::test::PageResult> seen;
    // `limit` caps the pages followed, so a run that refreshes forever still ends, after 200 pages
    // by default. An empty first address gives an empty list.
    while (!address.empty() && limit-- > 0) {
      // "a.asp?x=1" is split into page "a.asp" and query "x=1", because get() derives the ProgID
      // from the page name alone.
      const size_t q = address.find('?');
      seen.push_back(get(address.substr(0, q), q == std::string::npos ? "" : address.substr(q + 1)));
      address = refreshOf(seen.back());
    }
    return seen;
  }
  // The answer to the form post is not among the pages returned; if it carries no refresh, the
  // result is empty.
  std::vector<qw::test::PageResult> run(const std::string& ids, const std::string& mode, bool test = false,
                                        bool preview = false) {
    return follow(refreshOf(start(ids, mode, test, preview)));
  }

  // Takes the text before the first dot, so `page` must be a bare file name. One page differs from
  // its class: "Collect_ItemCollecFast.asp" maps to "QW_Collect.Collect_ItemCollectFast".
  static std::string progIdOf(const std::string& page) {
    const std::string name = page.substr(0, page.find('.'));
    return "QW_Collect." + (name == "Collect_ItemCollecFast" ? std::string("Collect_ItemCollectFast") : name);
  }

  net::ClientSettings saved;
  qw::test::SiteFixture f;
  qw::test::CollectSourceSite site;

 private:
  db::Connection items_;
};

}  // namespace qw::collect::test
