// TextStream: a text file opened for reading, writing or appending.
//
// On disk text is code page 936 (or UTF-16LE when opened as Unicode);
// inside it is UTF-8, and Read(n), Column and Skip count characters. A read
// stream decodes the whole file when opened (bad bytes become U+FFFD). A
// write stream replaces the file whole: it writes a temporary file beside it
// and renames it over the old one on Close (or when the last reference
// goes), so a reader never sees half a file. A write stream destroyed while
// an exception unwinds past it is dropped instead: the page that failed
// half-way leaves the old file as it was. An append stream writes in
// place. Lines end at CR LF, LF or a lone CR; WriteLine writes CR LF as the
// original platform did. Reading at the end raises 62; reading a write
// stream or writing a read stream raises 54.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "host/com/Dispatch.h"
#include "host/fs/AtomicFile.h"

namespace qw::fs {

class TextStream : public Dispatch {
 public:
  enum IoMode { ForReading = 1, ForWriting = 2, ForAppending = 8 };
  enum Format { Default = -2, Unicode = -1, Ascii = 0 };

  // Opens `path` (a disk path). For writing and appending the file need not
  // exist; the caller decides whether that is allowed.
  static std::shared_ptr<TextStream> open(const std::string& path, int iomode, int format);
  ~TextStream() override;

  std::string readAll();
  std::string readLine();
  std::string read(long chars);
  void skip(long chars);
  void skipLine();
  bool atEndOfStream() const;
  bool atEndOfLine() const;
  long line() const { return line_; }
  long column() const { return column_; }
  void write(std::string_view text);
  void writeLine(std::string_view text);
  void writeBlankLines(long n);
  void close();

  const MemberTable& members() const override;
  std::string_view className() const override { return "TextStream"; }

 private:
  TextStream(std::string path, int iomode, bool unicode);
  void needRead() const;
  void needWrite() const;
  void needMore() const;
  // Advances past one character (or a line end) and keeps Line/Column.
  size_t charEnd(size_t pos) const;
  void track(std::string_view consumed);
  std::string encode(std::string_view text) const;

  Variant ReadAll(Args);
  Variant ReadLine(Args);
  Variant Read(Args a);
  Variant Skip(Args a);
  Variant SkipLine(Args);
  Variant AtEndOfStream(Args);
  Variant AtEndOfLine(Args);
  Variant Line(Args);
  Variant Column(Args);
  Variant Write(Args a);
  Variant WriteLine(Args a);
  Variant WriteBlankLines(Args a);
  Variant Close(Args);

  std::string path_;
  int mode_;
  bool unicode_;
  bool closed_ = false;
  std::string text_;  // read mode: the decoded file
  size_t pos_ = 0;
  long line_ = 1;
  long column_ = 1;
  bool pendingCr_ = false;  // a CR just consumed; a following LF ends the same line
  std::unique_ptr<AtomicFile> out_;  // write mode
  int appendFd_ = -1;                // append mode
  int unwinding_ = 0;  // exceptions in flight when opened
};

}  // namespace qw::fs
