/*
 * Checks ComboLevelFor against the shared table of bounds, then at counts outside it.
 */
#include "board/combo_level.h"

#include <gtest/gtest.h>

#include "combo_cases.h"

namespace nestfall {
namespace {

TEST(ComboLevelTest, EachBoundTheCountExceedsRaisesTheLevel) {
  for (const testing::ComboCase& c : testing::kComboCases) {
    SCOPED_TRACE(c.totalEggDown);
    EXPECT_EQ(ComboLevelFor(c.totalEggDown), c.level);
  }
}

// The table runs from 3 to 21, so 0, 1 and 1000 cover both ends.
TEST(ComboLevelTest, NoEggsEarnNoComboAndAHugeShotTheTopLevel) {
  EXPECT_EQ(ComboLevelFor(0), 0);
  EXPECT_EQ(ComboLevelFor(1), 0);
  EXPECT_EQ(ComboLevelFor(1000), kTopComboLevel);
}

}  // namespace
}  // namespace nestfall
