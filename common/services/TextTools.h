// TextTools: members of the service object Common that shape short texts
// and make names and keys: cutting to a display width, two-line titles,
// display width, unsafe characters, e-mail form, random digits and
// characters, content-page paths and new folder and content keys.
//
// Rules kept here:
// - Display width is the code page 936 rule of host/text (a character the
//   page writes in two bytes counts two); nothing here re-derives it.
// - Random values come from the host's per-thread generator, seeded once
//   from the system's entropy: two calls in the same clock tick differ.
// - Keys are checked against the stored rows over a bound parameter; they
//   are unique against stored rows only, not against keys another request
//   has made but not stored yet.
// Each member takes the late-bound arguments of the call; Common's member
// table forwards to these.
#pragma once

#include <string>
#include <string_view>

#include "common/services/Common.h"

namespace qw::common {

class TextTools {
 public:
  explicit TextTools(Common& c) : c_(c) {}

  Variant GotTopic(Args a);
  Variant ListTitle(Args a);
  Variant ReplaceBadChar(Args a);
  Variant IsValidEmail(Args a);
  Variant strLength(Args a);
  Variant MakeRandom(Args a);
  Variant MakeRandomChar(Args a);
  Variant GetFileName(Args a);
  Variant GetClassID(Args a);
  Variant GetInfoID(Args a);

  // Native forms, for other parts and C++ callers.
  // `s` cut to `width` (a number; anything else raises type mismatch), in
  // entity form: see GotTopic.
  static std::string cutToWidth(std::string_view s, const Variant& width);
  // `n` random decimal digits ("" for n < 1).
  static std::string randomDigits(long n);
  static bool validEmail(std::string_view email);

 private:
  Common& c_;
};

}  // namespace qw::common
