#include "host/crypto/PasswordHash.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <semaphore>
#include <thread>

#include "host/core/Error.h"
#include "host/crypto/Base64.h"

namespace qw::crypto {

namespace {

constexpr const char* kSource = "PasswordHash";

// The scrypt cost figures.
struct Cost {
  uint64_t logN, r, p;
  bool operator==(const Cost&) const = default;
};

// N = 2^14, r = 8, p = 1: 16 MiB and about 50 ms a derivation here, the
// figures scrypt's author gives for interactive logins.
constexpr Cost kCost{14, 8, 1};
constexpr size_t kSaltBytes = 16;
constexpr size_t kKeyBytes = 32;

// What a stored row may ask for before it is taken as tampered: at most
// 1 GiB of working memory and 16 lanes.
constexpr uint64_t kMaxMemory = uint64_t{1} << 30;
bool withinBounds(const Cost& c) {
  return c.logN >= 1 && c.logN <= 20 && c.r >= 1 && c.r <= 32 && c.p >= 1 && c.p <= 16 &&
         (uint64_t{128} * c.r << c.logN) <= kMaxMemory;
}

// The derivations running at once, at most one a core.
class DerivationSlots {
 public:
  DerivationSlots() : free_(std::clamp<unsigned>(std::thread::hardware_concurrency(), 1, 256)) {}
  void take() { free_.acquire(); }
  void give() { free_.release(); }

 private:
  std::counting_semaphore<256> free_;
};

DerivationSlots& slots() {
  static DerivationSlots s;
  return s;
}

std::string derive(std::string_view typed, std::string_view salt, const Cost& c, size_t keyBytes) {
  std::string key(keyBytes, '\0');
  const uint64_t n = uint64_t{1} << c.logN;
  // scrypt's working memory: the large table and the lanes' blocks.
  const uint64_t memory = 128 * c.r * (n + 2) + 128 * c.r * c.p + (uint64_t{1} << 20);
  slots().take();
  int ok = EVP_PBE_scrypt(typed.data(), typed.size(), reinterpret_cast<const unsigned char*>(salt.data()),
                          salt.size(), n, c.r, c.p, memory, reinterpret_cast<unsigned char*>(key.data()),
                          key.size());
  slots().give();
  if (ok != 1) raise(err::OutOfMemory, "the password's key derivation failed", kSource);
  return key;
}

std::string costText(const Cost& c) {
  return "ln=" + std::to_string(c.logN) + ",r=" + std::to_string(c.r) + ",p=" + std::to_string(c.p);
}

// Reads "<name>=<digits>" from the front of `text`, then `next` (or the end).
bool readFigure(std::string_view& text, std::string_view name, char next, uint64_t& value) {
  if (!text.starts_with(name) || text.size() <= name.size() || text[name.size()] != '=') return false;
  const char* begin = text.data() + name.size() + 1;
  const char* end = text.data() + text.size();
  auto [stop, ec] = std::from_chars(begin, end, value);
  if (ec != std::errc() || stop == begin || *begin == '0') return false;
  if (next) {
    if (stop == end || *stop != next) return false;
    ++stop;
  } else if (stop != end) {
    return false;
  }
  text.remove_prefix(static_cast<size_t>(stop - text.data()));
  return true;
}

struct Stored {
  Cost cost{};
  std::string salt, key;
};

// The parts of a stored form; false when it is not one, or asks for more
// than the bounds allow.
bool parse(std::string_view stored, Stored& s) {
  if (!stored.starts_with(PasswordHash::kScheme)) return false;
  std::string_view rest = stored.substr(PasswordHash::kScheme.size());
  size_t a = rest.find('$');
  if (a == std::string_view::npos) return false;
  size_t b = rest.find('$', a + 1);
  if (b == std::string_view::npos || rest.find('$', b + 1) != std::string_view::npos) return false;
  std::string_view figures = rest.substr(0, a);
  if (!readFigure(figures, "ln", ',', s.cost.logN) || !readFigure(figures, "r", ',', s.cost.r) ||
      !readFigure(figures, "p", 0, s.cost.p) || !withinBounds(s.cost))
    return false;
  return Base64::decode(rest.substr(a + 1, b - a - 1), s.salt) && s.salt.size() <= 64 &&
         Base64::decode(rest.substr(b + 1), s.key) && s.key.size() >= 16 && s.key.size() <= 64;
}

}  // namespace

std::string PasswordHash::hash(std::string_view typed) {
  std::string salt(kSaltBytes, '\0');
  if (RAND_bytes(reinterpret_cast<unsigned char*>(salt.data()), static_cast<int>(salt.size())) != 1)
    raise(err::General, "no random bytes for a salt", kSource);
  return std::string(kScheme) + costText(kCost) + "$" + Base64::encode(salt) + "$" +
         Base64::encode(derive(typed, salt, kCost, kKeyBytes));
}

PasswordHash::Verdict PasswordHash::check(std::string_view stored, std::string_view typed,
                                          std::string_view legacyDigest) {
  Verdict v;
  Stored s;
  if (parse(stored, s)) {
    v.matches = sameBytes(derive(typed, s.salt, s.cost, s.key.size()), s.key);
    if (v.matches && !(s.cost == kCost && s.salt.size() == kSaltBytes && s.key.size() == kKeyBytes))
      v.replacement = hash(typed);
    return v;
  }
  // The legacy form, a missing account or a damaged row: the derivation
  // every check costs, kept as the replacement when the legacy digest
  // matches.
  std::string fresh = hash(typed);
  v.matches = !stored.starts_with(kScheme) && !legacyDigest.empty() && sameBytes(stored, legacyDigest);
  if (v.matches) v.replacement = std::move(fresh);
  return v;
}

bool PasswordHash::sameBytes(std::string_view a, std::string_view b) {
  return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::string PasswordHash::fingerprint(std::string_view stored) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  if (EVP_Digest(stored.data(), stored.size(), digest, &size, EVP_sha256(), nullptr) != 1)
    raise(err::General, "SHA-256 failed", kSource);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (unsigned int i = 0; i < 16 && i < size; ++i) {
    out += kHex[digest[i] >> 4];
    out += kHex[digest[i] & 15];
  }
  return out;
}

}  // namespace qw::crypto
