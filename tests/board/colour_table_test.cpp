/*
 * Checks that RowForColours picks the first row whose bound is at least the colour count.
 */
#include "board/colour_table.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>

namespace nestfall {
namespace {

struct Row {
  int upToColours;
  int value;
};
// Bounds rise, and the largest int closes the table; 4 passes 3, stops at 5 and gives 50.
constexpr std::array<Row, 3> kRows{{{3, 30}, {5, 50}, {std::numeric_limits<int>::max(), 99}}};

TEST(ColourTableTest, TheFirstRowWhoseBoundTheCountDoesNotExceedHolds) {
  struct Case {
    int colours;
    int value;
  };
  const Case cases[] = {{1, 30}, {3, 30}, {4, 50}, {5, 50}, {6, 99}, {8, 99}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.colours);
    EXPECT_EQ(RowForColours(kRows, c.colours).value, c.value);
  }
}

}  // namespace
}  // namespace nestfall
