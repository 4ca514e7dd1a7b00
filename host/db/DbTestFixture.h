// Test fixture for tests that run once per engine: SQLite always (a file in
// a temporary folder), PostgreSQL when QWCMS_TEST_PG holds a libpq connection
// string. Each PostgreSQL test works in a schema of its own, so tests can run
// in parallel against one server.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>

#include "host/db/Connection.h"
#include "host/db/Pool.h"
#include "tests/support/TestSupport.h"

namespace qw::db::dbtest {

// Creates a schema of its own (named `prefix` and a random number) on the
// PostgreSQL server `base` names, with the citext extension the site
// schema needs; returns its name.
inline std::string createSchema(const std::string& base, const std::string& prefix) {
  std::random_device rd;
  std::string schema = prefix + std::to_string(rd()) + std::to_string(rd() % 1000);
  Connection admin;
  admin.open(base);
  // Parallel test processes may race to create the extension.
  for (int attempt = 0; attempt < 5; ++attempt) {
    try {
      admin.runScript("CREATE EXTENSION IF NOT EXISTS citext SCHEMA public");
      break;
    } catch (const Error&) {
    }
  }
  admin.runScript("CREATE SCHEMA " + schema);
  admin.close();
  return schema;
}

class EngineTest : public ::testing::TestWithParam<std::string> {
 protected:
  bool pg() const { return GetParam() == "postgresql"; }

  void SetUp() override {
    if (pg()) {
      const char* base = std::getenv("QWCMS_TEST_PG");
      if (!base || !*base) GTEST_SKIP() << "QWCMS_TEST_PG is not set";
      schema_ = createSchema(base, "qwt_");
      connStr_ = std::string(base) + " options='-csearch_path=" + schema_ + ",public'";
    } else {
      connStr_ = "Provider=SQLite;Data Source=" + (dir_ / "test.db").string();
    }
    conn_.open(connStr_);
  }

  void TearDown() override {
    conn_.close();
    Pool::instance().drain(connStr_);
    if (!schema_.empty()) {
      Connection admin;
      admin.open(std::getenv("QWCMS_TEST_PG"));
      admin.runScript("DROP SCHEMA " + schema_ + " CASCADE");
      admin.close();
      Pool::instance().drain(std::getenv("QWCMS_TEST_PG"));
    }
  }

  // The same statement spelled for each engine.
  void ddl(const std::string& sqlite, const std::string& postgres) {
    conn_.runScript(pg() ? postgres : sqlite);
  }

  qw::test::TempDir dir_;
  std::string schema_;
  std::string connStr_;
  Connection conn_;
};

inline std::string engineName(const ::testing::TestParamInfo<std::string>& info) {
  return info.param;
}

}  // namespace qw::db::dbtest

#define QW_ENGINE_TESTS(Fixture)                                                              \
  INSTANTIATE_TEST_SUITE_P(Engines, Fixture, ::testing::Values("sqlite", "postgresql"), \
                           qw::db::dbtest::engineName)
