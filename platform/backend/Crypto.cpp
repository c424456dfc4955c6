/*
 * Wraps libcrypto's digest and random generator so that both give lower-case hex text, and an
 * empty string on failure.
 */
#include "platform/backend/Crypto.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <vector>

namespace mvz {

namespace {
// High half first: the byte 0xA7 becomes "a7", so n bytes give 2n digits.
std::string hex(const unsigned char* p, std::size_t n) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  out.reserve(n * 2);
  for (std::size_t i = 0; i < n; ++i) {
    out += digits[p[i] >> 4];
    out += digits[p[i] & 15];
  }
  return out;
}
}  // namespace

std::string sha256Hex(std::string_view bytes) {
  unsigned char md[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), md, &len, EVP_sha256(), nullptr) != 1) return {};
  return hex(md, len);
}

// Asking for 0 bytes also gives the empty string, so callers can treat empty as failure.
std::string randomHex(std::size_t bytes) {
  std::vector<unsigned char> buf(bytes);
  if (bytes == 0 || RAND_bytes(buf.data(), int(bytes)) != 1) return {};
  return hex(buf.data(), bytes);
}

}  // namespace mvz
