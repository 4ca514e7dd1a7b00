// SiteFixture: a fresh site for one test — a temporary folder holding the
// web root (site/) and the data folder (data/) with a site database and a
// collector database made from schema/ (SQLite), and page contexts whose
// Application values ConnStr, CollcetConnStr and DataBaseType (0) point at
// them. With QWCMS_TEST_SITE_PG set, both databases are on the PostgreSQL
// server QWCMS_TEST_PG names instead (usePostgres()), so every page test
// runs on the server database too.
//
//     qw::test::SiteFixture f;
//     f.exec("UPDATE QW_Config SET WebUrl = ?", {"http://example.com"});
//     auto page = f.page({.query = {{"ChannelID", "1"}}});
//     page.session("Name", "admin").session("SuperTF", 1);
//     qw::common::Common& c = f.common(page);   // in common_tests
//     EXPECT_EQ(c.call("GetConfig", "WebUrl").str(), "http://example.com");
//     c.call("Alert", "done", "");
//     EXPECT_NE(page.output().find("alert('done')"), std::string::npos);
//
// Every page of one fixture shares one Session and one Application, as the
// requests of one browser do (PageHarness). Program identifiers: the host's
// stand-ins and the classes of every module built in build/lib are
// creatable; useLinked(kPageTable) makes every identifier of a module's
// page table create the class linked into the test program instead, so that
// tests reach the classes natively; common<T>() and useLinked<T>() do it
// for one identifier. The databases and the folder are removed with the fixture.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/com/Dispatch.h"
#include "host/com/Module.h"
#include "host/com/Registry.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/page/ScriptingContext.h"
#include "tests/support/PageHarness.h"
#include "tests/support/TestSupport.h"

namespace qw::common {
class Common;
}

namespace qw::test {

// One request against the fixture's site. Ends the request (OnEndPage of
// every component it created) when it goes.
class SitePage {
 public:
  explicit SitePage(std::shared_ptr<ScriptingContext> ctx) : ctx_(std::move(ctx)) {}
  SitePage(SitePage&&) = default;
  SitePage& operator=(SitePage&&) = default;

  // Sets a Session value (shared with the fixture's later pages).
  SitePage& session(std::string_view name, Variant value);
  // Sets an Application value.
  SitePage& application(std::string_view name, Variant value);

  ScriptingContext& context() { return *ctx_; }
  qw::Request& request() { return ctx_->Request(); }
  qw::Response& response() { return ctx_->Response(); }
  qw::Server& server() { return ctx_->Server(); }
  qw::Session& sessionValues() { return ctx_->Session(); }
  qw::Application& applicationValues() { return ctx_->Application(); }

  // Creates a component as page code does (Server.CreateObject): it gets
  // this request's context.
  ObjectRef create(std::string_view progId) { return server().CreateObject(progId); }

  // What the page has written, decoded to UTF-8. This finishes the
  // response, so call it after the members under test; later calls give
  // the same text.
  const std::string& output();

 private:
  std::shared_ptr<ScriptingContext> ctx_;
  std::string output_;
  bool finished_ = false;
};

class SiteFixture {
 public:
  SiteFixture();
  ~SiteFixture();
  SiteFixture(const SiteFixture&) = delete;
  SiteFixture& operator=(const SiteFixture&) = delete;

  const std::filesystem::path& root() const { return temp_.path(); }
  const std::filesystem::path& siteRoot() const { return site_; }  // the web root
  const std::filesystem::path& dataDir() const { return data_; }
  const std::string& connStr() const { return connStr_; }
  const std::string& collectConnStr() const { return collectConnStr_; }

  PageHarness& harness() { return harness_; }
  qw::Session& session() { return harness_.session(); }
  ApplicationState& application() { return harness_.application(); }

  // A request context (see PageHarness::PageRequest for the fields).
  SitePage page(const PageRequest& req = {});

  // The request's Common object, created as page code creates it.
  ObjectRef commonObject(SitePage& page) { return page.create("QW_Common.Common"); }
  // The same, natively; for test programs linked with Common's objects
  // (include common/services/Common.h). Valid while `page` lives.
  template <class C = qw::common::Common>
  C& common(SitePage& page);

  // Makes `progId` create the class T linked into the test program.
  template <class T>
  static void useLinked(std::string_view progId) {
    com::Registry::instance().addBuiltin(progId, [] { return ObjectRef(std::make_shared<T>()); });
  }

  // Gives `progId` back to its module (undoes useLinked<T>, so that a
  // stand-in does not outlive the suite that needs it).
  static void useModule(std::string_view progId) { com::Registry::instance().removeBuiltin(progId); }

  // Makes every program identifier of a module's page table create the
  // class linked into the test program (the module's objects are linked
  // into its tests).
  // Rows marked com::PageShows::StoredMarkup run as the front runs them
  // (PageHarness::markShowsMarkup).
  static void useLinked(com::PageTable rows) {
    for (const auto& r : rows) {
      com::Registry::instance().addBuiltin(r.progId, r.create);
      if (r.path && r.shows == com::PageShows::StoredMarkup) PageHarness::markShowsMarkup(r.path);
    }
  }

  // The fixture's own connection to the site database, for arranging rows
  // and checking results. Values go as bound parameters.
  db::Connection& db();
  long long exec(const std::string& sql, const std::vector<Variant>& params = {});
  std::shared_ptr<db::Recordset> query(const std::string& sql, const std::vector<Variant>& params = {});
  // The first column of the first row; Empty when there is no row.
  Variant scalar(const std::string& sql, const std::vector<Variant>& params = {});
  // Makes the site database refuse, with the error `message`, each row that
  // `event` ("INSERT" or "UPDATE") writes to `table` when `condition` (SQL
  // on NEW and OLD) holds: a trigger named `name`, on either engine. For
  // tests of what a page does when a write fails.
  void refuseWrites(const std::string& name, const std::string& event, const std::string& table,
                    const std::string& condition, const std::string& message);

  // Moves the site database and the collector database to schemas of
  // their own on the PostgreSQL server that QWCMS_TEST_PG names, with the
  // site and collector schemas applied, and points ConnStr, CollcetConnStr
  // and DataBaseType (1) of later pages at them; false when the variable is
  // not set. Call it before arranging anything; a second call does nothing.
  // The schemas are dropped with the fixture.
  bool usePostgres();
  // Whether every fixture starts on PostgreSQL: QWCMS_TEST_SITE_PG is set
  // (and not "0"). The constructor then calls usePostgres() and raises when
  // QWCMS_TEST_PG names no server, so a pass meant for PostgreSQL never
  // runs on SQLite unnoticed.
  static bool sitesOnPostgres();
  // Whether the databases are on PostgreSQL (usePostgres() has run).
  bool onPostgres() const { return !pgSchemas_.empty(); }

 private:
  TempDir temp_;
  std::filesystem::path site_, data_;
  std::string connStr_, collectConnStr_;
  PageHarness harness_;
  std::shared_ptr<db::Connection> db_;
  std::vector<std::string> pgSchemas_;  // on PostgreSQL: the site's, the collector's
};

template <class C>
C& SiteFixture::common(SitePage& page) {
  static const bool linked = (useLinked<C>("QW_Common.Common"), true);
  (void)linked;
  auto obj = std::dynamic_pointer_cast<C>(commonObject(page));
  if (!obj) raise(err::TypeMismatch, "QW_Common.Common is not the linked class", "SiteFixture");
  return *obj;
}

}  // namespace qw::test
