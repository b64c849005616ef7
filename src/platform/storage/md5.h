#pragma once

#include <string>
#include <string_view>

namespace nestfall {

/// The MD5 digest (RFC 1321) of `bytes` as 32 lower-case hexadecimal digits, in byte order.
/// OpenSSL computes it on the desktop and libmd in the browser build.
[[nodiscard]] std::string Md5Hex(std::string_view bytes);

/// The same digest from libmd, whichever library `Md5Hex` uses.
[[nodiscard]] std::string Md5HexWithLibmd(std::string_view bytes);

}  // namespace nestfall
