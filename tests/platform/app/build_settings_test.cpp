/*
 * Checks the form of the texts set at build time, their lengths and permitted characters, without
 * spelling out the values themselves.
 */
#include "build_settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string_view>

namespace nestfall {
namespace {

bool AllOf(std::string_view text, int (*allowed)(int)) {
  // The cast is needed because the cctype functions are undefined for negative values, which a
  // plain char can hold.
  return std::all_of(text.begin(), text.end(),
                     [allowed](char c) { return allowed(static_cast<unsigned char>(c)) != 0; });
}

int LowerDigitOrPunct(int c) { return std::islower(c) || std::isdigit(c) || std::ispunct(c); }
int PrintableWord(int c) { return std::isalnum(c) || std::ispunct(c); }

// Saves are only readable by builds with the same texts, in these forms.
TEST(BuildSettingsTest, PreferenceKeysHaveTheirFixedForms) {
  const std::string_view suffix = build_settings::kPrefsKeySuffix;
  EXPECT_EQ(suffix.size(), 18u);
  EXPECT_TRUE(AllOf(suffix, LowerDigitOrPunct)) << suffix;

  // Lengths stand in the order of kPrefsCheckKeys, so reordering the keys means reordering these.
  const std::size_t lengths[] = {20, 20, 21, 22};
  for (int i = 0; i < 4; ++i) {
    const std::string_view key = build_settings::kPrefsCheckKeys[i];
    EXPECT_EQ(key.size(), lengths[i]) << "check key " << i;
    EXPECT_TRUE(AllOf(key, PrintableWord)) << key;
  }
}

TEST(BuildSettingsTest, TheLeaderboardHasAnIdentifier) {
  // Only presence is checked; the form of the identifier is left open.
  EXPECT_FALSE(std::string_view(build_settings::kLeaderboardId).empty());
}

}  // namespace
}  // namespace nestfall
