/*
 * Checks how the cannon picks, loads and previews eggs, without firing a shot. Most tests call the
 * fixture's Reload, which destroys the loaded egg and calls GenNextEgg: the previewed kind is
 * loaded and a new preview is chosen. Two values on the cannon decide when a special egg is due:
 * countToAddMulti falls with loads, stepToGraneda with played time. Tests overwrite them, and the
 * controller's eggIndexAvaiable, to force or hold off a draw. The parameterised tests at the end
 * check the drawn ranges for each colour count.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>

#include "endless/cannon_fixture.h"
#include "platform/core/game_time.h"

namespace nestfall {
namespace {

class CannonFeedTest : public testing::CannonTest {
 protected:
  // The cannon's start step runs in the first frame after it is added, so one frame must pass
  // before there is a loaded egg or a preview.
  CannonFeedTest() {
    AddCannon();
    StepFrames(1);
  }

  // Needs a loaded egg, since currEgg is dereferenced unchecked.
  [[nodiscard]] int LoadedKind() const { return EggStateOf(*cannon().currEgg).eggIndex; }
};

TEST_F(CannonFeedTest, TheStartLoadsAColourAndPreviewsTheNext) {
  ASSERT_TRUE(cannon().currEgg);
  ASSERT_TRUE(cannon().nextEgg);
  GameObject& loaded = *cannon().currEgg;
  EXPECT_EQ(loaded.transform().parent(), &cannon().FirePos->transform());
  EXPECT_EQ(cannon().nextEgg->transform().parent(), &cannon().NextPos->transform());
  EXPECT_EQ(Distance(loaded.transform().position(), testing::kCannonAt + testing::kFireOffset), 0);
  EXPECT_EQ(loaded.name(), std::to_string(LoadedKind()));
  EXPECT_GE(LoadedKind(), 0);
  EXPECT_LT(LoadedKind(), GameController::kStartColourCount);
  EXPECT_EQ(cannon().nextEgg->name(), "Preview " + std::to_string(cannon().nextEggIndex));
  // Drawn 15 to 24, less the start step's own load.
  EXPECT_GE(cannon().countToAddMulti, 14);
  EXPECT_LE(cannon().countToAddMulti, 23);
  // The frame stepped by the fixture may already have taken one frame's time off a wait drawn at
  // the low end, 90.
  EXPECT_GE(cannon().stepToGraneda, 90 - Engine::kFixedFrameSeconds);
  EXPECT_LE(cannon().stepToGraneda, 120);
}

TEST_F(CannonFeedTest, TheLoadedEggRidesTheFirePointAsTheCannonTurns) {
  // A quarter turn anticlockwise takes the fire offset (0, 1) to (-1, 0), so the egg moves from
  // (0, -4) to (-1, -5).
  cannon().Cannon->transform().SetRotation(90);
  const Vector3 at = cannon().currEgg->transform().position();
  EXPECT_NEAR(at.x, testing::kCannonAt.x - testing::kFireOffset.y, 1e-5f);
  EXPECT_NEAR(at.y, testing::kCannonAt.y, 1e-5f);
  StepFrames(5);
  EXPECT_NEAR(cannon().currEgg->transform().position().x, at.x, 1e-5f)
      << "a loaded egg neither falls nor drifts";
  EXPECT_NEAR(cannon().currEgg->transform().position().y, at.y, 1e-5f);
}

TEST_F(CannonFeedTest, TheOldPreviewGoesAtTheEndOfTheFrame) {
  // A Ref turns false once its object is destroyed. Reload runs no frame, so the old preview must
  // outlive it and go only in the step that follows.
  const Ref<GameObject> oldPreview = cannon().nextEgg;
  Reload();
  EXPECT_TRUE(oldPreview);
  EXPECT_NE(cannon().nextEgg, oldPreview);
  StepFrames(1);
  EXPECT_FALSE(oldPreview);
}

TEST_F(CannonFeedTest, LoadsThePreviewedKindAndDrawsAmongTheColoursInPlay) {
  game().eggIndexAvaiable = 5;
  std::set<int> drawn;
  for (int load = 0; load < 200; ++load) {
    // Set again before each load so the multicolour egg never falls due. The grenade timer does
    // not move either, as no frame runs in the loop.
    cannon().countToAddMulti = 100;
    // Read before Reload, which replaces it with the next preview.
    const int previewed = cannon().nextEggIndex;
    Reload();
    EXPECT_EQ(LoadedKind(), previewed);
    drawn.insert(cannon().nextEggIndex);
  }
  EXPECT_EQ(drawn, (std::set<int>{0, 1, 2, 3, 4}));
}

TEST_F(CannonFeedTest, TheMulticolourEggComesAfterTheDrawnNumberOfLoads) {
  // As though the start step had drawn 15: its own load, the first, left 14.
  cannon().countToAddMulti = 14;
  // Fourteen reloads take the count from 14 to 0. Load 14 leaves 1 and still previews a colour;
  // load 15 reaches 0, previews the multicolour egg and redraws the count.
  for (int load = 2; load <= 15; ++load) {
    Reload();
    EXPECT_EQ(cannon().nextEggIndex == kMultiColorEgg, load == 15) << "load " << load;
  }
  EXPECT_EQ(cannon().nextEgg->name(), "Preview 50");
  const int redrawn = cannon().countToAddMulti;
  EXPECT_GE(redrawn, 12) << "three colours draw 12 to 16";
  EXPECT_LE(redrawn, 16);

  Reload();
  EXPECT_EQ(LoadedKind(), kMultiColorEgg);
  EXPECT_EQ(cannon().currEgg->name(), "50");
  // Loading the multicolour egg counts as a load like a colour does.
  EXPECT_EQ(cannon().countToAddMulti, redrawn - 1);
}

TEST_F(CannonFeedTest, WhenBothAreDueTheGrenadeComesFirstAndTheMulticolourEggNext) {
  // The coming load lowers this to 0, so both eggs are due in the same call.
  cannon().countToAddMulti = 1;
  cannon().stepToGraneda = 0;
  Reload();
  EXPECT_EQ(cannon().nextEggIndex, kGrenadeEgg);
  EXPECT_EQ(cannon().nextEgg->name(), "Preview 100");
  EXPECT_EQ(cannon().countToAddMulti, 0) << "left due for the next call";
  EXPECT_GE(cannon().stepToGraneda, 90);

  Reload();
  EXPECT_EQ(cannon().currEgg->name(), "100");
  EXPECT_EQ(LoadedKind(), kGrenadeEgg);
  EXPECT_EQ(cannon().nextEggIndex, kMultiColorEgg);
  EXPECT_GE(cannon().countToAddMulti, 12) << "redrawn by the multicolour preview only";

  const int count = cannon().countToAddMulti;
  // Forces a grenade to be the kind loaded next. Neither special egg is due at this point, so a
  // changed count could come only from the load itself.
  cannon().nextEggIndex = kGrenadeEgg;
  DestroyLoaded();
  cannon().GenNextEgg();
  EXPECT_EQ(cannon().countToAddMulti, count) << "a grenade load does not count";
}

TEST_F(CannonFeedTest, TheGrenadeTimerCountsOnlyPlayedTimeOfAnEnabledCannon) {
  const float start = cannon().stepToGraneda;
  // Sixty frames are one second of play, so the timer drops by 1.
  StepFrames(60);
  EXPECT_NEAR(cannon().stepToGraneda, start - 1, 1e-3f);

  cannon().enabled = false;
  StepFrames(60);
  EXPECT_NEAR(cannon().stepToGraneda, start - 1, 1e-3f) << "paused or over: the cannon is off";

  cannon().enabled = true;
  // With the cannon enabled again, only the stopped time scale can hold the timer.
  engine().time().timeScale = 0;
  StepFrames(60);
  EXPECT_NEAR(cannon().stepToGraneda, start - 1, 1e-3f);
}

TEST_F(CannonFeedTest, TheGrenadeIsPreviewedOnceTheTimerRunsOut) {
  cannon().stepToGraneda = 0.5f;
  // Keeps the multicolour egg from falling due in this test.
  cannon().countToAddMulti = 100;
  StepFrames(30);
  EXPECT_LE(cannon().stepToGraneda, 0) << "it may go below zero";
  EXPECT_NE(cannon().nextEggIndex, kGrenadeEgg) << "only a load looks at it";
  Reload();
  EXPECT_EQ(cannon().nextEggIndex, kGrenadeEgg);
}

// One case of a draw: `from` is the lowest value. `to` is the highest wait in the grenade test,
// but one past the highest count in the multicolour test, so {3, 12, 17} there means 12 to 16.
struct DrawCase {
  int colours;
  float from;
  float to;
};

// Googletest finds this by argument-dependent lookup and uses it to print the parameter.
void PrintTo(const DrawCase& c, std::ostream* os) {
  *os << c.colours << " colours, " << c.from << " to " << c.to;
}

class CannonDrawTest : public CannonFeedTest, public ::testing::WithParamInterface<DrawCase> {};

// A suite of its own, as is MulticolourCountTest, so that each can be instantiated with its own
// table of cases.
class GrenadeWaitTest : public CannonDrawTest {};

TEST_P(GrenadeWaitTest, TheNextWaitIsDrawnByTheColourCount) {
  const DrawCase& c = GetParam();
  game().eggIndexAvaiable = c.colours;
  float shortest = 1e9f;
  float longest = -1e9f;
  for (int draw = 0; draw < 300; ++draw) {
    // Zero makes the grenade due at every reload, and previewing it draws a new wait.
    cannon().stepToGraneda = 0;
    Reload();
    shortest = std::min(shortest, cannon().stepToGraneda);
    longest = std::max(longest, cannon().stepToGraneda);
  }
  // Beyond staying in range, the draws must come near both ends: for three colours the shortest
  // lies in 90 to 91 and the longest in 119 to 120.
  EXPECT_GE(shortest, c.from);
  EXPECT_LT(shortest, c.from + 1);
  EXPECT_LE(longest, c.to);
  EXPECT_GT(longest, c.to - 1);
}

INSTANTIATE_TEST_SUITE_P(ColourCounts, GrenadeWaitTest,
                         ::testing::Values(DrawCase{3, 90, 120}, DrawCase{4, 80, 90},
                                           DrawCase{5, 50, 60}, DrawCase{7, 50, 60},
                                           DrawCase{8, 45, 55}),
                         [](const auto& info) { return std::to_string(info.param.colours); });

class MulticolourCountTest : public CannonDrawTest {};

TEST_P(MulticolourCountTest, TheNextCountIsDrawnByTheColourCount) {
  const DrawCase& c = GetParam();
  game().eggIndexAvaiable = c.colours;
  std::set<int> drawn;
  for (int draw = 0; draw < 200; ++draw) {
    // One load brings this to 0, so every reload previews the multicolour egg and redraws the
    // count.
    cannon().countToAddMulti = 1;
    Reload();
    drawn.insert(cannon().countToAddMulti);
  }
  std::set<int> expected;
  for (int n = static_cast<int>(c.from); n < static_cast<int>(c.to); ++n) expected.insert(n);
  // Comparing whole sets catches a value outside the range as well as one never drawn; three
  // colours must give exactly 12, 13, 14, 15 and 16.
  EXPECT_EQ(drawn, expected);
}

INSTANTIATE_TEST_SUITE_P(ColourCounts, MulticolourCountTest,
                         ::testing::Values(DrawCase{3, 12, 17}, DrawCase{4, 10, 14},
                                           DrawCase{5, 10, 14}, DrawCase{6, 8, 12},
                                           DrawCase{7, 6, 10}, DrawCase{8, 6, 10}),
                         [](const auto& info) { return std::to_string(info.param.colours); });

}  // namespace
}  // namespace nestfall
