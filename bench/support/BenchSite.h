// BenchSite: the site of a page benchmark that runs a module's pages
// through the page harness: the test site fixture with the module's page
// table linked in and the super administrator logged in, its database on
// SQLite or, for `postgres`, on the server QWCMS_TEST_PG names (a schema of
// its own, whose name begins with `prefix`, dropped at the end). One thread.
#pragma once

#include <cstdlib>
#include <memory>
#include <random>
#include <string>

#include "host/com/Module.h"
#include "host/db/Connection.h"
#include "host/db/Pool.h"
#include "host/db/Schema.h"
#include "tests/support/SiteFixture.h"
#include "tests/support/TestSupport.h"

namespace qw::bench {

class BenchSite {
 public:
  BenchSite(const com::PageTable& table, bool postgres, const std::string& prefix) {
    qw::test::SiteFixture::useLinked(table);
    for (const char* key : {"SuperTF", "ArticlePower", "PicturePower", "DownLoadPower"}) f.session().set(key, Variant("1"));
    f.session().set("Name", Variant("admin"));
    if (!postgres) return;
    base_ = std::getenv("QWCMS_TEST_PG");
    std::random_device rd;
    schema_ = prefix + std::to_string(rd() % 100000000);
    qw::db::Connection admin;
    admin.open(base_);
    admin.runScript("CREATE EXTENSION IF NOT EXISTS citext SCHEMA public");
    admin.runScript("CREATE SCHEMA " + schema_);
    admin.close();
    conn_ = base_ + " options='-csearch_path=" + schema_ + ",public'";
    pg_ = std::make_unique<qw::db::Connection>();
    pg_->open(conn_);
    qw::db::applySchema(*pg_, qw::test::sourceDir() / "schema", "site");
    f.application().values().set("ConnStr", Variant(conn_));
    f.application().values().set("DataBaseType", Variant(1));
  }
  ~BenchSite() {
    if (schema_.empty()) return;
    pg_.reset();
    qw::db::Pool::instance().drain(conn_);
    qw::db::Connection admin;
    admin.open(base_);
    admin.runScript("DROP SCHEMA " + schema_ + " CASCADE");
  }
  BenchSite(const BenchSite&) = delete;
  BenchSite& operator=(const BenchSite&) = delete;

  bool postgres() const { return pg_ != nullptr; }
  // The site database the pages use.
  qw::db::Connection& db() { return pg_ ? *pg_ : f.db(); }

  qw::test::SiteFixture f;

 private:
  std::string base_, schema_, conn_;
  std::unique_ptr<qw::db::Connection> pg_;
};

}  // namespace qw::bench
