// PasswordHash: how a password is stored and how a typed one is checked
// against what is stored. Every place that stores or checks an account's
// password goes through it: the console's login, its password pages and
// account form, the installer's first administrator, and (with the links)
// the friend-link owners' passwords.
//
// Rules kept here:
// - The stored form is "$scrypt$ln=14,r=8,p=1$" + base64(16 random bytes of
//   salt) + "$" + base64(32-byte key): scrypt (RFC 7914, libcrypto) of the
//   password's bytes exactly as typed, nothing stripped or trimmed. The
//   cost figures travel in the stored text, so rows made under other
//   figures still verify (within sane bounds: a row asking for more never
//   runs, it fails).
// - Any value without the "$scrypt$" prefix is a legacy digest (the site's
//   16-digit MD5 form). The caller hands over the digest that form gives
//   the typed password; it matches when equal and not empty. A match in the
//   legacy form, or under other cost figures, comes with the replacement in
//   the current form, for the caller to store in its place.
// - Every check costs one key derivation whatever the outcome (a missing
//   account is checked against ""), so its time tells no guesser whether
//   the account exists or which form it holds; comparisons take the same
//   time wherever two values differ (sameBytes).
// - A derivation takes 16 MiB: at most as many run at once as the machine
//   has cores, the others wait, so a flood of logins queues instead of
//   exhausting memory.
//
// Threading: no state but that limit; safe from any thread.
#pragma once

#include <string>
#include <string_view>

namespace qw::crypto {

class PasswordHash {
 public:
  static constexpr std::string_view kScheme = "$scrypt$";

  // The stored form of `typed`, with a fresh salt.
  static std::string hash(std::string_view typed);

  struct Verdict {
    bool matches = false;
    std::string replacement;  // the current form to store; "" when `stored` is current
  };
  // Whether `typed` is the password `stored` holds; `legacyDigest` is the
  // legacy digest of `typed` (see above).
  static Verdict check(std::string_view stored, std::string_view typed, std::string_view legacyDigest);

  // A short fingerprint of a stored form (hex of a SHA-256 prefix): enough
  // to notice that a password was changed without keeping the stored form
  // itself in memory. Equal stored forms give equal fingerprints.
  static std::string fingerprint(std::string_view stored);

  // Equality in a time that depends only on the lengths.
  static bool sameBytes(std::string_view a, std::string_view b);
};

}  // namespace qw::crypto
