// SecretBox: keeps a short secret (such as the mail server's password)
// encrypted at rest while it stays recoverable by whoever holds the key.
//
// Rules kept here:
// - AES-256-GCM with a fresh random 12-byte nonce for every seal, so the
//   same text never seals to the same value twice.
// - The sealed text form is "enc1:" + base64(nonce | ciphertext | 16-byte
//   tag); it is plain ASCII and safe to store in any text column.
// - open() succeeds only when the value is untouched and the key is the one
//   that sealed it; any other value gives false and leaves nothing behind.
// - The process key is set once by the server from its settings and is
//   never logged or shown in an error; keys are exactly 32 bytes.
#pragma once

#include <string>
#include <string_view>

namespace qw::crypto {

class SecretBox {
 public:
  static constexpr size_t kKeyBytes = 32;

  // Seals `plain` with `key` (32 bytes; raises otherwise).
  static std::string seal(std::string_view plain, std::string_view key);
  // Opens a sealed value; false on tampering, a wrong key or a value that
  // is not sealed.
  static bool open(std::string_view sealed, std::string_view key, std::string& plain);
  // Whether `text` has the sealed form's prefix (it may still not open).
  static bool isSealed(std::string_view text);

  // The process-wide key: 32 bytes (raises otherwise).
  static void setKey(std::string_view key);
  static bool hasKey();
  // seal/open with the process key; seal raises when no key is set, open
  // gives false.
  static std::string seal(std::string_view plain);
  static bool open(std::string_view sealed, std::string& plain);

  // A new random key, as 64 lower-case hex digits (the settings file form).
  static std::string newKeyHex();
  // The key of a 64-hex-digit text; false when it is not one.
  static bool keyFromHex(std::string_view hex, std::string& key);
};

}  // namespace qw::crypto
