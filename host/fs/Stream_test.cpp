/*
 * Exercises the stream mostly through its script members, so that the member table and argument
 * handling are covered along with the byte logic. Text is written, rewound and read as Binary to
 * compare the exact bytes, then read as Text to compare the characters. The file tests work in a
 * temporary folder and check both the error number and what is left on disk.
 */
#include <gtest/gtest.h>

#include "host/page/HostComponents.h"
#include "host/com/Registry.h"
#include "host/fs/FileIO.h"
#include "host/fs/Stream.h"
#include "tests/support/TestSupport.h"

using namespace qw;
using fs::Stream;

namespace {

// Returns 0 when nothing is raised, so comparing with an error constant also fails if the call
// wrongly succeeds. Exceptions of other types pass through.
long errorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const Error& e) {
    return e.number();
  }
  return 0;
}

// Registration has to come before the create by name. A null charset leaves the stream's own
// default in force.
ObjectRef openStream(int type, const char* charset = nullptr) {
  registerHostComponents();
  ObjectRef s = com::Registry::instance().create("adodb.stream");
  s->put("Type", type);
  if (charset) s->put("Charset", charset);
  s->call("Open");
  return s;
}

TEST(Stream, CharsetRoundTrips) {
  // Some literals are split because a hex escape would swallow a following "a", "b" or "c" as
  // another digit. The Unicode case gives its length, 6, because it contains a zero byte.
  struct Case {
    const char* charset;
    std::string text;
    std::string bytes;  // what the stream holds
  } cases[] = {
      {"gb2312", "中文abc", "\xD6\xD0\xCE\xC4" "abc"},
      {"utf-8", "中文", "\xE4\xB8\xAD\xE6\x96\x87"},
      {"big5", "中文", "\xA4\xA4\xA4\xE5"},
      {"Unicode", "A中", std::string("\xFF\xFE" "A\0\x2D\x4E", 6)},  // mark first
  };
  for (const Case& c : cases) {
    ObjectRef s = openStream(Stream::Text, c.charset);
    s->call("WriteText", c.text);
    EXPECT_EQ(s->get("Size").lng(), static_cast<long>(c.bytes.size())) << c.charset;
    // Type can change only at position 0, so each switch is preceded by a rewind.
    s->put("Position", 0);
    s->put("Type", Stream::Binary);
    EXPECT_EQ(s->call("Read").str(), c.bytes) << c.charset;
    s->put("Position", 0);
    s->put("Type", Stream::Text);
    EXPECT_EQ(s->call("ReadText").str(), c.text) << c.charset;
    EXPECT_TRUE(s->get("EOS").boolean());
  }
}

TEST(Stream, FetchedBytesDecodeThroughWriteThenReadText) {
  // What a caller does with a fetched page's body.
  ObjectRef s = openStream(Stream::Binary);
  // Two GB2312 characters take 4 bytes and CR LF takes 2, which is why the position after the
  // first line is 6.
  s->call("Write", std::string("\xC4\xE3\xBA\xC3\r\nline2"));
  s->put("Position", 0);
  s->put("Type", Stream::Text);
  s->put("Charset", "GB2312");
  EXPECT_EQ(s->call("ReadText", -2).str(), "你好");  // one line
  EXPECT_EQ(s->get("Position").lng(), 6);
  EXPECT_EQ(s->call("ReadText", 3).str(), "lin");
  EXPECT_EQ(s->call("ReadText").str(), "e2");
  EXPECT_EQ(s->call("ReadText").str(), "");
}

TEST(Stream, BinaryPositionOverwriteAndEOS) {
  auto s = std::make_shared<Stream>();
  s->put("Type", 1);
  s->call("Open");
  // The numbers 65 to 68 are stored as the bytes "ABCD".
  Variant bytes = Variant::arrayOf({Variant(65), Variant(66), Variant(67), Variant(68)});
  s->call("Write", bytes);
  s->put("Position", 1);
  s->call("Write", "xy");
  EXPECT_EQ(s->bytes(), "AxyD");
  s->put("Position", 2);
  EXPECT_EQ(s->call("Read", 1).str(), "y");
  // Reading one byte from 2 left the position at 3, so the cut keeps three bytes and drops "D".
  s->call("SetEOS");
  EXPECT_EQ(s->bytes(), "Axy");
  EXPECT_EQ(errorOf([&] { s->put("Position", 9); }), Stream::ArgumentsWrong);
  EXPECT_EQ(errorOf([&] { s->call("ReadText"); }), Stream::NotAllowedHere);
  EXPECT_EQ(errorOf([&] { s->put("Type", 2); }), Stream::ArgumentsWrong);  // not at 0
  EXPECT_EQ(errorOf([&] { s->call("Open"); }), Stream::ObjectOpen);
  EXPECT_EQ(errorOf([&] { s->put("Charset", "no-such-charset"); }), Stream::ArgumentsWrong);
  s->call("Close");
  EXPECT_EQ(s->get("State").lng(), 0);
  EXPECT_EQ(errorOf([&] { s->get("Size"); }), Stream::ObjectClosed);
  EXPECT_EQ(errorOf([&] { s->call("Write", "a"); }), Stream::ObjectClosed);
}

// These getters work on a stream that was never opened.
TEST(Stream, DefaultsAreTextInUnicode) {
  Stream s;
  EXPECT_EQ(s.get("Type").lng(), Stream::Text);
  EXPECT_EQ(s.get("Charset").str(), "Unicode");
  EXPECT_EQ(s.get("State").lng(), 0);
}

TEST(Stream, WriteLineUsesTheLineSeparator) {
  ObjectRef s = openStream(Stream::Text, "utf-8");
  s->call("WriteText", "a", 1);
  // The separator is looked up at each write and may change in mid-stream, so the first line keeps
  // CR LF and the second ends in LF.
  s->put("LineSeparator", 10);
  s->call("WriteText", "b", 1);
  s->put("Position", 0);
  s->put("Type", Stream::Binary);
  EXPECT_EQ(s->call("Read").str(), "a\r\nb\n");
}

TEST(Stream, SaveToFileRefusesToOverwriteUnlessAsked) {
  test::TempDir dir;
  std::string path = (dir / "out.bin").string();
  fs::writeFileAtomic(path, "old");
  ObjectRef s = openStream(Stream::Binary);
  s->call("Write", std::string("new\0bytes", 9));
  // Leaving the option out must act the same as passing 1.
  EXPECT_EQ(errorOf([&] { s->call("SaveToFile", path); }), Stream::WriteFailed);
  EXPECT_EQ(errorOf([&] { s->call("SaveToFile", path, 1); }), Stream::WriteFailed);
  std::string bytes;
  ASSERT_TRUE(fs::readFile(path, bytes));
  EXPECT_EQ(bytes, "old");
  // The position stands at the end after Write, yet all nine bytes are saved, including the zero
  // byte.
  s->call("SaveToFile", path, 2);
  ASSERT_TRUE(fs::readFile(path, bytes));
  EXPECT_EQ(bytes, std::string("new\0bytes", 9));
  // Overwriting is allowed here, but the folder "no" does not exist, so the failed write is
  // reported under the stream's own number.
  EXPECT_EQ(errorOf([&] { s->call("SaveToFile", (dir / "no" / "x").string(), 2); }),
            Stream::WriteFailed);
  // A new file with backslashes in the caller's path.
  std::string win = dir.str() + "\\fresh.bin";
  s->call("SaveToFile", win);
  ASSERT_TRUE(fs::readFile((dir / "fresh.bin").string(), bytes));
  EXPECT_EQ(bytes.size(), 9u);
}

TEST(Stream, LoadFromFileAndCopyTo) {
  test::TempDir dir;
  std::string path = (dir / "in.txt").string();
  fs::writeFileAtomic(path, "\xD6\xD0\xCE\xC4");
  ObjectRef s = openStream(Stream::Text, "gb2312");
  s->call("LoadFromFile", path);
  EXPECT_EQ(s->get("Position").lng(), 0);
  ObjectRef u = openStream(Stream::Text, "utf-8");
  // Both streams are text, so the copy converts GB2312 to UTF-8 instead of moving the four raw
  // bytes.
  s->call("CopyTo", u);
  u->put("Position", 0);
  EXPECT_EQ(u->call("ReadText").str(), "中文");
  EXPECT_EQ(errorOf([&] { s->call("LoadFromFile", (dir / "missing").string()); }),
            Stream::FileNotOpened);
}

}  // namespace
