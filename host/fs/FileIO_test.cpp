// Whole-file writes: a file that holds the bytes already is left alone, any
// other is replaced whole through its own temporary file, at once or behind
// the writer (WriteBehind).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "host/core/Error.h"
#include "host/fs/AtomicFile.h"
#include "host/fs/FileIO.h"
#include "host/fs/WriteBehind.h"
#include "tests/support/TestSupport.h"

using namespace qw;
namespace stdfs = std::filesystem;

namespace {

// The stream is a temporary, so the file is flushed and closed when the statement ends and can be
// read right after. Binary mode writes the bytes exactly as given.
void spit(const stdfs::path& p, std::string_view bytes) { std::ofstream(p, std::ios::binary) << bytes; }

// A failed stat is recorded without stopping the test; the result is then the zero-filled struct,
// so callers still read defined values.
struct stat statOf(const stdfs::path& p) {
  struct stat st {};
  EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
  return st;
}

// A replacement by rename changes the inode and a write in place moves the modification time, so
// both being equal shows that neither happened. Nanoseconds matter because a test's writes fall
// within the same second.
bool sameFile(const struct stat& a, const struct stat& b) {
  return a.st_ino == b.st_ino && a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

// Each entry adds 0 or 1, the value of the comparison. Only `dir` itself is listed, not its
// subfolders, which suffices because the tests keep their files directly in it.
size_t tempFiles(const stdfs::path& dir) {
  size_t n = 0;
  for (auto& e : stdfs::directory_iterator(dir)) n += e.path().filename().string().find(".qwtmp-") != std::string::npos;
  return n;
}

TEST(FileIO, FileHoldsComparesSizeThenEveryByte) {
  test::TempDir dir;
  const std::string big(200000, 'x');  // longer than one read
  // Cases of unequal size can be settled by the stat alone; those of equal size force the contents
  // to be read. The two 200000-byte cases agree up to the last byte, so a comparison that stopped
  // after its first read would get one of them wrong.
  struct Case {
    const char* name;
    std::string onDisk, given;
    bool holds;
  } cases[] = {
      {"the same bytes", "页面\r\n", "页面\r\n", true},
      {"both empty", "", "", true},
      {"one byte differs, same size", "abcdef", "abcdeX", false},
      {"shorter on disk", "abc", "abcd", false},
      {"longer on disk", "abcd", "abc", false},
      {"a long file, the last byte differs", big, big.substr(0, big.size() - 1) + "y", false},
      {"a long file, the same", big, big, true},
  };
  for (const auto& c : cases) {
    const auto path = dir / "page.html";
    spit(path, c.onDisk);
    EXPECT_EQ(fs::fileHolds(path.string(), c.given), c.holds) << c.name;
  }
  // The empty text is the telling one here: a missing file must not pass for one of size 0.
  EXPECT_FALSE(fs::fileHolds((dir / "missing.html").string(), "")) << "no file holds nothing";
  stdfs::create_directory(dir / "folder");
  EXPECT_FALSE(fs::fileHolds((dir / "folder").string(), "")) << "a folder is no file";
}

// The steps build on one path: absent, then equal, then different contents. Only the middle one
// may leave the file alone.
TEST(FileIO, WriteIfChangedLeavesAnEqualFileAndReplacesAnyOther) {
  test::TempDir dir;
  const auto path = dir / "a.html";
  EXPECT_TRUE(fs::writeFileIfChanged(path.string(), "one")) << "a new file is written";
  const struct stat first = statOf(path);
  EXPECT_FALSE(fs::writeFileIfChanged(path.string(), "one"));
  EXPECT_TRUE(sameFile(first, statOf(path))) << "neither written nor renamed";
  EXPECT_TRUE(fs::writeFileIfChanged(path.string(), "two"));
  // The old file still has its name while the new one is being written, so the two exist together
  // and cannot share an inode number.
  EXPECT_NE(statOf(path).st_ino, first.st_ino) << "replaced whole";
  std::string bytes;
  ASSERT_TRUE(fs::readFile(path.string(), bytes));
  EXPECT_EQ(bytes, "two");
  EXPECT_EQ(tempFiles(dir.path()), 0u);
}

TEST(FileIO, WritersOfOneFileNeverShareATemporaryFile) {
  test::TempDir dir;
  const auto path = dir / "a.html";
  // Open at once on a new file, then on one that exists: each writer has
  // its own temporary file, nameless until its commit, and the last commit
  // wins.
  std::string bytes;
  // The path is kept between the passes: the first finds no file and leaves "from b" behind, which
  // is the existing file the second one replaces.
  for (bool exists : {false, true}) {
    fs::AtomicFile a(path.string()), b(path.string());
    EXPECT_EQ(a.replacing(), exists);
    a.write("from a");
    b.write("from b");
    EXPECT_EQ(tempFiles(dir.path()), 0u);
    // The order of commits decides the outcome, not the order of opening or writing: b comes last,
    // so its bytes stay.
    a.commit();
    b.commit();
    ASSERT_TRUE(fs::readFile(path.string(), bytes));
    EXPECT_EQ(bytes, "from b");
    EXPECT_EQ(tempFiles(dir.path()), 0u);
  }
  // Many threads replacing files in one folder: every file whole, no
  // temporary file left.
  std::vector<std::thread> writers;
  // Each thread writes 50 times over the names p0 to p4, ten times each. Thread t writes 100 + t
  // copies of its own letter, so thread 3 writes 103 times "d", and bytes from two writers in one
  // file would show. `t` is captured by value because the loop goes on changing it.
  for (int t = 0; t < 8; ++t)
    writers.emplace_back([&, t] {
      for (int i = 0; i < 50; ++i) fs::writeFileAtomic((dir / ("p" + std::to_string(i % 5) + ".html")).string(), std::string(100 + t, 'a' + t));
    });
  for (auto& w : writers) w.join();
  for (int i = 0; i < 5; ++i) {
    ASSERT_TRUE(fs::readFile((dir / ("p" + std::to_string(i) + ".html")).string(), bytes));
    // The expected text repeats the file's first byte over its whole length, so it matches only
    // when a single letter fills the file. at(0) throws on an empty file rather than letting it
    // pass.
    EXPECT_EQ(bytes, std::string(bytes.size(), bytes.at(0))) << "whole, from one writer";
  }
  EXPECT_EQ(tempFiles(dir.path()), 0u);
}

TEST(FileIO, AWriteIntoAMissingFolderIsRefusedAndAnUncommittedOneLeavesNothing) {
  test::TempDir dir;
  try {
    fs::writeFileAtomic((dir / "missing" / "a.html").string(), "x");
    ADD_FAILURE() << "written into a missing folder";
  } catch (const qw::Error& e) {
    EXPECT_EQ(e.number(), err::PathNotFound);
  }
  // The first pass has nothing at the path and the second has "old" there, so an abandoned write
  // must neither create the file nor remove it.
  for (bool exists : {false, true}) {
    const auto path = dir / "b.html";
    if (exists) fs::writeFileAtomic(path.string(), "old");
    {
      // The inner scope ends the object's life without a commit, before the folder is looked at.
      fs::AtomicFile f(path.string());
      f.write("new");
    }
    EXPECT_EQ(stdfs::exists(path), exists);
    EXPECT_EQ(tempFiles(dir.path()), 0u);
  }
}

TEST(FileIO, AReplacedFileKeepsItsMode) {
  test::TempDir dir;
  const auto path = dir / "a.html";
  fs::writeFileAtomic(path.string(), "x");
  // The mask drops the file type bits, which st_mode holds beside the permissions.
  EXPECT_EQ(statOf(path).st_mode & 07777, 0644u) << "a new file is readable by the web front";
  ::chmod(path.c_str(), 0640);
  fs::writeFileAtomic(path.string(), "y");
  // 0640 differs from the 0644 a new file gets, so this shows that the mode came from the file
  // being replaced.
  EXPECT_EQ(statOf(path).st_mode & 07777, 0640u);
}

}  // namespace

namespace {

// Hands `bytes` over as the new contents of `path` (which exists), under
// `owner`, once `meanwhile` ran; `got` receives what done() was given.
void handOver(const stdfs::path& path, std::string_view bytes, const std::string& owner,
              std::optional<fs::FileMark>* got, bool* called, const std::function<void()>& meanwhile = {}) {
  fs::AtomicFile f(path.string());
  // A fatal assertion returns from this helper only; the calling test goes on, with `called` still
  // false.
  ASSERT_TRUE(f.replacing());
  f.write(bytes);
  // Runs after the bytes are written and before the commit, so a test can change what is at the
  // path in between.
  if (meanwhile) meanwhile();
  // The callback keeps bare pointers to the caller's locals and may run on WriteBehind's thread,
  // so the caller has to wait for the rename (by another write, finish or report) before they go
  // out of scope.
  fs::WriteBehind::commit(std::move(f), owner, [got, called](const fs::FileMark* m) {
    *called = true;
    if (m) *got = *m;
  });
}

}  // namespace

TEST(WriteBehind, AFileHandedOverIsInPlaceBeforeTheNextWriteLooksAtIt) {
  test::TempDir dir;
  const auto path = dir / "a.html";
  fs::writeFileAtomic(path.string(), "old");
  std::optional<fs::FileMark> mark;
  bool called = false;
  handOver(path, "new", "run", &mark, &called);
  // The next write compares with the file handed over, not the old one.
  EXPECT_FALSE(fs::writeFileIfChanged(path.string(), "new"));
  // Reading `called` here relies on the write above having waited for the pending rename and its
  // callback.
  ASSERT_TRUE(called);
  ASSERT_TRUE(mark.has_value());
  EXPECT_EQ(*mark, *fs::fileMark(path.string())) << "the mark of the file in place";
  EXPECT_NO_THROW(fs::WriteBehind::report("run"));
  EXPECT_EQ(tempFiles(dir.path()), 0u);
}

TEST(WriteBehind, AFailedRenameIsReportedOnceToItsOwnerAlone) {
  test::TempDir dir;
  const auto path = dir / "a.html";
  fs::writeFileAtomic(path.string(), "old");
  std::optional<fs::FileMark> mark;
  bool called = false;
  // The name became a folder meanwhile: the rename over it fails.
  handOver(path, "new", "mine", &mark, &called, [&] {
    // The file has to go first, since a folder cannot be created under a name in use. A regular
    // file cannot be renamed over a folder, which makes the commit fail.
    stdfs::remove(path);
    stdfs::create_directory(path);
  });
  // Finishing under another owner must neither raise the failure nor use it up: report("mine")
  // still has to find it.
  EXPECT_NO_THROW(fs::WriteBehind::finish("another run")) << "waits for the rename, which is not its own";
  try {
    fs::WriteBehind::report("mine");
    ADD_FAILURE() << "the failure was not reported";
  } catch (const qw::Error& e) {
    EXPECT_NE(std::string(e.description()).find("a.html"), std::string::npos) << e.description();
  }
  EXPECT_NO_THROW(fs::WriteBehind::report("mine")) << "reported once";
  // On failure the callback still runs, but with nullptr, so `called` is set while `mark` stays
  // empty.
  EXPECT_TRUE(called);
  EXPECT_FALSE(mark.has_value());
  EXPECT_TRUE(stdfs::is_directory(path));
  EXPECT_EQ(tempFiles(dir.path()), 0u);
}
