// UnsafeChars: the characters the site strips from names before it stores
// or compares them (and from passwords in the legacy digest form that the
// login still reads; passwords are hashed as typed now): the apostrophe,
// % ^ & ? ( ) < > [ ] { }, the slash and the backslash, ; : the double
// quote and the character with code 0.
//
// One definition for every writer and reader: Common.ReplaceBadChar, the
// installer that stores the first administrator's name, and anything else
// that must produce the same cleaned text. Removing them is byte-wise and
// safe on UTF-8: every one of them is ASCII, and no byte of a multi-byte
// UTF-8 sequence is.
#pragma once

#include <string>
#include <string_view>

namespace qw::common {

class UnsafeChars {
 public:
  // The 19 characters, in the order the removal applies them.
  static constexpr std::string_view kList{"'%^&?()<>[]{}/\\;:\"\0", 19};

  // `text` without any of them; everything else kept, nothing trimmed.
  static std::string remove(std::string_view text);
};

}  // namespace qw::common
