/*
 * Makes random secrets and seeds, turns a secret into a digest and compares two texts. Random
 * secrets and digests come out as lowercase hexadecimal, and a failed random draw or digest
 * throws, so neither returns a half-made value.
 */
#include "tokens.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <stdexcept>

namespace nestfall::server {
namespace {

constexpr std::size_t kTokenBytes = 16;

std::string Hex(const unsigned char* bytes, std::size_t count) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  for (std::size_t i = 0; i < count; ++i) {
    // The high four bits come first, so the byte 0x3a becomes "3a".
    text += kDigits[bytes[i] >> 4];
    text += kDigits[bytes[i] & 15];
  }
  return text;
}

void RandomBytes(unsigned char* bytes, std::size_t count) {
  if (RAND_bytes(bytes, static_cast<int>(count)) != 1) {
    throw std::runtime_error("the system's random generator failed");
  }
}

}  // namespace

std::string NewToken() {
  std::array<unsigned char, kTokenBytes> bytes{};
  RandomBytes(bytes.data(), bytes.size());
  return Hex(bytes.data(), bytes.size());
}

std::string TokenDigest(std::string_view token) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int length = 0;
  if (EVP_Digest(token.data(), token.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1) {
    throw std::runtime_error("SHA-256 failed");
  }
  // SHA-256 sets length to 32, so only that part of the larger buffer becomes text: 64 digits.
  return Hex(digest.data(), length);
}

bool SameSecret(std::string_view a, std::string_view b) {
  // Sizes are compared first because CRYPTO_memcmp reads a.size() bytes from both texts.
  return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::uint32_t NewSeed() {
  std::array<unsigned char, 4> bytes{};
  RandomBytes(bytes.data(), bytes.size());
  // The first byte is the highest: 1, 2, 3, 4 give 0x01020304.
  return static_cast<std::uint32_t>(bytes[0]) << 24 | static_cast<std::uint32_t>(bytes[1]) << 16 |
         static_cast<std::uint32_t>(bytes[2]) << 8 | bytes[3];
}

}  // namespace nestfall::server
