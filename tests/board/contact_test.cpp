/*
 * Pins down where a moving shot sticks, given its path in one step as two points.
 * `ChooseContactCell` works on bare positions here, so no engine or egg objects are needed. Each
 * case names a path and the cell it should give, or none when the path does not meet the wall.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "board/lattice.h"
#include "board_fixture.h"
#include "round/placed_eggs.h"

namespace nestfall {
namespace {

struct ContactCase {
  std::string name;
  Vector3 from;
  Vector3 to;
  std::optional<Vector3> cell;
};

void ExpectCell(const std::optional<Vector3>& actual, const std::optional<Vector3>& expected) {
  // The assertion leaves only this helper, which is enough to keep the reads below from touching
  // an empty `actual`.
  ASSERT_EQ(actual.has_value(), expected.has_value());
  if (!expected) return;
  EXPECT_NEAR(actual->x, expected->x, 1e-5f);
  EXPECT_NEAR(actual->y, expected->y, 1e-5f);
}

// A wide row of five eggs at y 0, x = 0, 0.7, ... 2.8, and one egg above its middle:
//
//          (1.75)
//   0  0.7  1.4  2.1  2.8
TEST(ContactTest, APathThatSinksIntoTheWallSticksInTheNearestFreeCellWhereItMetIt) {
  std::vector<Vector3> wall;
  for (int k = 0; k < 5; ++k) wall.push_back({kColumnPitch * static_cast<float>(k), 0, 0});
  // The upper egg sits in the odd row's place, 0.35 + 2 * 0.7 = 1.75, touching the eggs at 1.4 and
  // 2.1.
  wall.push_back({1.75f, kRowPitch, 0});
  const float below = -kRowPitch;
  // The paths bracket the contact distance: one that starts 0.3 from an egg's centre has met it,
  // while one ending at (1.05, -0.1), about 0.364 from two eggs, has not. Straight hits leave two
  // cells equally near, and lattice order settles the tie: lower left before lower right, upper
  // right before upper left.
  const std::vector<ContactCase> cases = {
      {"straight up under an egg: the lower left of the two cells it touched",
       {0.7f, -0.5f, 0},
       {0.7f, -0.2f, 0},
       Vector3(0.35f, below, 0)},
      {"straight up under the end egg: its free side cell lies farther",
       {0, -0.6f, 0},
       {0, -0.25f, 0},
       Vector3(-0.35f, below, 0)},
      {"slanting up from the right under an egg: the cell it came from",
       {1.8f, -0.6f, 0},
       {1.45f, -0.25f, 0},
       Vector3(1.75f, below, 0)},
      {"down onto the egg on top: of its two upper cells the first in lattice order",
       {1.75f, 1.3f, 0},
       {1.75f, 0.9f, 0},
       Vector3(2.1f, 2 * kRowPitch, 0)},
      {"a path that stays half an egg away has not met the wall",
       {1.05f, -0.6f, 0},
       {1.05f, -0.1f, 0},
       std::nullopt},
      {"a path that ends before it meets an egg", {0.7f, -0.9f, 0}, {0.7f, -0.4f, 0}, std::nullopt},
      {"a path that starts half in an egg meets it where it starts",
       {0.7f, -0.3f, 0},
       {0.7f, -0.1f, 0},
       Vector3(0.35f, below, 0)},
      {"a path that leaves an egg it started in meets nothing",
       {0.7f, -0.1f, 0},
       {0.7f, -0.3f, 0},
       std::nullopt},
  };
  for (const ContactCase& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectCell(ChooseContactCell(wall, c.from, c.to), c.cell);
  }
}

TEST(ContactTest, AnEmptyBoardIsNeverMet) {
  EXPECT_FALSE(ChooseContactCell(std::vector<Vector3>{}, {0, -1, 0}, {0, 0, 0}));
}

}  // namespace
}  // namespace nestfall
