/*
 * Checks the counting window, the separation by address and kind, and the pruning, against a real
 * SQLite file that each test creates and deletes. Times are fixed serials passed in as now, so the
 * results do not depend on the clock.
 */
#include "cms/AttemptLimit.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "host/db/Connection.h"

namespace {

using qw::cms::AttemptLimit;

class AttemptLimitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name keep tests that run in parallel processes off each other's file.
    file_ = std::filesystem::temp_directory_path() /
            ("attempts-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".db");
    std::filesystem::remove(file_);
    conn_.open("Provider=SQLite;Data Source=" + file_.string());
    conn_.runScript(
        "CREATE TABLE QW_Attempt (ID INTEGER PRIMARY KEY AUTOINCREMENT, Address TEXT, "
        "Kind TEXT, AttemptTime DATETIME);");
  }
  void TearDown() override {
    conn_.close();
    // SQLite's write-ahead log can leave -wal and -shm files beside the database; the connection
    // is closed first so that none is still in use.
    for (const char* end : {"", "-wal", "-shm"}) std::filesystem::remove(file_.string() + end);
  }
  std::filesystem::path file_;
  qw::db::Connection conn_;
};

constexpr double kMinute = 1.0 / (24 * 60);

TEST_F(AttemptLimitTest, CountsOneAddressAndKindInsideTheWindow) {
  const double now = 46000.5;
  for (int i = 0; i < 4; ++i) AttemptLimit::record(conn_, "comment", "10.0.0.1", now - i * kMinute);
  AttemptLimit::record(conn_, "comment", "10.0.0.1", now - 20 * kMinute);  // outside 10 minutes
  AttemptLimit::record(conn_, "mail", "10.0.0.1", now);
  AttemptLimit::record(conn_, "comment", "10.0.0.2", now);

  // Only the four comments at 0 to 3 minutes back count; the one 20 minutes back, the mail and the
  // other address do not.
  EXPECT_EQ(AttemptLimit::count(conn_, "comment", "10.0.0.1", 10, now), 4);
  EXPECT_FALSE(AttemptLimit::reached(conn_, "comment", "10.0.0.1", 5, 10, now));
  AttemptLimit::record(conn_, "comment", "10.0.0.1", now);
  EXPECT_TRUE(AttemptLimit::reached(conn_, "comment", "10.0.0.1", 5, 10, now));
  // The window moves on: ten minutes later the address is open again.
  EXPECT_FALSE(AttemptLimit::reached(conn_, "comment", "10.0.0.1", 5, 10, now + 11 * kMinute));
  // An hour's window takes in the comment from 20 minutes back as well: 4 + 1 + 1 = 6.
  EXPECT_EQ(AttemptLimit::count(conn_, "comment", "10.0.0.1", 60, now), 6);
}

TEST_F(AttemptLimitTest, RecordingPrunesRowsOlderThanADay) {
  AttemptLimit::record(conn_, "comment", "10.0.0.1", 46000.0);
  AttemptLimit::record(conn_, "comment", "10.0.0.1", 46001.5);
  // The window of four days reaches back to 45997.5 and would include the first row, so a count of
  // 1 shows that the second record deleted it (46000.0 is before 46001.5 - 1).
  EXPECT_EQ(AttemptLimit::count(conn_, "comment", "10.0.0.1", 4 * 24 * 60, 46001.5), 1);
}

}  // namespace
