/*
 * Runs one table of byte strings through PlayerName and compares what comes back with the name
 * expected, or with a refusal, which shows as an empty optional. Accepted names come back without
 * their outer spaces.
 */
#include "platform/services/player_name.h"

#include <gtest/gtest.h>

namespace nestfall {
namespace {

struct NameCase {
  const char* given;
  const char* kept;  // nullptr: refused
};

TEST(PlayerNameTest, KeepsLettersOfEveryScriptDigitsSpacesDashesAndUnderscores) {
  const NameCase cases[] = {
      {"Ada", "Ada"},
      {"  Ada Lovelace  ", "Ada Lovelace"},
      {"Zoë", "Zoë"},
      {"李小龍", "李小龍"},
      {"Ἀθηνᾶ_7", "Ἀθηνᾶ_7"},
      {"abcdefghijklmnop", "abcdefghijklmnop"},
      {"ąąąąąąąąąąąąąąąą", "ąąąąąąąąąąąąąąąą"},  // 16 letters of two bytes each
      {"abcdefghijklmnopq", nullptr},
      {"", nullptr},
      {"   ", nullptr},
      {"a<b", nullptr},
      {"tab\there", nullptr},
      {"new\nline", nullptr},
      {"emoji 🙂", nullptr},
      {"\xff\xfe", nullptr},
      {"\xc0\xaf", nullptr},      // an overlong "/"
      {"\xed\xa0\x80", nullptr},  // a lone surrogate
      {"cut \xe6\x9d", nullptr},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.given);
    const auto kept = PlayerName(c.given);
    if (c.kept) {
      // Stops the test here on a refused name, since the next line reads the optional's value.
      ASSERT_TRUE(kept.has_value());
      EXPECT_EQ(*kept, c.kept);
    } else {
      // The name is streamed just when this expectation fails, and then there is one to read.
      EXPECT_FALSE(kept.has_value()) << *kept;
    }
  }
}

}  // namespace
}  // namespace nestfall
