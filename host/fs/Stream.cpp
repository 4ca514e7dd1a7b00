/*
 * Keeps the whole stream in memory as one byte string with a byte position, and offers it both to
 * C++ callers and, through a member table, to scripts. The capitalised handlers unpack script
 * arguments and call the lower-case methods, which hold the checks. Text is UTF-8 at the interface
 * and is converted to or from the charset on each write or read; the stored bytes never change
 * when Type or Charset does. Everything relies on the position staying within 0 to the data size,
 * so code that shortens or replaces the data must also keep the position valid.
 */
#include "host/fs/Stream.h"

#include <sys/stat.h>

#include "host/core/Error.h"
#include "host/fs/FileIO.h"
#include "host/fs/FsUtil.h"
#include "host/text/AsciiText.h"
#include "host/text/CodePage.h"

namespace qw::fs {

namespace {

[[noreturn]] void raiseStream(long number) {
  // This first text serves NotAllowedHere, which has no case of its own, and any unlisted number.
  const char* text = "Operation is not allowed in this context.";
  switch (number) {
    case Stream::ArgumentsWrong:
      text = "Arguments are of the wrong type, are out of acceptable range, or are in conflict "
             "with one another.";
      break;
    case Stream::FileNotOpened: text = "File could not be opened."; break;
    case Stream::WriteFailed: text = "Write to file failed."; break;
    case Stream::ObjectOpen: text = "Operation is not allowed when the object is open."; break;
    case Stream::ObjectClosed: text = "Operation is not allowed when the object is closed."; break;
    default: break;
  }
  raise(number, text, "Stream");
}

// The name the code-page layer knows a charset label by.
std::string converterName(std::string_view label) {
  // Case is folded first, so "Unicode" and "UNICODE" both give "UTF-16LE". Labels not listed here
  // come back in lower case.
  std::string l = text::asciiLower(label);
  if (l == "unicode" || l == "utf-16" || l == "utf-16le") return "UTF-16LE";
  if (l == "unicodefffe" || l == "utf-16be" || l == "big-endian-unicode") return "UTF-16BE";
  if (l == "ascii") return "US-ASCII";
  return l;
}

// Works because only the UTF-16 aliases mapped above return in capitals.
bool isUtf16(std::string_view label) { return converterName(label).starts_with("UTF-16"); }

// The views point at string literals, so they stay valid after return. An empty result means the
// charset has no mark to skip or write.
std::string_view markOf(std::string_view label) {
  std::string n = converterName(label);
  if (n == "UTF-16LE") return "\xFF\xFE";
  if (n == "UTF-16BE") return "\xFE\xFF";
  if (n == "utf-8" || n == "utf8") return "\xEF\xBB\xBF";
  return "";
}

// Bytes of a Variant: a String holds them raw; an array holds one number
// per byte.
std::string bytesOf(const Variant& v) {
  if (v.isEmpty() || v.isNull()) return "";
  if (v.isArray()) {
    ConstArrayRef a = v.arr();
    std::string out;
    out.reserve(a->data.size());
    // Only the low eight bits of each number are kept, so 321 stores the same byte as 65.
    for (const Variant& b : a->data) out += static_cast<char>(b.lng() & 0xFF);
    return out;
  }
  if (const std::string* s = v.stringPtr()) return *s;
  return v.str();
}

}  // namespace

void Stream::needOpen() const {
  if (!open_) raiseStream(ObjectClosed);
}

// Checks for a closed stream first, so that error wins over the one for the wrong type.
void Stream::needType(int t) const {
  needOpen();
  if (type_ != t) raiseStream(NotAllowedHere);
}

void Stream::open() {
  if (open_) raiseStream(ObjectOpen);
  open_ = true;
  data_.clear();
  pos_ = 0;
}

void Stream::close() {
  needOpen();
  open_ = false;
  data_.clear();
  pos_ = 0;
}

void Stream::setType(int type) {
  if (type != Binary && type != Text) raiseStream(ArgumentsWrong);
  // A closed stream is always at 0, so the position matters only while open. The data is left
  // alone: text written, rewound and switched to Binary reads back as its encoded bytes.
  if (open_ && pos_ != 0) raiseStream(ArgumentsWrong);
  type_ = type;
}

void Stream::setCharset(std::string_view charset) {
  if (open_ && pos_ != 0) raiseStream(ArgumentsWrong);
  std::string probe;
  // Encoding one letter is a trial that shows whether a converter exists. The label is then stored
  // as the caller spelled it, which is what the Charset property returns.
  if (!text::encode("a", converterName(charset), probe)) raiseStream(ArgumentsWrong);
  charset_ = std::string(charset);
}

void Stream::setLineSeparator(int sep) {
  if (sep != -1 && sep != 13 && sep != 10) raiseStream(ArgumentsWrong);
  lineSep_ = sep;
}

std::string Stream::separator() const {
  return lineSep_ == 13 ? "\r" : lineSep_ == 10 ? "\n" : "\r\n";
}

void Stream::putBytes(std::string_view bytes) {
  // Growing first lets the replace below swap equal lengths, so bytes after the written range stay
  // put. Writing "xy" at 1 into "ABCD" gives "AxyD" and leaves the position at 3.
  if (pos_ + bytes.size() > data_.size()) data_.resize(pos_ + bytes.size());
  data_.replace(pos_, bytes.size(), bytes);
  pos_ += bytes.size();
}

void Stream::write(std::string_view bytes) {
  needType(Binary);
  putBytes(bytes);
}

std::string Stream::read(long n) {
  needType(Binary);
  if (n < -1) raiseStream(ArgumentsWrong);
  size_t left = data_.size() - pos_;
  // -1 is handled before the cast, which would otherwise turn it into a huge count. Asking for
  // more than is left returns what there is.
  size_t take = n == -1 ? left : std::min(left, static_cast<size_t>(n));
  std::string out = data_.substr(pos_, take);
  pos_ += take;
  return out;
}

std::string Stream::encodeText(std::string_view utf8) const {
  std::string out;
  if (!text::encode(utf8, converterName(charset_), out)) raiseStream(ArgumentsWrong);
  return out;
}

std::string Stream::decodeText(std::string_view bytes) const {
  std::string out;
  if (!text::decode(bytes, converterName(charset_), out)) raiseStream(ArgumentsWrong);
  return out;
}

void Stream::writeText(std::string_view utf8, bool line) {
  needType(Text);
  std::string_view mark = markOf(charset_);
  // Only UTF-16 gets a mark, and only while the stream holds no bytes, so later writes add none.
  // readText also skips a UTF-8 mark, though none is written here.
  if (data_.empty() && isUtf16(charset_)) putBytes(mark);
  std::string s(utf8);
  if (line) s += separator();
  putBytes(encodeText(s));
}

std::string Stream::readText(long n) {
  needType(Text);
  if (n < -2) raiseStream(ArgumentsWrong);
  std::string_view mark = markOf(charset_);
  // Skipped only when reading starts at 0, and before the empty check, so a stream holding just a
  // mark reads as "".
  if (pos_ == 0 && !mark.empty() && std::string_view(data_).starts_with(mark)) pos_ = mark.size();
  std::string_view rest = std::string_view(data_).substr(pos_);
  if (rest.empty() || n == 0) return "";
  if (n == -1) {
    pos_ = data_.size();
    return decodeText(rest);
  }
  if (isUtf16(charset_) && n > 0) {
    // Characters are 16-bit units: no need to decode what is not taken.
    size_t take = std::min(rest.size(), static_cast<size_t>(n) * 2);
    pos_ += take;
    return decodeText(rest.substr(0, take));
  }
  // Other charsets can use a varying number of bytes per character, so the rest is decoded first
  // and the bytes taken are worked out afterwards.
  std::string all = decodeText(rest);
  std::string out, consumed;
  if (n == -2) {
    std::string sep = separator();
    size_t e = all.find(sep);
    // The line is returned without its separator, but consumed includes it so the next read starts
    // on the following line. With no separator left, both are the whole rest.
    out = all.substr(0, e);
    consumed = e == std::string::npos ? all : all.substr(0, e + sep.size());
  } else {
    // Here n counts code points. With GB2312 "中文" and n = 1, "中" is taken and encodes back to 2
    // bytes, so the position moves by 2.
    std::u32string cps = text::toCodePoints(all);
    if (static_cast<size_t>(n) < cps.size()) cps.resize(static_cast<size_t>(n));
    out = consumed = text::fromCodePoints(cps);
  }
  // Bytes used by what was taken; text that did not decode cleanly cannot
  // be measured that way, and is then taken whole.
  size_t used = consumed.size() == all.size() ? rest.size() : encodeText(consumed).size();
  // The re-encoded length could exceed what was left; the minimum keeps the position inside the
  // data.
  pos_ += std::min(used, rest.size());
  return out;
}

size_t Stream::position() const {
  needOpen();
  return pos_;
}

void Stream::setPosition(long long pos) {
  needOpen();
  if (pos < 0 || static_cast<size_t>(pos) > data_.size()) raiseStream(ArgumentsWrong);
  pos_ = static_cast<size_t>(pos);
}

size_t Stream::size() const {
  needOpen();
  return data_.size();
}

bool Stream::eos() const {
  needOpen();
  return pos_ >= data_.size();
}

void Stream::setEOS() {
  needOpen();
  // The position never exceeds the size, so this only cuts and never pads.
  data_.resize(pos_);
}

void Stream::saveToFile(const std::string& path, int options) {
  needOpen();
  if (options != SaveCreateNotExist && options != SaveCreateOverWrite) raiseStream(ArgumentsWrong);
  std::string p = diskPath(path);
  struct stat st;
  // The lstat form makes even a dangling link count as an existing file.
  if (options == SaveCreateNotExist && lstatPath(p, st)) raiseStream(WriteFailed);
  try {
    writeFileAtomic(p, data_);
  } catch (const Error&) {
    raiseStream(WriteFailed);
  }
}

void Stream::loadFromFile(const std::string& path) {
  needOpen();
  // Read into a local first, so a failed load leaves the old content and position as they were.
  std::string bytes;
  if (!readFile(diskPath(path), bytes)) raiseStream(FileNotOpened);
  data_ = std::move(bytes);
  pos_ = 0;
}

void Stream::copyTo(Stream& dest, long n) {
  needOpen();
  dest.needOpen();
  // Between two text streams the characters are re-encoded: GB2312 "中文", 4 bytes, becomes 6 in a
  // UTF-8 stream. In any other pairing the raw bytes are copied, with n counting bytes and any
  // negative n meaning the rest.
  if (type_ == Text && dest.type_ == Text) {
    dest.writeText(readText(n));
    return;
  }
  size_t left = data_.size() - pos_;
  size_t take = n < 0 ? left : std::min(left, static_cast<size_t>(n));
  std::string chunk = data_.substr(pos_, take);
  pos_ += take;
  dest.putBytes(chunk);
}

// One table, built on first use, serves all Stream objects. The handlers registered with -1 check
// their own argument count through argCount; those registered with 1 read a[0] directly.
const MemberTable& Stream::members() const {
  using M = Members<Stream>;
  using S = Stream;
  static const MemberTable t{
      M::method("Open", &S::Open, -1),
      M::method("Close", &S::Close, 0),
      M::get("Type", &S::GetType),
      M::put("Type", &S::SetType, 1, AllByVal),
      M::get("Charset", &S::GetCharset),
      M::put("Charset", &S::SetCharset, 1, AllByVal),
      M::get("Mode", &S::GetMode),
      M::put("Mode", &S::SetMode, 1, AllByVal),
      M::get("LineSeparator", &S::GetLineSeparator),
      M::put("LineSeparator", &S::SetLineSeparator, 1, AllByVal),
      M::get("State", &S::State),
      M::method("Write", &S::Write, 1, AllByVal),
      M::method("Read", &S::Read, -1),
      M::method("WriteText", &S::WriteText, -1),
      M::method("ReadText", &S::ReadText, -1),
      M::get("Position", &S::GetPosition),
      M::put("Position", &S::SetPosition, 1, AllByVal),
      M::get("Size", &S::Size),
      M::get("EOS", &S::EOS),
      M::method("SetEOS", &S::SetEOS, 0),
      M::method("SaveToFile", &S::SaveToFile, -1),
      M::method("LoadFromFile", &S::LoadFromFile, 1, AllByVal),
      M::method("CopyTo", &S::CopyTo, -1),
      M::method("Flush", &S::Nothing, 0),
      M::method("Cancel", &S::Nothing, 0),
      M::method("SkipLine", &S::SkipLine, 0),
  };
  return t;
}

Variant Stream::Open(Args a) {
  argCount(a, 0, 5, "Stream.Open");
  // Opening from a URL or a record is not offered: only an empty stream.
  if (hasArg(a, 0) && !(a[0].isString() && a[0].str().empty())) raiseStream(ArgumentsWrong);
  if (hasArg(a, 1)) mode_ = a[1].lng();
  open();
  return {};
}
Variant Stream::Close(Args) {
  close();
  return {};
}
Variant Stream::GetType(Args) { return Variant(type_); }
Variant Stream::SetType(Args a) {
  setType(a[0].lng());
  return {};
}
Variant Stream::GetCharset(Args) { return Variant(charset_); }
Variant Stream::SetCharset(Args a) {
  setCharset(a[0].str());
  return {};
}
Variant Stream::GetMode(Args) { return Variant(mode_); }
Variant Stream::SetMode(Args a) {
  if (open_) raiseStream(ObjectOpen);
  mode_ = a[0].lng();
  return {};
}
Variant Stream::GetLineSeparator(Args) { return Variant(lineSep_); }
Variant Stream::SetLineSeparator(Args a) {
  setLineSeparator(a[0].lng());
  return {};
}
Variant Stream::State(Args) { return Variant(open_ ? 1 : 0); }
Variant Stream::Write(Args a) {
  write(bytesOf(a[0]));
  return {};
}
Variant Stream::Read(Args a) {
  argCount(a, 0, 1, "Stream.Read");
  return Variant(read(longArg(a, 0, -1)));
}
Variant Stream::WriteText(Args a) {
  argCount(a, 1, 2, "Stream.WriteText");
  // Only an option of exactly 1 appends the line separator.
  writeText(a[0].text(), longArg(a, 1, 0) == 1);
  return {};
}
Variant Stream::ReadText(Args a) {
  argCount(a, 0, 1, "Stream.ReadText");
  return Variant(readText(longArg(a, 0, -1)));
}
Variant Stream::GetPosition(Args) { return Variant(static_cast<long long>(position())); }
Variant Stream::SetPosition(Args a) {
  setPosition(a[0].int64());
  return {};
}
Variant Stream::Size(Args) { return Variant(static_cast<long long>(size())); }
Variant Stream::EOS(Args) { return Variant(eos()); }
Variant Stream::SetEOS(Args) {
  setEOS();
  return {};
}
Variant Stream::SaveToFile(Args a) {
  argCount(a, 1, 2, "Stream.SaveToFile");
  saveToFile(a[0].str(), static_cast<int>(longArg(a, 1, SaveCreateNotExist)));
  return {};
}
Variant Stream::LoadFromFile(Args a) {
  loadFromFile(a[0].str());
  return {};
}
Variant Stream::CopyTo(Args a) {
  argCount(a, 1, 2, "Stream.CopyTo");
  // An argument that is not a Stream yields null here and is refused before anything is read.
  auto dest = as<Stream>(a[0]);
  if (!dest) raiseStream(ArgumentsWrong);
  copyTo(*dest, longArg(a, 1, -1));
  return {};
}
// Goes through readText, so it needs an open text stream; at the end it does nothing.
Variant Stream::SkipLine(Args) {
  readText(-2);
  return {};
}
Variant Stream::Nothing(Args) {
  needOpen();
  return {};
}

}  // namespace qw::fs
