/*
 * Encrypts short texts with libcrypto's EVP calls and packs each result into one prefixed base64
 * line. The keyed seal() writes nonce, ciphertext and tag into a single buffer, and the keyed
 * open() takes it apart by the same fixed offsets, so the two must change together. The overloads
 * without a key argument copy the process key out under its mutex, pass the copy to the keyed ones
 * and wipe it afterwards. That key lives in one function-local static, which setKey() must fill
 * before the keyless seal() can work.
 */
#include "host/crypto/SecretBox.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>
#include <mutex>

#include "host/core/Error.h"
#include "host/crypto/Base64.h"

namespace qw::crypto {

namespace {

constexpr std::string_view kPrefix = "enc1:";
constexpr size_t kNonceBytes = 12;
constexpr size_t kTagBytes = 16;
constexpr const char* kSource = "SecretBox";

struct CtxFree {
  void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using Ctx = std::unique_ptr<EVP_CIPHER_CTX, CtxFree>;

const unsigned char* bytes(std::string_view s) { return reinterpret_cast<const unsigned char*>(s.data()); }
unsigned char* bytes(std::string& s) { return reinterpret_cast<unsigned char*>(s.data()); }

void requireKey(std::string_view key) {
  if (key.size() != SecretBox::kKeyBytes)
    raise(err::InvalidProcedureCall, "the key must be 32 bytes", kSource);
}

// The process key; a copy is taken under the lock so that a concurrent
// setKey never changes a key in use.
struct ProcessKey {
  std::mutex lock;
  std::string key;

  ~ProcessKey() { OPENSSL_cleanse(key.data(), key.size()); }
};

ProcessKey& processKey() {
  static ProcessKey k;
  return k;
}

// Returns a copy, so the lock is not held while encrypting; the copy is empty until setKey() has
// run.
std::string currentKey() {
  ProcessKey& k = processKey();
  std::lock_guard<std::mutex> g(k.lock);
  return k.key;
}

}  // namespace

std::string SecretBox::seal(std::string_view plain, std::string_view key) {
  requireKey(key);
  // GCM ciphertext is as long as the plaintext, so the size is known up front: "secret" (6 bytes)
  // gives 12 + 6 + 16 = 34 bytes, 48 base64 characters, 53 with the prefix.
  std::string box(kNonceBytes + plain.size() + kTagBytes, '\0');
  unsigned char* nonce = bytes(box);
  unsigned char* cipher = nonce + kNonceBytes;
  if (RAND_bytes(nonce, kNonceBytes) != 1) raise(err::General, "no random bytes for the nonce", kSource);

  Ctx ctx(EVP_CIPHER_CTX_new());
  int n = 0, tail = 0;
  // The chain stops at the first failure, a null context included. No nonce length is set because
  // 12 bytes is GCM's default, and the tag can be read only after the final call.
  bool ok = ctx && EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, bytes(key), nonce) == 1 &&
            EVP_EncryptUpdate(ctx.get(), cipher, &n, bytes(plain), static_cast<int>(plain.size())) == 1 &&
            EVP_EncryptFinal_ex(ctx.get(), cipher + n, &tail) == 1 &&
            EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagBytes, cipher + plain.size()) == 1;
  if (!ok) raise(err::General, "encryption failed", kSource);
  return std::string(kPrefix) + Base64::encode(box);
}

bool SecretBox::open(std::string_view sealed, std::string_view key, std::string& plain) {
  if (!isSealed(sealed) || key.size() != kKeyBytes) return false;
  std::string box;
  // The minimum of 28 bytes, which is a sealed empty text, also keeps the unsigned subtraction for
  // the length below from wrapping.
  if (!Base64::decode(sealed.substr(kPrefix.size()), box) || box.size() < kNonceBytes + kTagBytes) return false;
  const unsigned char* nonce = bytes(std::string_view(box));
  const unsigned char* cipher = nonce + kNonceBytes;
  size_t length = box.size() - kNonceBytes - kTagBytes;
  std::string tag = box.substr(kNonceBytes + length);

  std::string out(length, '\0');
  Ctx ctx(EVP_CIPHER_CTX_new());
  int n = 0, tail = 0;
  // The tag must be set before the final call, since that is the step which compares it; the
  // update call already yields plaintext that nothing has verified yet.
  bool ok = ctx && EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, bytes(key), nonce) == 1 &&
            EVP_DecryptUpdate(ctx.get(), bytes(out), &n, cipher, static_cast<int>(length)) == 1 &&
            EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagBytes, tag.data()) == 1 &&
            EVP_DecryptFinal_ex(ctx.get(), bytes(out) + n, &tail) == 1;
  if (!ok) {
    // Whatever was decrypted before the tag failed is not to be trusted or kept.
    OPENSSL_cleanse(out.data(), out.size());
    return false;
  }
  // The caller's string is written only here, so after a failure it still holds its earlier value.
  plain = std::move(out);
  return true;
}

bool SecretBox::isSealed(std::string_view text) { return text.starts_with(kPrefix); }

void SecretBox::setKey(std::string_view key) {
  requireKey(key);
  ProcessKey& k = processKey();
  std::lock_guard<std::mutex> g(k.lock);
  // Wiping and assigning happen under the lock currentKey() takes, so a reader gets the whole old
  // key or the whole new one.
  OPENSSL_cleanse(k.key.data(), k.key.size());
  k.key.assign(key);
}

bool SecretBox::hasKey() {
  ProcessKey& k = processKey();
  std::lock_guard<std::mutex> g(k.lock);
  return !k.key.empty();
}

std::string SecretBox::seal(std::string_view plain) {
  std::string key = currentKey();
  if (key.empty()) raise(err::General, "no key is set for stored secrets", kSource);
  std::string sealed = seal(plain, key);
  OPENSSL_cleanse(key.data(), key.size());
  return sealed;
}

bool SecretBox::open(std::string_view sealed, std::string& plain) {
  // With no key set the copy is empty, and the keyed open() refuses it by its length.
  std::string key = currentKey();
  bool ok = open(sealed, key, plain);
  OPENSSL_cleanse(key.data(), key.size());
  return ok;
}

std::string SecretBox::newKeyHex() {
  unsigned char key[kKeyBytes];
  if (RAND_bytes(key, sizeof key) != 1) raise(err::General, "no random bytes for a key", kSource);
  static const char kHex[] = "0123456789abcdef";
  std::string hex;
  for (unsigned char b : key) {
    hex += kHex[b >> 4];
    hex += kHex[b & 15];
  }
  OPENSSL_cleanse(key, sizeof key);
  return hex;
}

bool SecretBox::keyFromHex(std::string_view hex, std::string& key) {
  if (hex.size() != 2 * kKeyBytes) return false;
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  std::string out;
  for (size_t i = 0; i < hex.size(); i += 2) {
    // The high digit comes first: "Ff" gives 15 * 16 + 15 = 255. One bad digit ends the call
    // before the caller's key is touched.
    int hi = digit(hex[i]), lo = digit(hex[i + 1]);
    if (hi < 0 || lo < 0) return false;
    out += static_cast<char>(hi * 16 + lo);
  }
  key = std::move(out);
  return true;
}

}  // namespace qw::crypto
