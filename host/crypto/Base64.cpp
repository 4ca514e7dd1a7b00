#include "host/crypto/Base64.h"

#include <openssl/evp.h>

namespace qw::crypto {

namespace {

const unsigned char* bytesOf(std::string_view s) { return reinterpret_cast<const unsigned char*>(s.data()); }
unsigned char* bytesOf(std::string& s) { return reinterpret_cast<unsigned char*>(s.data()); }

}  // namespace

std::string Base64::encode(std::string_view in) {
  std::string out(4 * ((in.size() + 2) / 3), '\0');
  int n = EVP_EncodeBlock(bytesOf(out), bytesOf(in), static_cast<int>(in.size()));
  out.resize(static_cast<size_t>(n));
  return out;
}

bool Base64::decode(std::string_view in, std::string& out) {
  if (in.empty() || in.size() % 4 != 0) return false;
  out.assign(in.size() / 4 * 3, '\0');
  int n = EVP_DecodeBlock(bytesOf(out), bytesOf(in), static_cast<int>(in.size()));
  if (n < 0) return false;
  // The decoder counts the padding as zero bytes.
  size_t pad = (in.back() == '=') + (in.size() > 1 && in[in.size() - 2] == '=');
  out.resize(static_cast<size_t>(n) - pad);
  // Only the one canonical spelling is accepted: the unused low bits of the
  // last character must be zero, so that no two texts decode alike.
  return encode(out) == in;
}

}  // namespace qw::crypto
