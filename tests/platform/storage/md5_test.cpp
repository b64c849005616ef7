#include "platform/storage/md5.h"

#include <gtest/gtest.h>

#include <string>

namespace nestfall {
namespace {

TEST(Md5Test, MatchesPublishedDigests) {
  struct Case {
    const char* input;
    const char* digest;
  };
  // The first three are RFC 1321's own test suite; the last is UTF-8 text.
  const Case cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
      {"h\xc3\xa9llo", "be50e8478cf24ff3595bc7307fb91b50"},
  };
  for (const auto& [input, digest] : cases) {
    EXPECT_EQ(Md5Hex(input), digest) << input;
    EXPECT_EQ(Md5HexWithLibmd(input), digest) << input;
  }
}

// The browser build digests with libmd: it must agree with OpenSSL byte for byte, across the
// 55/56/64-byte padding edges, embedded NULs and inputs longer than one block.
TEST(Md5Test, LibmdAgreesWithOpenSsl) {
  std::string bytes;
  for (int length = 0; length <= 200; ++length) {
    EXPECT_EQ(Md5HexWithLibmd(bytes), Md5Hex(bytes)) << "length " << length;
    bytes.push_back(static_cast<char>((length * 37) & 0xff));
  }
  const std::string entry = std::string("SoundOnOff\0", 11) + "1" + std::string(5000, 'x');
  EXPECT_EQ(Md5HexWithLibmd(entry), Md5Hex(entry));
}

}  // namespace
}  // namespace nestfall
