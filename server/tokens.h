#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace nestfall::server {

/// A new secret: 128 random bits from the system's generator, as 32 hexadecimal digits.
std::string NewToken();
/// The SHA-256 digest of `token` in hexadecimal: the only form a token is stored in.
std::string TokenDigest(std::string_view token);
/// Compares two texts in time that depends only on their lengths.
bool SameSecret(std::string_view a, std::string_view b);
/// A round's seed, drawn by the server.
std::uint32_t NewSeed();

}  // namespace nestfall::server
