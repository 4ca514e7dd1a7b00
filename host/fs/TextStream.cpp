/*
 * Turns a disk file into a stream of UTF-8 text with a position, and puts a scriptable face on it.
 * open() checks the format and the path, then fills text_ for reading, out_ for replacing or
 * appendFd_ for appending, so a stream uses one of the three. Reads cut pieces from text_ at pos_
 * and pass what they consumed to track(); writes encode first and pass their text to track()
 * afterwards. close() commits or releases the target, and the destructor calls it too. The
 * capitalised methods at the end unpack script arguments and forward to the lower-case ones.
 */
#include "host/fs/TextStream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <exception>

#include "host/fs/FileIO.h"
#include "host/fs/FsUtil.h"
#include "host/text/CodePage.h"

namespace qw::fs {

namespace {

constexpr std::string_view kUtf16Bom = "\xFF\xFE";

// UTF-8 continuation bytes have the top bits 10: 0xB8 & 0xC0 is 0x80, while the lead byte 0xE4
// gives 0xC0.
bool isContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Picks the most telling error: with no directory "a", "a/b.txt" raises PathNotFound; with "a"
// present it raises FileNotFound.
[[noreturn]] void raiseMissing(const std::string& path) {
  if (isDirectory(path)) raiseFs(err::PermissionDenied, path);
  std::string parent = parentOf(path);
  if (!parent.empty() && !isDirectory(parent)) raiseFs(err::PathNotFound, path);
  raiseFs(err::FileNotFound, path);
}

// write() may take fewer bytes than offered, so the loop drops what was taken and offers the rest.
// After a failure, the bytes already taken stay in the file.
void writeAll(int fd, std::string_view bytes, const std::string& path) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) raiseErrno(errno, err::PathNotFound, path);
    bytes.remove_prefix(static_cast<size_t>(n));
  }
}

}  // namespace

TextStream::TextStream(std::string path, int iomode, bool unicode)
    : path_(std::move(path)), mode_(iomode), unicode_(unicode),
      unwinding_(std::uncaught_exceptions()) {}

std::shared_ptr<TextStream> TextStream::open(const std::string& path, int iomode, int format) {
  if (format != Default && format != Unicode && format != Ascii)
    raiseFs(err::InvalidProcedureCall, path);
  struct stat st;
  bool exists = statPath(path, st);
  if (exists && S_ISDIR(st.st_mode)) raiseFs(err::PermissionDenied, path);
  switch (iomode) {
    case ForReading: {
      std::string bytes;
      if (!readFile(path, bytes)) raiseMissing(path);
      bool unicode = format == Unicode || (format == Default && bytes.starts_with(kUtf16Bom));
      std::shared_ptr<TextStream> s(new TextStream(path, iomode, unicode));
      if (unicode) {
        // The mark is removed before decoding so that it does not become the first character.
        // Unicode asked for outright also accepts a file without one.
        if (bytes.starts_with(kUtf16Bom)) bytes.erase(0, 2);
        if (!text::decode(bytes, "UTF-16LE", s->text_)) s->text_.clear();
      } else {
        s->text_ = text::fromCp936(bytes);
      }
      return s;
    }
    case ForWriting: {
      // A rename over a file does not consult that file's own write permission, so a read-only
      // target has to be refused here.
      if (exists && isReadOnly(st)) raiseFs(err::PermissionDenied, path);
      bool unicode = format == Unicode;
      std::shared_ptr<TextStream> s(new TextStream(path, iomode, unicode));
      s->out_ = std::make_unique<AtomicFile>(path);
      if (unicode) s->out_->write(kUtf16Bom);
      return s;
    }
    case ForAppending: {
      if (exists && isReadOnly(st)) raiseFs(err::PermissionDenied, path);
      bool unicode = format == Unicode;
      std::shared_ptr<TextStream> s(new TextStream(path, iomode, unicode));
      s->appendFd_ = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
      if (s->appendFd_ < 0) raiseErrno(errno, err::PathNotFound, path);
      // The mark belongs only at the very start of a file. The exists test comes first, so st is
      // not read for a file that was not there.
      if (unicode && (!exists || st.st_size == 0)) writeAll(s->appendFd_, kUtf16Bom, path);
      return s;
    }
    default: raiseFs(err::InvalidProcedureCall, path);
  }
}

TextStream::~TextStream() {
  // Dropping out_ first leaves close() nothing to commit. Comparing with the count at opening
  // matters for a stream used inside cleanup code: opened at 1 and destroyed at 1, it still
  // commits; opened at 0 and destroyed at 1, it is dropped.
  if (out_ && std::uncaught_exceptions() > unwinding_) out_.reset();
  try {
    close();
  } catch (...) {
    // A destructor cannot report; the temporary file is removed and the old
    // file stays as it was.
  }
}

void TextStream::needRead() const {
  if (closed_ || mode_ != ForReading) raiseFs(fserr::BadFileMode, path_);
}
void TextStream::needWrite() const {
  if (closed_ || mode_ == ForReading) raiseFs(fserr::BadFileMode, path_);
}
void TextStream::needMore() const {
  needRead();
  if (pos_ >= text_.size()) raiseFs(fserr::InputPastEnd, path_);
}

// CR and LF are separate characters here, so read(1) before a CR LF takes the CR alone.
size_t TextStream::charEnd(size_t pos) const {
  if (pos >= text_.size()) return pos;
  ++pos;
  while (pos < text_.size() && isContinuation(text_[pos])) ++pos;
  return pos;
}

void TextStream::track(std::string_view consumed) {
  for (char c : consumed) {
    if (c == '\n') {
      if (!pendingCr_) {
        ++line_;
        column_ = 1;
      }
      pendingCr_ = false;
    } else if (c == '\r') {
      ++line_;
      column_ = 1;
      pendingCr_ = true;
    } else {
      if (!isContinuation(c)) ++column_;
      pendingCr_ = false;
    }
  }
}

std::string TextStream::readAll() {
  needMore();
  std::string out = text_.substr(pos_);
  track(out);
  pos_ = text_.size();
  return out;
}

std::string TextStream::readLine() {
  needMore();
  size_t e = text_.find_first_of("\r\n", pos_);
  if (e == std::string::npos) e = text_.size();
  std::string out = text_.substr(pos_, e - pos_);
  size_t next = e;
  // With "ab\r\ncd" at position 0, e is 2 and next is 4: "ab" is returned, and track() also sees
  // the line end.
  if (next < text_.size()) next += (text_[e] == '\r' && e + 1 < text_.size() && text_[e + 1] == '\n') ? 2 : 1;
  track(std::string_view(text_).substr(pos_, next - pos_));
  pos_ = next;
  return out;
}

std::string TextStream::read(long chars) {
  if (chars < 0) raiseFs(err::InvalidProcedureCall, path_);
  if (chars == 0) {
    // Reading zero characters is allowed at the end of the text, so this checks the mode but not
    // for remaining input.
    needRead();
    return "";
  }
  needMore();
  size_t e = pos_;
  // Stops early at the end of the text, so the result may hold fewer characters than asked for.
  for (long i = 0; i < chars && e < text_.size(); ++i) e = charEnd(e);
  std::string out = text_.substr(pos_, e - pos_);
  track(out);
  pos_ = e;
  return out;
}

void TextStream::skip(long chars) { read(chars); }
void TextStream::skipLine() { readLine(); }

bool TextStream::atEndOfStream() const {
  needRead();
  return pos_ >= text_.size();
}

bool TextStream::atEndOfLine() const {
  needRead();
  return pos_ >= text_.size() || text_[pos_] == '\r' || text_[pos_] == '\n';
}

std::string TextStream::encode(std::string_view text) const {
  if (!unicode_) return text::toCp936(text);
  std::string out;
  text::encode(text, "UTF-16LE", out);
  return out;
}

void TextStream::write(std::string_view text) {
  // Must come before the choice below: a closed stream has neither out_ nor an open descriptor.
  needWrite();
  std::string bytes = encode(text);
  if (out_)
    out_->write(bytes);
  else
    writeAll(appendFd_, bytes, path_);
  // Counts the UTF-8 text, not the encoded bytes, and comes last so that a failed write leaves
  // Line and Column unmoved.
  track(text);
}

void TextStream::writeLine(std::string_view text) {
  std::string s(text);
  s += "\r\n";
  write(s);
}

void TextStream::writeBlankLines(long n) {
  std::string s;
  for (long i = 0; i < n; ++i) s += "\r\n";
  write(s);
}

void TextStream::close() {
  if (closed_) return;
  // Set before the commit, which may raise: a later close(), such as the destructor's, then
  // returns at once instead of committing again.
  closed_ = true;
  if (out_) {
    std::unique_ptr<AtomicFile> f = std::move(out_);
    f->commit();
  }
  if (appendFd_ >= 0) {
    ::close(appendFd_);
    appendFd_ = -1;
  }
  text_.clear();
}

const MemberTable& TextStream::members() const {
  using M = Members<TextStream>;
  static const MemberTable t{
      M::method("ReadAll", &TextStream::ReadAll, 0),
      M::method("ReadLine", &TextStream::ReadLine, 0),
      M::method("Read", &TextStream::Read, 1, AllByVal),
      M::method("Skip", &TextStream::Skip, 1, AllByVal),
      M::method("SkipLine", &TextStream::SkipLine, 0),
      M::get("AtEndOfStream", &TextStream::AtEndOfStream),
      M::get("AtEndOfLine", &TextStream::AtEndOfLine),
      M::get("Line", &TextStream::Line),
      M::get("Column", &TextStream::Column),
      M::method("Write", &TextStream::Write, 1, AllByVal),
      M::method("WriteLine", &TextStream::WriteLine, -1),
      M::method("WriteBlankLines", &TextStream::WriteBlankLines, 1, AllByVal),
      M::method("Close", &TextStream::Close, 0),
  };
  return t;
}

Variant TextStream::ReadAll(Args) { return readAll(); }
Variant TextStream::ReadLine(Args) { return readLine(); }
Variant TextStream::Read(Args a) { return read(a[0].lng()); }
Variant TextStream::Skip(Args a) {
  skip(a[0].lng());
  return {};
}
Variant TextStream::SkipLine(Args) {
  skipLine();
  return {};
}
Variant TextStream::AtEndOfStream(Args) { return atEndOfStream(); }
Variant TextStream::AtEndOfLine(Args) { return atEndOfLine(); }
Variant TextStream::Line(Args) { return Variant(line_); }
Variant TextStream::Column(Args) { return Variant(column_); }
Variant TextStream::Write(Args a) {
  write(a[0].text());
  return {};
}
// The table gives -1 for this method, so the argument count is checked here. Without an argument
// it writes just CR LF.
Variant TextStream::WriteLine(Args a) {
  argCount(a, 0, 1, "TextStream.WriteLine");
  writeLine(a.size() ? a[0].text() : std::string());
  return {};
}
Variant TextStream::WriteBlankLines(Args a) {
  writeBlankLines(a[0].lng());
  return {};
}
Variant TextStream::Close(Args) {
  close();
  return {};
}

}  // namespace qw::fs
