// The console pages that change rows or files run for a POST only. On a
// real installation, with the super administrator's session, every page the
// installation's page map marks so (the word "post") gets a GET and a HEAD
// with a console page as its Referer and no Sec-Fetch-* headers, as a
// browser sends them to a site on plain http under a host name: each is
// answered with the console's entry page, and every row of the site database
// and every file of the site folder stays as it was. The same request posted
// runs the page. A second test reads the names: a page whose name says it
// deletes, approves, pastes or moves is marked.
#include <gtest/gtest.h>

#include <strings.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "host/db/Connection.h"
#include "host/db/Pool.h"
#include "host/db/Recordset.h"
#include "host/http/PageMap.h"
#include "tests/support/RawHttpConnection.h"
#include "tests/support/ServerProcess.h"

using namespace qw;
using qw::test::RawHttpConnection;
using qw::test::RawReply;
using qw::test::ServerProcess;
namespace fs = std::filesystem;

namespace {

std::string hostOf(const ServerProcess& server) { return "127.0.0.1:" + std::to_string(server.port()); }

// One request on a connection of its own; an empty reply when none came.
RawReply ask(const ServerProcess& server, const std::string& method, const std::string& target,
             const std::string& headers) {
  RawHttpConnection c(server.port());
  if (!c.ok()) return {};
  std::string request = method + " " + target + " HTTP/1.1\r\nHost: " + hostOf(server) + "\r\nConnection: close\r\n" +
                        headers;
  if (method == "POST") request += "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: 0\r\n";
  if (!c.send(request + "\r\n")) return {};
  return c.read(method == "HEAD").value_or(RawReply{});
}

// The session cookie of the super administrator's login ("" when it failed).
std::string logIn(const ServerProcess& server) {
  RawHttpConnection c(server.port());
  const std::string form = "UserName=" + server.adminUser() + "&PassWord=" + server.adminPassword();
  if (!c.ok() || !c.send("POST /admin/login.asp HTTP/1.1\r\nHost: " + hostOf(server) + "\r\nReferer: http://" +
                         hostOf(server) + "/admin/login.asp\r\nContent-Type: application/x-www-form-urlencoded\r\n"
                         "Content-Length: " + std::to_string(form.size()) + "\r\n\r\n" + form))
    return "";
  auto reply = c.read();
  if (!reply || reply->status != 302) return "";
  std::string cookie = reply->header("Set-Cookie");
  return cookie.substr(0, cookie.find(';'));
}

// Every row of every table of the site database, as text, sorted.
std::vector<std::string> siteRows(const ServerProcess& server) {
  std::vector<std::string> rows;
  auto conn = server.openSiteDb();
  std::vector<std::string> tables;
  auto names = conn->query(conn->engine() == db::Engine::SQLite
                               ? "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"
                               : "SELECT table_name FROM information_schema.tables "
                                 "WHERE table_schema = current_schema() ORDER BY table_name");
  for (; !names->eof(); names->moveNext()) tables.push_back(names->field(size_t{0}).text());
  names->close();
  for (const std::string& table : tables) {
    auto rs = conn->query("SELECT * FROM \"" + table + "\"");
    for (; !rs->eof(); rs->moveNext()) {
      std::string row = table;
      for (size_t i = 0; i < rs->fieldCount(); ++i) row += "\x1f" + rs->field(i).text();
      rows.push_back(row);
    }
    rs->close();
  }
  conn->close();
  db::Pool::instance().drain(server.siteConnStr());
  std::sort(rows.begin(), rows.end());
  return rows;
}

// Every file and folder of the site folder: its path, size and time of
// last change.
std::map<std::string, std::string> siteFiles(const ServerProcess& server) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(server.siteDir())) {
    std::string mark = e.is_directory() ? "folder" : std::to_string(e.file_size());
    mark += " " + std::to_string(e.last_write_time().time_since_epoch().count());
    files[fs::relative(e.path(), server.siteDir()).string()] = mark;
  }
  return files;
}

http::PageMap installedPages(const ServerProcess& server) {
  http::PageMap pages;
  EXPECT_TRUE(pages.load((server.siteDir() / "pages.map").string()));
  return pages;
}

bool endsWithNoCase(const std::string& s, std::string_view end) {
  return s.size() >= end.size() && strcasecmp(s.c_str() + s.size() - end.size(), end.data()) == 0;
}

TEST(StateChanges, MarkedConsolePagesChangeNothingOnAGetAndRunForAPost) {
  ServerProcess server;
  ASSERT_TRUE(server.start()) << server.log();
  // A login-log row from long ago: clearing the log removes it, so a run of
  // that page on a GET would show.
  {
    auto conn = server.openSiteDb();
    conn->execute("INSERT INTO QW_Log (UserName, ResultTF, LoginTime) VALUES (?, 1, ?)",
                  {Variant("old"), Variant::date(43831.0)});
    conn->close();
    db::Pool::instance().drain(server.siteConnStr());
  }
  const std::string cookie = logIn(server);
  ASSERT_FALSE(cookie.empty()) << server.log();
  const std::string fromConsole =
      "Cookie: " + cookie + "\r\nReferer: http://" + hostOf(server) + "/admin/Main.asp\r\n";

  const http::PageMap pages = installedPages(server);
  std::vector<std::string> marked;
  for (const auto& [key, page] : pages.entries())
    if (page.changesState) marked.push_back(page.path);
  ASSERT_FALSE(marked.empty());

  for (const std::string& path : marked) {
    SCOPED_TRACE(path);
    const auto rows = siteRows(server);
    const auto files = siteFiles(server);
    for (const char* method : {"GET", "HEAD"}) {
      const RawReply r = ask(server, method, path, fromConsole);
      EXPECT_EQ(r.status, 303) << method << "\n" << r.head;
      EXPECT_TRUE(r.header("Location").ends_with("/admin/index.asp")) << method << "\n" << r.head;
    }
    EXPECT_EQ(siteRows(server), rows) << "a GET or HEAD changed rows";
    EXPECT_EQ(siteFiles(server), files) << "a GET or HEAD changed files";
    // Posted, the page runs: its own answer (a page that needs a value
    // the empty form lacks may refuse it with 400), not the gate's.
    const RawReply posted = ask(server, "POST", path, fromConsole);
    EXPECT_TRUE(posted.status == 200 || posted.status == 302 || posted.status == 400)
        << "POST\n" << posted.head << posted.body;
  }
  // The posts ran: the log was cleared.
  EXPECT_EQ(server.siteScalar("SELECT COUNT(*) FROM QW_Log WHERE UserName = 'old'"), "0");
}

// Names that say a page changes rows or files, and the pages whose name
// says so but that only show (the review list of friend-link applications:
// its approvals go to LinkVerificOK.asp).
constexpr std::string_view kChangingNames[] = {"Del.asp",     "Delete.asp",    "Paste.asp",     "Move.asp",
                                               "MoveOut.asp", "Verific.asp",   "VerificOK.asp", "SetDefault.asp"};
constexpr std::string_view kShowingPages[] = {"/admin/Convention/LinkVerific.asp"};

TEST(StateChanges, ConsolePagesNamedForAChangeAreMarked) {
  ServerProcess server;
  ASSERT_TRUE(server.start()) << server.log();
  const http::PageMap pages = installedPages(server);
  size_t count = 0;
  for (const auto& [key, page] : pages.entries()) {
    if (!page.path.starts_with("/admin/")) continue;
    auto named = [&](std::string_view n) { return endsWithNoCase(page.path, n); };
    auto showing = [&](std::string_view p) { return strcasecmp(page.path.c_str(), p.data()) == 0; };
    if (std::ranges::none_of(kChangingNames, named) || std::ranges::any_of(kShowingPages, showing)) continue;
    ++count;
    EXPECT_TRUE(page.changesState) << page.path << " is not marked as changing state";
  }
  EXPECT_GT(count, 0u);
}

}  // namespace
