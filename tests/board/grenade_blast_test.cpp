/*
 * Checks which eggs a grenade removes from a single row, and from how far away it touches an egg.
 * The blast bound is exclusive and the touch bound inclusive.
 */
#include "board/grenade_blast.h"

#include <gtest/gtest.h>

#include "board/wall_picture.h"

namespace nestfall {
namespace {

using testing::CellsOfPicture;
using testing::Picture;
using testing::PictureCell;
using testing::PictureWithout;

TEST(GrenadeBlastRuleTest, TakesEveryEggStrictlyInsideTheRadiusBelowTheUpperLimit) {
  struct Case {
    const char* name;
    float top;
    Vector3 at;
    Picture after;
  };
  // Eggs lie 0.7 apart. From 2.9 below the first, the second is about 2.98 away and goes, while
  // the third is about 3.22 away and stays.
  const Picture wall{"R B G Y R"};
  const Case cases[] = {
      {"an egg exactly at the radius stays",
       5,
       PictureCell(0, 0) + Vector3(0, -3, 0),
       {"R B G Y R"}},
      {"eggs just inside it go", 5, PictureCell(0, 0) + Vector3(0, -2.9f, 0), {". . G Y R"}},
      {"the whole row lies within reach of its middle", 5, PictureCell(0, 2), {". . . . ."}},
      {"eggs at the upper play limit stay",
       kUpperPlayLimit,
       PictureCell(0, 2, kUpperPlayLimit),
       {"R B G Y R"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Removal blasted = GrenadeBlast(CellsOfPicture(wall, c.top), c.at);
    EXPECT_EQ(PictureWithout(wall, blasted), c.after);
    // A blast that removes nothing must also score 0.
    EXPECT_EQ(blasted.points, kBlastPoints * static_cast<int>(blasted.eggs.size()));
  }
}

TEST(GrenadeBlastRuleTest, AGrenadeTouchesAnEggUpToHalfAColumnPitchAway) {
  const EggCells cells = CellsOfPicture({"R"});
  const Vector3 egg = PictureCell(0, 0);
  EXPECT_TRUE(GrenadeTouches(cells, egg + Vector3(0, -kGrenadeContact, 0)));
  EXPECT_FALSE(GrenadeTouches(cells, egg + Vector3(0, -kGrenadeContact - 0.01f, 0)));
  // With no eggs there is nothing to touch, even at a position that held one before.
  EXPECT_FALSE(GrenadeTouches({}, egg));
}

}  // namespace
}  // namespace nestfall
