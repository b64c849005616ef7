/*
 * Turns bytes into the hex text of their MD5 digest, through OpenSSL in native builds and through
 * libmd where __EMSCRIPTEN__ is defined. Both routes end in ToHex, so a digest is spelled the same
 * way whichever library made it.
 */
#include "platform/storage/md5.h"

#include <md5.h>

#include <array>

#ifndef __EMSCRIPTEN__
#include <openssl/evp.h>
#endif

namespace nestfall {
namespace {

std::string ToHex(const unsigned char* digest, std::size_t length) {
  static constexpr char kHexDigits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(length * 2);
  for (std::size_t i = 0; i < length; ++i) {
    // The high half goes first: 0x3a gives 3, then 10, which is "3a".
    hex.push_back(kHexDigits[digest[i] >> 4]);
    hex.push_back(kHexDigits[digest[i] & 0x0f]);
  }
  return hex;
}

}  // namespace

std::string Md5HexWithLibmd(std::string_view bytes) {
  MD5_CTX context;
  MD5Init(&context);
  MD5Update(&context, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  std::array<std::uint8_t, MD5_DIGEST_LENGTH> digest{};
  MD5Final(digest.data(), &context);
  return ToHex(digest.data(), digest.size());
}

#ifdef __EMSCRIPTEN__
// The browser build has no OpenSSL.
std::string Md5Hex(std::string_view bytes) { return Md5HexWithLibmd(bytes); }
#else
std::string Md5Hex(std::string_view bytes) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int length = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_md5(), nullptr) != 1) {
    // Only an unusable crypto library gets here; an empty digest never matches a check entry.
    return {};
  }
  // The buffer fits the largest EVP digest, so only the bytes written, 16 for MD5, are converted.
  return ToHex(digest.data(), length);
}
#endif

}  // namespace nestfall
