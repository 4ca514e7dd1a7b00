// Base64: the standard alphabet with padding (RFC 4648, section 4) over
// libcrypto's block coder: the text form of the stored secrets and password
// hashes, plain ASCII that any text column keeps.
//
// decode() accepts only the canonical spelling of a value (padding in
// place, the unused low bits of the last character zero), so no two texts
// decode alike and a stored value changed in any character is noticed.
// Stateless; safe from any thread.
#pragma once

#include <string>
#include <string_view>

namespace qw::crypto {

class Base64 {
 public:
  static std::string encode(std::string_view bytes);
  // The bytes of `text`; false when it is empty or not canonical base64.
  static bool decode(std::string_view text, std::string& bytes);
};

}  // namespace qw::crypto
