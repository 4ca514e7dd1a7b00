// The password digest the site stores: MD5 over a message built from the
// characters' code page 936 codes.
//
// A character code page 936 writes in one byte contributes that byte; a
// double-byte character contributes its two bytes read as a signed 16-bit
// number, widened with its sign, ORed into the message word at the
// character's position (so its lead byte and sign bits fill the higher bytes
// of that word and never spill into the next). The length words count
// characters. For text of single-byte characters this is exactly RFC 1321
// MD5 of the bytes. Stored passwords depend on every detail of this packing,
// so it must not change.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qw::common {

class Md5Digest {
 public:
  // 32 lowercase hex digits of the digest of `text` (UTF-8).
  static std::string full(std::string_view text);
  // Digits 9 to 24 of full(): the 16-character form the site stores.
  static std::string shortForm(std::string_view text);

  // The message words for `text` (exposed for tests of the packing).
  static std::vector<uint32_t> messageWords(std::string_view text);
  // The code a character contributes (see the class comment).
  static int32_t charCode(char32_t cp);
};

}  // namespace qw::common
