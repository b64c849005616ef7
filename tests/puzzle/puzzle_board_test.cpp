/*
 * Lands shots on small walls in the running puzzle scene and checks what follows: the cell taken,
 * the eggs that burst, those that lose their hold and fall, and the sound. Most tests build a wall
 * with Play, land an egg through Land or CheckToPut, so that no shot has to fly, and compare the
 * result with Drawn. Walls and Land use level values counted from 1, whereas CheckToPut and the
 * object names use kinds counted from 0.
 */
#include <gtest/gtest.h>

#include <string>

#include "board/combo_cases.h"
#include "puzzle_round_fixture.h"

namespace nestfall {
namespace {

using testing::Wall;

class PuzzleBoardTest : public testing::PuzzleRoundTest {
 protected:
  [[nodiscard]] int Bursts() const { return CountOf("Burst 0") + CountOf("Burst 1"); }
  [[nodiscard]] int Falls() const {
    int falls = 0;
    // Kinds 0 to 3 cover the values 1 to 4, the highest that the walls in these tests use.
    for (int kind = 0; kind < 4; ++kind) falls += CountOf("Falling " + std::to_string(kind));
    return falls;
  }
};

TEST_F(PuzzleBoardTest, AShotPastTheWallWithNoFreeCellSnapsIntoTheTopRow) {
  struct Case {
    const char* name;
    float shotX;
    float aboveTop;
    int result;
    Wall after;
  };
  // The wall is one egg at the far left; shots elsewhere touch nothing.
  const Case cases[] = {
      {"0.1 above the top row", 0.3f, 0.1f, kPutPlaced, {"2...3"}},
      {"rounded to the nearest column", 1.1f, 2.0f, kPutPlaced, {"2.....3"}},
      {"halves to the even column", 0.35f, 0.5f, kPutPlaced, {"2...3"}},
      {"beside an egg, into the free cell next to it", -2.85f, 0.3f, kPutPlaced, {"23"}},
      {"0.2 below with nothing near", 0.3f, -0.2f, kPutNoFreeCell, {"2"}},
      {"0.4 below with nothing near", 0.3f, -0.4f, kPutNoContact, {"2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The level is built afresh for each case, so no earlier shot is left on the wall.
    Play({"2"});
    const int result = AdventureController::CheckToPut({c.shotX, ContainerY() + c.aboveTop, 0}, 2);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(Drawn(), c.after);
  }
}

TEST_F(PuzzleBoardTest, ASnappedEggJoinsTheContainerAndTheLandingChain) {
  Play({"1"});
  ASSERT_EQ(AdventureController::CheckToPut({-2.1f, ContainerY() + 0.2f, 0}, 0), kPutPlaced);
  EXPECT_EQ(Drawn(), (Wall{"11"}));
  EXPECT_EQ(&round().listEgg.back()->transform().parent()->gameObject(),
            round().EggContainer.Get());
  EXPECT_EQ(Plays("soundEggLand"), 1);
}

TEST_F(PuzzleBoardTest, ALandingPicksTheFreeCellNextToTheWall) {
  Play({"1212"});
  ASSERT_EQ(Land(1, 1, 3), kPutPlaced);
  EXPECT_EQ(Drawn(), (Wall{"1212", ".3"}));
  EXPECT_EQ(Plays("soundEggLand"), 1);
  EXPECT_EQ(round().totalEggDown, 0);
  for (const Ref<GameObject>& egg : round().listEgg) EXPECT_EQ(EggStateOf(*egg).state, 0);
}

TEST_F(PuzzleBoardTest, AnEggBetweenTwoOfItsColourFromDifferentSidesBurstsThemAll) {
  Play({"1.12", ".22"});
  // The two reds in the top row do not touch each other; the new egg links them into a group of
  // three. The blue at the end of the row then still holds both blues below.
  ASSERT_EQ(Land(0, 1, 1), kPutPlaced);
  EXPECT_EQ(Drawn(), (Wall{"...2", ".22"}));
  EXPECT_EQ(Bursts(), 3);
  EXPECT_EQ(Plays("soundExpEgg"), 1);
  EXPECT_EQ(Plays("soundEggLand"), 0);
}

TEST_F(PuzzleBoardTest, OnlyTheColourMatchesAndAPairStays) {
  Play({"12", "3"});
  ASSERT_EQ(Land(1, 1, 1), kPutPlaced);
  EXPECT_EQ(Drawn(), (Wall{"12", "31"}));
  EXPECT_EQ(Bursts(), 0);
  EXPECT_EQ(Plays("soundEggLand"), 1);
}

TEST_F(PuzzleBoardTest, EggsNotLinkedToTheTopRowFallWhateverTheirHeight) {
  // Row 1's reds hold the blues of row 2 to the top; bursting them leaves the blues alone.
  Play({"3.3", "11", "22"});
  ASSERT_EQ(Land(1, 2, 1), kPutPlaced);
  EXPECT_EQ(Drawn(), (Wall{"3.3"}));
  EXPECT_EQ(Bursts(), 3);
  EXPECT_EQ(CountOf("Falling 1"), 2);
  // Burst and fallen eggs are counted together: 3 + 2 = 5.
  EXPECT_EQ(round().totalEggDown, 5);
  EXPECT_EQ(Plays("soundComboLevel1"), 1);
}

TEST_F(PuzzleBoardTest, WhenTheLastTopRowEggBurstsEverythingFalls) {
  // The third red completes the top row's group of three. The four eggs below then have nothing to
  // hang from, which makes 3 + 4 = 7 and empties the board.
  Play({"11", "3", "44", ".3"});
  ASSERT_EQ(Land(0, 2, 1), kPutPlaced);
  EXPECT_TRUE(round().listEgg.empty());
  EXPECT_EQ(Falls(), 4);
  EXPECT_EQ(round().totalEggDown, 7);
  EXPECT_EQ(Plays("soundComboLevel2"), 1);
  EXPECT_TRUE(round().isGameClear);
}

TEST_F(PuzzleBoardTest, TheComboSoundFollowsTheCountAndAlwaysPlays) {
  Play({"1"});
  for (const testing::ComboCase& combo : testing::kComboCases) {
    SCOPED_TRACE(combo.totalEggDown);
    int before[8] = {};
    for (int level = 1; level <= 7; ++level) {
      // All cases share one round, so plays are measured as the difference from this count.
      before[level] = Plays(testing::ComboSound(level));
    }
    round().totalEggDown = combo.totalEggDown;
    // The single egg hangs in the top row and nothing falls, so the number set by the test alone
    // picks the sound.
    round().RemoveEggFree();
    for (int level = 1; level <= 7; ++level) {
      const std::string sound = testing::ComboSound(level);
      const int played = Plays(sound) - before[level];
      EXPECT_EQ(played, level == combo.level ? 1 : 0) << sound;
    }
  }
}

TEST_F(PuzzleBoardTest, EveryPlacementCountsTowardsTheStepDown) {
  Play({"1212"});
  ASSERT_EQ(Land(1, 0, 3), kPutPlaced);
  ASSERT_EQ(AdventureController::CheckToPut({2.1f, ContainerY() + 0.5f, 0}, 2), kPutPlaced);
  // This third shot touches nothing and is not placed.
  EXPECT_EQ(AdventureController::CheckToPut({2.1f, ContainerY() - 2, 0}, 2), kPutNoContact);
  StepSeconds(0.3f);
  EXPECT_EQ(round().timeMoveDown, 6);
}

TEST_F(PuzzleBoardTest, TheTopRowIsEveryEggAtTheContainersHeight) {
  Play({"1.2", "33"});
  // Moving the container shows that the top row is found from its present height, not from a fixed
  // y.
  round().EggContainer->transform().SetPosition({-2.8f, 1.5f, 0});
  const EggList top = round().FindListTopEgg();
  ASSERT_EQ(top.size(), 2u);
  EXPECT_EQ(top[0], round().listEgg[0]);
  EXPECT_EQ(top[1], round().listEgg[1]);
}

}  // namespace
}  // namespace nestfall
