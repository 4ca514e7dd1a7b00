// Stream: the platform's byte and text stream ("ADODB.Stream"). It lives
// here with the other platform objects around files and bytes.
//
// Bytes in a Variant: the original carried binary data as byte arrays. Here
// binary data travels as a Variant String holding the raw bytes (not UTF-8
// text): XMLHTTP.responseBody, Stream.Read, Stream.Write and
// Response.BinaryWrite all carry bytes that way, so responseBody ->
// Stream.Write -> ReadText decodes a fetched page. Write also takes an
// array of numbers, one byte each.
//
// Rules it keeps:
// - Type 1 is binary (Read/Write), 2 text (ReadText/WriteText); using the
//   other kind's members raises 3219. Type and Charset change only at
//   Position 0.
// - Charset names go to the code-page layer ("gb2312", "utf-8", "big5");
//   the default "unicode" is UTF-16LE, written with a byte-order mark at the
//   start of the stream, as the original did. A mark at the start is
//   skipped when text is read.
// - Position and Size count bytes; Write overwrites from Position and
//   extends; SetEOS cuts at Position. Reading at the end gives "".
// - SaveToFile writes the whole stream through a temporary file and a
//   rename; option 1 (the default) refuses an existing file, 2 overwrites;
//   any failure raises 3004. LoadFromFile failures raise 3002.
// - Members other than Open, Type, Charset, Mode, LineSeparator and State
//   raise 3704 while the stream is closed.
#pragma once

#include <string>
#include <string_view>

#include "host/com/Dispatch.h"

namespace qw::fs {

class Stream : public Dispatch {
 public:
  enum { Binary = 1, Text = 2 };
  enum { SaveCreateNotExist = 1, SaveCreateOverWrite = 2 };
  static constexpr long ArgumentsWrong = 3001;
  static constexpr long FileNotOpened = 3002;
  static constexpr long WriteFailed = 3004;
  static constexpr long ObjectOpen = 3705;
  static constexpr long ObjectClosed = 3704;
  static constexpr long NotAllowedHere = 3219;

  void open();
  void close();
  bool isOpen() const { return open_; }
  int type() const { return type_; }
  void setType(int type);
  const std::string& charset() const { return charset_; }
  void setCharset(std::string_view charset);
  void setLineSeparator(int sep);  // -1 CR LF, 13 CR, 10 LF

  void write(std::string_view bytes);
  std::string read(long n = -1);              // -1: the rest
  void writeText(std::string_view utf8, bool line = false);
  std::string readText(long n = -1);          // -1: the rest, -2: one line
  size_t position() const;
  void setPosition(long long pos);
  size_t size() const;
  bool eos() const;
  void setEOS();
  void saveToFile(const std::string& path, int options = SaveCreateNotExist);
  void loadFromFile(const std::string& path);
  void copyTo(Stream& dest, long n = -1);
  // The whole content, whatever the position.
  const std::string& bytes() const { return data_; }

  const MemberTable& members() const override;
  std::string_view className() const override { return "Stream"; }

 private:
  void needOpen() const;
  void needType(int t) const;
  void putBytes(std::string_view bytes);
  std::string encodeText(std::string_view utf8) const;
  std::string decodeText(std::string_view bytes) const;
  std::string separator() const;

  Variant Open(Args a);
  Variant Close(Args);
  Variant GetType(Args);
  Variant SetType(Args a);
  Variant GetCharset(Args);
  Variant SetCharset(Args a);
  Variant GetMode(Args);
  Variant SetMode(Args a);
  Variant GetLineSeparator(Args);
  Variant SetLineSeparator(Args a);
  Variant State(Args);
  Variant Write(Args a);
  Variant Read(Args a);
  Variant WriteText(Args a);
  Variant ReadText(Args a);
  Variant GetPosition(Args);
  Variant SetPosition(Args a);
  Variant Size(Args);
  Variant EOS(Args);
  Variant SetEOS(Args);
  Variant SaveToFile(Args a);
  Variant LoadFromFile(Args a);
  Variant CopyTo(Args a);
  Variant SkipLine(Args);
  Variant Nothing(Args);

  bool open_ = false;
  int type_ = Text;
  int mode_ = 0;
  int lineSep_ = -1;
  std::string charset_ = "Unicode";
  std::string data_;
  size_t pos_ = 0;
};

}  // namespace qw::fs
