/*
 * Checks the pass that removes eggs no longer connected to the highest egg, both after a landing
 * and when called directly through RemoveEggFree. Removed eggs leave the board list, appear as
 * falling forms for two seconds and add to the score. The flag passed to the pass decides whether
 * a combo sound, chosen from the number of eggs the shot took down, is played.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "board/combo_cases.h"
#include "endless_board_fixture.h"

namespace nestfall {
namespace {

using testing::Picture;

// A landing of a red egg with the board it should leave. `combo` is the expected combo sound,
// empty for none. In the first case three reds burst and the five greens below them fall: 8 eggs
// down, score 3 * 30 + 5 * 50 = 340.
struct DropCase {
  std::string name;
  Picture wall;
  int row;
  int col;
  Picture after;
  int burst;
  int dropped;
  std::string combo;
};

void PrintTo(const DropCase& c, std::ostream* os) { *os << c.name; }

const std::vector<DropCase> kDropCases = {
    {"a burst of three cuts off a branch of five",
     {"B B B B", " . R", ". R", " G", "G", " G G", ". G"},
     1,
     2,
     {"B B B B"},
     3,
     5,
     "soundComboLevel2"},
    {"a burst of four detaches nothing",
     {"B B B B", " . R R R"},
     1,
     4,
     {"B B B B"},
     4,
     0,
     "soundComboLevel1"},
    {"a landing that bursts and drops nothing", {"B B B B"}, 1, 1, {"B B B B", " . R"}, 0, 0, ""},
};

class LandingDropTest : public testing::EndlessBoardTest,
                        public ::testing::WithParamInterface<DropCase> {};

TEST_P(LandingDropTest, DropsWhatNoLongerHangsFromTheHighestEgg) {
  const DropCase& c = GetParam();
  Draw(c.wall);
  ASSERT_EQ(Land(c.row, c.col, 0), kPutPlaced);

  EXPECT_EQ(Drawn(), c.after);
  EXPECT_EQ(game().totalEggDown, c.burst + c.dropped);
  EXPECT_EQ(ScoreText(), std::to_string(30 * c.burst + 50 * c.dropped));
  // Counting the green form alone is enough, because the eggs that fall in this table are all
  // green.
  EXPECT_EQ(CountOf("Falling 2"), c.dropped);
  // Each landing plays one sound, for landing or bursting, plus the combo sound if there is one.
  EXPECT_EQ(SoundsPlayed(), 1 + (c.combo.empty() ? 0 : 1));
  if (!c.combo.empty()) {
    EXPECT_EQ(Plays(c.combo), 1);
  }
  EXPECT_TRUE(AllIdle());
}

INSTANTIATE_TEST_SUITE_P(Walls, LandingDropTest, ::testing::ValuesIn(kDropCases),
                         testing::CaseName<DropCase>);

using DetachedEggsTest = testing::EndlessBoardTest;

TEST_F(DetachedEggsTest, AnUnlinkedIslandAtOrAboveTheLimitStays) {
  const float top = 10;
  // The right-hand column has no link to the highest egg on the left. Its two upper eggs are high
  // enough to be spared, so only the third-row one falls, for 50 points.
  Draw({"B . . . B", " B . . . B", "B . . . B"}, top);
  game().RemoveEggFree(false);
  EXPECT_EQ(Drawn(top), (Picture{"B . . . B", " B . . . B", "B"}));
  EXPECT_EQ(ScoreText(), "50");
  EXPECT_TRUE(AllIdle());
}

// The highest egg is the first of the top row; the part of that row it does not reach falls.
TEST_F(DetachedEggsTest, AGapInTheTopRowDropsThePartTheHighestEggDoesNotReach) {
  Draw({"B B . B B", " R . . R"});
  game().RemoveEggFree(false);
  EXPECT_EQ(Drawn(), (Picture{"B B", " R"}));
  EXPECT_EQ(game().totalEggDown, 3);
  EXPECT_EQ(CountOf("Falling 1"), 2);
  EXPECT_EQ(CountOf("Falling 0"), 1);
}

TEST_F(DetachedEggsTest, AFallingEggTakesTheFormOfItsKindWhereTheEggWas) {
  Draw({"B . M"});
  game().RemoveEggFree(false);
  EXPECT_EQ(PositionsOf("Falling 50"), std::vector<Vector3>{testing::PictureCell(0, 2)});
  EXPECT_EQ(game().listEgg.size(), 1u);
}

TEST_F(DetachedEggsTest, FallingFormsGoTwoSecondsAfterTheDrop) {
  Draw({"B . G"});
  game().RemoveEggFree(false);
  StepFrames(119);
  EXPECT_EQ(CountOf("Falling 2"), 1);
  StepFrames(1);
  EXPECT_EQ(CountOf("Falling 2"), 0);
}

TEST_F(DetachedEggsTest, AnEmptyBoardEndsThePassAtOnce) {
  // 21 is large enough to earn a combo sound if the pass got that far. The score text also stays
  // empty, where a completed pass would write at least "0".
  game().totalEggDown = 21;
  game().RemoveEggFree(true);
  EXPECT_EQ(SoundsPlayed(), 0);
  EXPECT_EQ(ScoreText(), "");
}

TEST_F(DetachedEggsTest, TheComboSoundFollowsTheEggsTheShotRemoved) {
  // A lone egg is its own highest egg, so nothing falls and the preset count reaches the choice of
  // sound unchanged.
  Draw({"B"});
  for (const testing::ComboCase& combo : testing::kComboCases) {
    SCOPED_TRACE(combo.totalEggDown);
    const std::string sound = combo.level == 0 ? "" : testing::ComboSound(combo.level);
    const int playedBefore = SoundsPlayed();
    // Play counts build up over the loop, so each case compares against the count before its own
    // call.
    const int comboBefore = sound.empty() ? 0 : Plays(sound);
    game().totalEggDown = combo.totalEggDown;
    game().RemoveEggFree(true);
    EXPECT_EQ(SoundsPlayed() - playedBefore, sound.empty() ? 0 : 1);
    if (!sound.empty()) {
      EXPECT_EQ(Plays(sound) - comboBefore, 1);
    }
  }
}

TEST_F(DetachedEggsTest, WithoutPlaySoundNoComboSoundPlays) {
  Draw({"B"});
  game().totalEggDown = 21;
  game().RemoveEggFree(false);
  EXPECT_EQ(SoundsPlayed(), 0);
  // The pass writes the score even when silent. The preset count earns no points by itself; only
  // eggs that actually fall do.
  EXPECT_EQ(ScoreText(), "0");
}

}  // namespace
}  // namespace nestfall
