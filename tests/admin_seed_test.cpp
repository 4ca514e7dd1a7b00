/*
 * Tests the seeding of the administrator account against a temporary SQLite database built from
 * the real schema. That schema brings one super administrator whose password is "!", and seeding
 * renames this row and stores a hash instead of adding another. Names are stripped of the unsafe
 * characters first, while passwords are hashed as given.
 */
#include <gtest/gtest.h>

#include "common/services/UnsafeChars.h"
#include "host/crypto/PasswordHash.h"
#include "host/db/Connection.h"
#include "host/db/Pool.h"
#include "host/db/Recordset.h"
#include "host/db/Schema.h"
#include "server/AdminSeed.h"
#include "tests/support/TestSupport.h"

using namespace qw;

namespace {

class AdminSeedTest : public ::testing::Test {
 protected:
  void SetUp() override {
    connStr_ = "Provider=SQLite;Data Source=" + (dir_ / "site.db").string();
    conn_.open(connStr_);
    db::applySchema(conn_, test::sourceDir() / "schema", "site");
  }
  // Close first, then drain, so that the pool holds no open handle on site.db when dir_ is
  // destroyed after this and removes the files.
  void TearDown() override {
    conn_.close();
    db::Pool::instance().drain(connStr_);
  }
  std::shared_ptr<db::Recordset> superRow() {
    return conn_.query("SELECT UserName, PassWord, SuperTF FROM QW_Admin WHERE SuperTF = 1");
  }

  test::TempDir dir_;
  std::string connStr_;
  db::Connection conn_;
};

TEST(UnsafeCharsTest, RemovesTheNineteenAndKeepsTheRest) {
  EXPECT_EQ(common::UnsafeChars::kList.size(), 19u);
  std::string all(common::UnsafeChars::kList);
  EXPECT_EQ(common::UnsafeChars::remove("a" + all + "b 中文 ~!@#$*-_=+|,.`"), "ab 中文 ~!@#$*-_=+|,.`");
  EXPECT_EQ(common::UnsafeChars::remove(""), "");
}

TEST_F(AdminSeedTest, StoresTheHashOfThePasswordAsGivenAndTheCleanedName) {
  std::string error;
  ASSERT_TRUE(server::seedAdministrator(conn_, "ch<ief>", "Pa's<s>中文", error)) << error;
  auto rs = superRow();
  ASSERT_FALSE(rs->eof());
  EXPECT_EQ(rs->field("UserName").text(), "chief");
  const std::string stored = rs->field("PassWord").text();
  EXPECT_TRUE(stored.starts_with(crypto::PasswordHash::kScheme)) << stored;
  EXPECT_TRUE(crypto::PasswordHash::check(stored, "Pa's<s>中文", "").matches);
  // This is the password with its quote and angle brackets removed. If it matched, the cleaning
  // meant for names would have reached the password.
  EXPECT_FALSE(crypto::PasswordHash::check(stored, "Pass中文", "").matches);
  rs->moveNext();
  EXPECT_TRUE(rs->eof()) << "the one super administrator renamed, no second row";
  EXPECT_EQ(conn_.query("SELECT COUNT(*) FROM QW_Admin")->field(0).lng(), 1);
}

TEST_F(AdminSeedTest, RefusesWhatCouldNeverLogIn) {
  // The name "()" is not empty as typed but becomes so once cleaned.
  for (auto [user, password] : {std::pair{"admin", ""}, {"", "secret"}, {"()", "secret"}}) {
    std::string error;
    EXPECT_FALSE(server::seedAdministrator(conn_, user, password, error)) << user << " / " << password;
    EXPECT_FALSE(error.empty());
    // Searching for an empty string finds it at position 0, so the check that the message does not
    // repeat the password needs a real one.
    if (*password) {
      EXPECT_EQ(error.find(password), std::string::npos);
    }
  }
  EXPECT_EQ(superRow()->field("PassWord").text(), "!") << "nothing stored";
}

TEST_F(AdminSeedTest, ADatabaseWithoutAdministratorsHasNothingToSeed) {
  db::Connection other;
  std::string cs = "Provider=SQLite;Data Source=" + (dir_ / "empty.db").string();
  other.open(cs);
  std::string error;
  EXPECT_TRUE(server::seedAdministrator(other, "admin", "secret", error)) << error;
  other.close();
  db::Pool::instance().drain(cs);
}

}  // namespace
