/*
 * Lands single eggs on drawn walls and checks which group bursts, what falls afterwards, and which
 * effects, sounds and score result. The table cases draw a wall, land a shot through the
 * controller and compare the redrawn board with the expected picture. The separate tests look at
 * where burst effects appear and how long they live.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "endless_board_fixture.h"

namespace nestfall {
namespace {

using testing::Picture;

// One landing: the wall with its top row at height `top`, the cell and kind of the shot, and the
// expected board. `burst` and `dropped` are kept apart because they score differently.
struct MatchCase {
  std::string name;
  Picture wall;
  float top;
  int row;
  int col;
  int shot;
  Picture after;
  int burst;
  int dropped;
};

// Makes gtest print the case name instead of the bytes of the struct.
void PrintTo(const MatchCase& c, std::ostream* os) { *os << c.name; }

constexpr float kLimit = kUpperPlayLimit;

const std::vector<MatchCase> kMatchCases = {
    {"a pair does not burst", {"B B B B", " . R"}, 5, 2, 1, 0, {"B B B B", " . R", ". R"}, 0, 0},
    {"three in a chain burst", {"B B B B", " . R R"}, 5, 2, 1, 0, {"B B B B"}, 3, 0},
    {"a group of four counts its egg at the upper play limit but leaves it",
     {"B R B B", " R R"},
     kLimit,
     2,
     1,
     0,
     {"B R B B"},
     3,
     0},
    {"a group of three with two eggs at the limit bursts the third alone",
     {"B R R B"},
     kLimit,
     1,
     1,
     0,
     {"B R R B"},
     1,
     0},
    {"an armed bomb brings in all its neighbours and their colour groups",
     {"G B B B", " . Y r"},
     5,
     2,
     3,
     0,
     {"G"},
     6,
     0},
    {"the same egg without a bomb matches its colour only",
     {"G B B B", " . Y R"},
     5,
     2,
     3,
     0,
     {"G B B B", " . Y R", ". . . R"},
     0,
     0},
    {"a landed multicolour egg beside a lone green stays",
     {"B B B B", " . G"},
     5,
     2,
     1,
     kMultiColorEgg,
     {"B B B B", " . G", ". M"},
     0,
     0},
    {"a resting multicolour egg joins a red shot to the blue pair it hangs from",
     {"Y B B Y", " . M"},
     5,
     2,
     1,
     0,
     {"Y"},
     4,
     1},
};

class LandingMatchTest : public testing::EndlessBoardTest,
                         public ::testing::WithParamInterface<MatchCase> {};

TEST_P(LandingMatchTest, MarksAndBurstsTheGroupOfTheLandedEgg) {
  const MatchCase& c = GetParam();
  Draw(c.wall, c.top);
  ASSERT_EQ(Land(c.row, c.col, c.shot, c.top), kPutPlaced);

  EXPECT_EQ(Drawn(c.top), c.after);
  EXPECT_EQ(game().totalEggDown, c.burst + c.dropped);
  // A burst egg scores 30 and a dropped one 50. In the last case the shot, the multicolour egg and
  // two blues burst and the right-hand yellow falls: 4 * 30 + 50 = 170.
  EXPECT_EQ(ScoreText(), std::to_string(30 * c.burst + 50 * c.dropped));
  // One burst sound serves the whole group, and it replaces the landing sound.
  EXPECT_EQ(Plays("soundExpEgg"), c.burst > 0 ? 1 : 0);
  EXPECT_EQ(Plays("soundEggLand"), c.burst > 0 ? 0 : 1);
  EXPECT_TRUE(AllIdle());
}

INSTANTIATE_TEST_SUITE_P(Walls, LandingMatchTest, ::testing::ValuesIn(kMatchCases),
                         testing::CaseName<MatchCase>);

using ClusterMatchTest = testing::EndlessBoardTest;

TEST_F(ClusterMatchTest, ABombEggShowsItsBombBurstInFrontOfItsColourBurst) {
  Draw({"G B B B", " . Y r"});
  const Vector3 bomb = testing::PictureCell(1, 2);
  ASSERT_EQ(Land(2, 3, 0), kPutPlaced);

  // The bomb effect sits at z -1.5 and the colour effects at -1; the smaller z is the one in
  // front.
  EXPECT_EQ(PositionsOf("Bomb burst"), std::vector<Vector3>{bomb + Vector3(0, 0, -1.5f)});
  const std::vector<Vector3> redBursts = PositionsOf("Burst 0");
  ASSERT_EQ(redBursts.size(), 2u);  // the bomb egg and the shot
  EXPECT_EQ(redBursts[0], bomb + Vector3(0, 0, -1));
  // The bomb's neighbours include two blues, whose colour group adds the third, and the one
  // yellow.
  EXPECT_EQ(CountOf("Burst 1"), 3);
  EXPECT_EQ(CountOf("Burst 3"), 1);
}

TEST_F(ClusterMatchTest, AMulticolourEggBurstsWithItsOwnEffect) {
  Draw({"Y B B Y", " . M"});
  ASSERT_EQ(Land(2, 1, 0), kPutPlaced);
  EXPECT_EQ(PositionsOf("Burst 50"),
            std::vector<Vector3>{testing::PictureCell(1, 1) + Vector3(0, 0, -1)});
  EXPECT_EQ(CountOf("Bomb burst"), 0);
}

TEST_F(ClusterMatchTest, BurstEffectsGoTwoSecondsAfterTheBurst) {
  Draw({"B B B B", " . R R"});
  ASSERT_EQ(Land(2, 1, 0), kPutPlaced);
  // 119 frames fall just short of two seconds; the next one completes them.
  StepFrames(119);
  EXPECT_EQ(CountOf("Burst 0"), 3);
  StepFrames(1);
  EXPECT_EQ(CountOf("Burst 0"), 0);
}

}  // namespace
}  // namespace nestfall
