/*
 * Checks how the wall is fed, coloured and moved. The first frame hangs three pairs of rows; after
 * that a feed tick every 0.3 seconds can add a pair, raise the number of colours and choose the
 * descent speed from the lowest egg. basePos holds the local place of the next row, and
 * stepToAddBomb counts eggs down to the next bomb egg. Tests either call one step directly on a
 * prepared board or step frames to see the ticks arrive.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <ostream>
#include <set>

#include "board/lattice.h"
#include "platform/core/game_time.h"
#include "round_fixture.h"

namespace nestfall {
namespace {

class WallFeedTest : public testing::RoundTest {
 protected:
  // Runs the start step, so each test begins with a fed wall and with one frame already on the
  // round's timers.
  WallFeedTest() { StepFrames(1); }

  /// A lone board egg at world height `y`, the board otherwise empty.
  void OnlyEggAt(float y) {
    // Only the eggs go; basePos and the container keep their positions, so a later feed carries on
    // from there.
    ClearBoard();
    AddEgg({0, y, 0});
  }
};

TEST_F(WallFeedTest, TheRoundStartsWithSixRowsOfTheFirstThreeColours) {
  const GameController& round = game();
  // Three pairs of a wide row of 9 and a narrow row of 8 make 51.
  ASSERT_EQ(round.listEgg.size(), 51u);
  std::map<long, int> eggsPerRow;
  for (const Ref<GameObject>& egg : round.listEgg) {
    const Vector3 local = egg->transform().localPosition();
    eggsPerRow[std::lround(local.y / kRowPitch)] += 1;
    EXPECT_NEAR(local.y, kRowPitch * std::round(local.y / kRowPitch), 1e-5f);
    const EggState& record = EggStateOf(*egg);
    EXPECT_GE(record.eggIndex, 0);
    EXPECT_LT(record.eggIndex, 3);
    EXPECT_FALSE(record.haveBomb) << "at least 80 fed eggs come before the first bomb";
    EXPECT_EQ(egg->transform().parent(), &round.EggContainer->transform());
  }
  EXPECT_EQ(eggsPerRow, (std::map<long, int>{{0, 9}, {1, 8}, {2, 9}, {3, 8}, {4, 9}, {5, 8}}));
  EXPECT_NEAR(round.basePos.x, 0, 1e-6f);
  // Six rows of 0.624 are hung, so the next row belongs at 3.744.
  EXPECT_NEAR(round.basePos.y, 3.744f, 1e-5f);
  // The first count is drawn from 80 to 89 and each of the 51 fed eggs takes one off, which leaves
  // 29 to 38.
  EXPECT_GE(round.stepToAddBomb, 80 - 51);
  EXPECT_LE(round.stepToAddBomb, 89 - 51);
  EXPECT_EQ(round.txtScore->text, "0");
  EXPECT_EQ(round.gameStatus, GameController::kPlaying);
  EXPECT_EQ(engine().time().targetFrameRate, 60);
}

TEST_F(WallFeedTest, TheColourUnlockTimesAreDrawnInTheirRanges) {
  const GameController& round = game();
  const float times[] = {round.timeToAddEggType4, round.timeToAddEggType5, round.timeToAddEggType6,
                         round.timeToAddEggType7, round.timeToAddEggType8};
  // The ranges do not overlap, so the colours unlock in order whatever is drawn: the fourth by 40
  // at the latest, the fifth from 100 at the earliest.
  const float bounds[][2] = {{30, 40}, {100, 140}, {340, 380}, {500, 540}, {800, 900}};
  for (int step = 0; step < 5; ++step) {
    SCOPED_TRACE(step + 4);
    EXPECT_GE(times[step], bounds[step][0]);
    EXPECT_LE(times[step], bounds[step][1]);
  }
}

TEST_F(WallFeedTest, APairIsAWideRowThenANarrowRowAboveTheWall) {
  ClearBoard();
  game().basePos = {0, 3.744f, 0};
  game().AddEggToGame();
  ASSERT_EQ(game().listEgg.size(), 17u);
  for (int k = 0; k < 17; ++k) {
    const Vector3 local = game().listEgg[k]->transform().localPosition();
    // Eggs are listed in feeding order: entries 0 to 8 are the wide row, and entry 9 is column 0
    // of the narrow row, one pitch higher at 4.368 and shifted sideways by the odd-row offset.
    const bool wide = k < kWideRowCells;
    const int column = wide ? k : k - kWideRowCells;
    EXPECT_NEAR(local.x, kColumnPitch * static_cast<float>(column) + (wide ? 0 : kOddRowOffset),
                1e-5f);
    EXPECT_NEAR(local.y, wide ? 3.744f : 4.368f, 1e-5f);
  }
  // The pair moves basePos up by two rows, 1.248, ready for the next wide row.
  EXPECT_NEAR(game().basePos.y, 4.992f, 1e-5f);
}

TEST_F(WallFeedTest, TheBombEggComesWhenTheCountRunsOut) {
  ClearBoard();
  game().stepToAddBomb = 1;
  game().AddEggToGame();
  for (int k = 0; k < 17; ++k) {
    // Egg 0 takes the count from 1 to 0, and egg 1 finds it at 0 and becomes the bomb.
    EXPECT_EQ(EggStateOf(*game().listEgg[k]).haveBomb, k == 1) << "egg " << k;
  }
  // Redrawn at the bomb egg (30 to 49 with three colours), then counted down by it and the 15
  // eggs after it.
  EXPECT_GE(game().stepToAddBomb, 30 - 16);
  EXPECT_LE(game().stepToAddBomb, 49 - 16);
}

struct SpacingCase {
  int colours;
  int from;
  int to;  // the upper end, excluded
};

void PrintTo(const SpacingCase& c, std::ostream* os) {
  *os << c.colours << " colours, " << c.from << " to " << c.to;
}

class BombSpacingTest : public WallFeedTest, public ::testing::WithParamInterface<SpacingCase> {};

TEST_P(BombSpacingTest, TheNextBombIsDrawnByTheColourCount) {
  const SpacingCase& c = GetParam();
  game().eggIndexAvaiable = c.colours;
  std::set<int> drawn;
  for (int pair = 0; pair < 200; ++pair) {
    ClearBoard();
    game().stepToAddBomb = 0;
    game().AddEggToGame();
    // With the count at 0 the first egg is the bomb and draws the new count, then all 17 eggs take
    // one off. A draw of 30 leaves 13, and adding 17 restores it.
    drawn.insert(game().stepToAddBomb + 17);
  }
  std::set<int> expected;
  for (int n = c.from; n < c.to; ++n) expected.insert(n);
  // Equality demands that each value turns up and no other does. With at most 20 equally likely
  // values, 200 draws miss one less than once in a thousand runs.
  EXPECT_EQ(drawn, expected);
}

// The colour count becomes the test's name, so it must be unique in this list.
INSTANTIATE_TEST_SUITE_P(ColourCounts, BombSpacingTest,
                         ::testing::Values(SpacingCase{3, 30, 50}, SpacingCase{4, 25, 45},
                                           SpacingCase{5, 25, 45}, SpacingCase{6, 25, 40},
                                           SpacingCase{8, 25, 40}),
                         [](const auto& info) { return std::to_string(info.param.colours); });

TEST_F(WallFeedTest, FedColoursAreThoseInPlay) {
  game().eggIndexAvaiable = 5;
  std::set<int> colours;
  for (int pair = 0; pair < 10; ++pair) {
    ClearBoard();
    game().AddEggToGame();
    for (const Ref<GameObject>& egg : game().listEgg) colours.insert(EggStateOf(*egg).eggIndex);
  }
  EXPECT_EQ(colours, (std::set<int>{0, 1, 2, 3, 4}));
}

struct SpeedCase {
  float lowestY;
  float speed;
};

void PrintTo(const SpeedCase& c, std::ostream* os) {
  *os << "lowest egg at " << c.lowestY << ", speed " << c.speed;
}

class DescentSpeedTest : public WallFeedTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(DescentSpeedTest, TheLowestEggChoosesTheSpeed) {
  OnlyEggAt(GetParam().lowestY);
  // This egg, 2 higher, must not decide: with the lowest at 2.8, it would sit at 4.8 and give -3
  // instead of -0.2.
  AddEgg({0.7f, GetParam().lowestY + 2, 0});
  game().CalculateSpeedMove();
  EXPECT_FLOAT_EQ(game().speedMoveEgg, GetParam().speed);
}

// A height exactly on a limit belongs to the slower band: 4.01 gives -3 but 4 gives -2.5. Cases
// are named by index because test names cannot hold a minus sign or a decimal point.
INSTANTIATE_TEST_SUITE_P(
    Heights, DescentSpeedTest,
    ::testing::Values(SpeedCase{4.01f, -3}, SpeedCase{4, -2.5f}, SpeedCase{3.61f, -2.5f},
                      SpeedCase{3.6f, -2.3f}, SpeedCase{3.3f, -1.8f}, SpeedCase{3.21f, -1.8f},
                      SpeedCase{3.2f, -0.8f}, SpeedCase{3.01f, -0.8f}, SpeedCase{3, -0.5f},
                      SpeedCase{2.8f, -0.2f}, SpeedCase{1.51f, -0.2f}, SpeedCase{1.5f, -0.13f},
                      SpeedCase{1.01f, -0.13f}, SpeedCase{1, -0.12f}, SpeedCase{-6, -0.12f}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(WallFeedTest, AnEmptyBoardKeepsItsSpeedAndIsFedWhereTheFirstRowsHung) {
  const Vector3 start = game().EggContainer->transform().position();
  const float startY = start.y;
  const Vector3 fedBefore = game().basePos;
  // The descents are none, about 64.6 rows and less than one row, so the feed cannot rely on a
  // whole number of rows.
  for (const float descent : {0.0f, 40.3f, 0.5f}) {
    SCOPED_TRACE(descent);
    ClearBoard();
    // Each feed moves basePos, so it is put back to make the passes independent.
    game().basePos = fedBefore;
    game().EggContainer->transform().SetPosition({start.x, startY - descent, 0});
    game().speedMoveEgg = -0.7f;
    game().CalculateSpeedMove();
    EXPECT_FLOAT_EQ(game().speedMoveEgg, -0.7f);
    game().CheckAddEgg();

    ASSERT_EQ(game().listEgg.size(), 17u) << "one pair, as though the top were below the feed";
    float lowest = 1e9f;
    for (const Ref<GameObject>& egg : game().listEgg) {
      const Vector3 local = egg->transform().localPosition();
      EXPECT_NEAR(local.y, kRowPitch * std::round(local.y / kRowPitch), 1e-4f) << "on the lattice";
      lowest = std::min(lowest, egg->transform().position().y);
    }
    // The row must stay on the container's lattice, which may not meet the start height exactly,
    // hence the tolerance of one row.
    EXPECT_NEAR(lowest, startY, kRowPitch) << "the wide row within a row of the start height";
  }
}

TEST_F(WallFeedTest, APairIsFedOnlyOnceTheTopHasComeBelowTheFeedHeight) {
  // An egg exactly at the feed height does not call for a pair; the top has to be below it.
  OnlyEggAt(GameController::kFeedHeight);
  game().CheckAddEgg();
  EXPECT_EQ(game().listEgg.size(), 1u);

  OnlyEggAt(6.49f);
  game().CheckAddEgg();
  EXPECT_EQ(game().listEgg.size(), 18u);

  OnlyEggAt(-5);
  game().CheckAddEgg();
  // From -5 a single pair cannot bring the top back up to the feed height, but one call adds no
  // more than that.
  EXPECT_EQ(game().listEgg.size(), 18u) << "one pair, though the top is still low";
}

TEST_F(WallFeedTest, TheColourCountGrowsOneStepPerTick) {
  game().timeToAddEggType = 150;  // past the times for 4 and 5 colours, short of 6
  game().IncEggAvaiable();
  EXPECT_EQ(game().eggIndexAvaiable, 4);
  game().IncEggAvaiable();
  EXPECT_EQ(game().eggIndexAvaiable, 5);
  game().IncEggAvaiable();
  EXPECT_EQ(game().eggIndexAvaiable, 5);

  game().timeToAddEggType = 1e6f;
  // From 5 colours, three calls reach 8 and the last two change nothing.
  for (int tick = 0; tick < 5; ++tick) game().IncEggAvaiable();
  EXPECT_EQ(game().eggIndexAvaiable, 8) << "eight colours at most";
}

TEST_F(WallFeedTest, TheColourStepsFallDueAtFeedTicks) {
  game().timeToAddEggType4 = 0.5f;
  game().timeToAddEggType5 = 0.5f;
  StepFrames(60);
  // Both times are past by the tick at about 0.6 seconds, but a tick adds one colour, so the fifth
  // waits for the tick at about 0.9.
  EXPECT_EQ(game().eggIndexAvaiable, 5);
  EXPECT_EQ(GameController::EggIndexAvaiable(), 5);
  // The 61st frame is the one stepped by the test's constructor.
  EXPECT_NEAR(game().timeToAddEggType, 61 * Engine::kFixedFrameSeconds, 1e-4f);
}

TEST_F(WallFeedTest, TheWallMovesAtItsSpeedAndTheTicksComeEveryThreeTenths) {
  const float before = game().EggContainer->transform().position().y;
  const float speed = game().speedMoveEgg;
  StepFrames(1);
  EXPECT_NEAR(game().EggContainer->transform().position().y,
              before + speed * Engine::kFixedFrameSeconds, 1e-5f);

  // The tick falls due in the 18th frame of the round (0.3 s): two have run.
  game().speedMoveEgg = 5;
  // With the two earlier frames this makes 17, one short of the tick. The speed 5 is not in the
  // table, so any choice by the tick would show.
  StepFrames(15);
  EXPECT_FLOAT_EQ(game().speedMoveEgg, 5) << "no tick yet";
  StepFrames(1);
  EXPECT_NE(game().speedMoveEgg, 5) << "the tick chose the speed from the table";
  EXPECT_FLOAT_EQ(game().timeToAddEgg, GameController::kFeedTickSeconds);
}

TEST_F(WallFeedTest, DuringABlastPushTheTickKeepsTheSpeed) {
  game().isMoveUp = true;
  game().speedMoveEgg = 10;
  // Forty frames cover two ticks. The flag is set by hand, so no blast timer is running to end the
  // push.
  StepFrames(40);
  EXPECT_FLOAT_EQ(game().speedMoveEgg, 10);
}

}  // namespace
}  // namespace nestfall
