// MimeMessage: one mail message as it goes on the wire.
//
// Text arrives as UTF-8 and leaves in the message's charset (code page 936
// for "gb2312", "gbk" and the like; a charset the converter does not know
// falls back to UTF-8 and says so). Rules it keeps:
// - Header text with non-ASCII characters becomes RFC 2047 encoded words
//   (=?charset?B?...?=), each at most 75 characters, never splitting a
//   character; an ASCII display name that needs it is quoted.
// - CR and LF never reach a header from a value (no header injection).
// - Lines end in CRLF. A body that is all ASCII with short lines goes as
//   7bit; any other body goes base64 in 76-character lines.
// - Bcc recipients are envelope-only: they never appear in a header.
// - Date, Message-ID and MIME-Version are always present.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qw::mail {

struct MailAddress {
  std::string address;  // "user@example.com"
  std::string name;     // display name, may be empty
};

struct MimeMessage {
  std::string charset = "gb2312";
  std::string contentType = "text/plain";
  MailAddress from;
  std::string replyTo;
  std::vector<MailAddress> to;
  std::vector<MailAddress> cc;
  int priority = 0;  // 1 (highest) .. 5; 0 writes no X-Priority
  std::string subject;
  std::string body;

  // The whole message: headers, blank line, body.
  std::string render() const;

  // Header text in `charset`: as is when ASCII, else encoded words.
  static std::string encodeHeaderText(std::string_view utf8, std::string_view charset);
  static std::string base64(std::string_view bytes, size_t lineLength = 0);
};

}  // namespace qw::mail
