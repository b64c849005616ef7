#include "platform/storage/md5.h"

#include <gtest/gtest.h>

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
  for (const auto& [input, digest] : cases) EXPECT_EQ(Md5Hex(input), digest) << input;
}

}  // namespace
}  // namespace nestfall
