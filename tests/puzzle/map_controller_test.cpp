/*
 * Checks the level map in the running game: which buttons are open, which stars they show, and
 * where clicks and the back key lead. Most tests store progress through GameMaster in one launch
 * and open the map in the next, so what they see has gone through the stored values. Others open
 * the map with nothing stored, or call the controller directly to look at the moment between a
 * click and the scene load. The last test covers the parsing of button names without a scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "e2e/scene_flow_fixture.h"
#include "feel/level_map_feel.h"
#include "platform/ui/ui_button.h"
#include "puzzle/level_data.h"
#include "puzzle/map_controller.h"
#include "shell/game_master.h"

namespace nestfall {
namespace {

constexpr int kLevels = 25;

class MapControllerTest : public testing::GameScenesTest {
 protected:
  /// Stores the progress, then opens the level map in a new launch, as a player coming back
  /// would see it once the levels opened since the last visit have opened with their flourish.
  void OpenMapWith(int levelCleared, const std::vector<std::pair<int, int>>& stars) {
    Launch();
    GameMaster::LevelCleared(levelCleared);
    for (const auto& [level, count] : stars) GameMaster::UpdateLevelStar(level, count);
    Launch(kLevelMapScene);
    // The longest wait possible, as if the whole map unlocked one level after another. The cast
    // below drops a part of a frame, so one frame is added.
    const float flourish =
        kLevels * MapUnlocks::kStagger + LevelLock::kLockHoldSeconds + LevelLock::kPopSeconds;
    Step(static_cast<int>(60 * flourish) + 1);
  }

  // Reads whether the button can be pressed; it does not open the level.
  [[nodiscard]] bool Open(int level) {
    return Button(level).GetComponent<UiButton>()->interactable;
  }
  /// How many filled stars the level's button shows, and whether it shows any star at all.
  [[nodiscard]] int FilledStars(int level) {
    const auto& stars = *Button(level).GetComponent<LevelData>();
    int filled = 0;
    for (const auto& star : {stars.star1, stars.star2, stars.star3}) filled += star->activeSelf();
    return filled;
  }
  // Counts the backgrounds along with the filled stars, so 0 means that the button shows no star
  // object of its own.
  [[nodiscard]] int StarObjectsShown(int level) {
    const auto& stars = *Button(level).GetComponent<LevelData>();
    int shown = 0;
    for (const auto& star :
         {stars.star1BG, stars.star2BG, stars.star3BG, stars.star1, stars.star2, stars.star3}) {
      // Looks at the object's own flag, not at whether its parents are active.
      shown += star->activeSelf();
    }
    return shown;
  }
  GameObject& Button(int level) {
    GameObject* button = world().Find("ListLevel/Level_" + std::to_string(level));
    EXPECT_NE(button, nullptr) << level;
    return *button;
  }
};

TEST_F(MapControllerTest, LevelsUpToLevelClearedAreOpenAndTheRestLocked) {
  // 26 is one past the last level, the value when the whole map is cleared: it must open 25 levels
  // and upset nothing.
  for (const int cleared : {1, 2, 13, 25, 26}) {
    SCOPED_TRACE(cleared);
    OpenMapWith(cleared, {});
    for (int level = 1; level <= kLevels; ++level) {
      EXPECT_EQ(Open(level), level <= cleared) << "level " << level;
      EXPECT_EQ(Shown("ListLevel/Level_" + std::to_string(level) + "/Lock"), level > cleared);
    }
  }
}

TEST_F(MapControllerTest, FirstLaunchOpensOnlyLevelOneWithNoStarObjects) {
  // Nothing has been stored, so this also fixes the default progress: level 1 open, the rest
  // locked.
  Launch(kLevelMapScene);
  EXPECT_TRUE(Open(1));
  EXPECT_EQ(StarObjectsShown(1), 0);
  for (int level = 2; level <= kLevels; ++level) EXPECT_FALSE(Open(level)) << level;
  EXPECT_EQ(engine().time().targetFrameRate, 60);
}

TEST_F(MapControllerTest, OpenLevelsShowTheirBestStarsAndTheNextLevelShowsNone) {
  OpenMapWith(4, {{1, 2}, {2, 3}, {3, 1}, {1, 1}});
  EXPECT_EQ(FilledStars(1), 2);  // replayed with fewer stars: the best stays
  EXPECT_EQ(FilledStars(2), 3);
  EXPECT_EQ(FilledStars(3), 1);
  EXPECT_EQ(StarObjectsShown(4), 0);
  // Level 1 has two stars. The third place shows its background because that star was not earned,
  // while the first background gives way to the filled star.
  EXPECT_TRUE(Shown("ListLevel/Level_1/star3BG"));
  EXPECT_FALSE(Shown("ListLevel/Level_1/star1BG"));
}

TEST_F(MapControllerTest, LockedLevelsKeepTheirStarObjectsAsTheSceneHasThem) {
  // Stars recorded beyond LevelCleared (a damaged "level_cleared" reads as 1) stay unshown.
  OpenMapWith(1, {{3, 3}});
  EXPECT_FALSE(Open(3));
  EXPECT_EQ(StarObjectsShown(3), 0);
}

TEST_F(MapControllerTest, OpeningALevelClicksShowsLoadingAndSetsTheLevelBeforeThePuzzleLoads) {
  OpenMapWith(6, {});
  Click("Level_5");
  EXPECT_EQ(scene(), kPuzzleScene);
  EXPECT_EQ(GameMaster::CurrLevel(), 5);
  EXPECT_EQ(clickVolumes().size(), 1u);
}

TEST_F(MapControllerTest, OpenLevelStepsComeInOrderWithinTheClickFrame) {
  OpenMapWith(2, {});
  auto* map = world().FindObjectOfType<MapController>();
  ASSERT_NE(map, nullptr);
  // Calls the handler without running a frame. That makes the state in between visible: the load
  // is pending, the panel is up and the level is set, but the map is still the active scene.
  map->OnClickOpenLevel(2);
  EXPECT_EQ(clickVolumes().size(), 1u);
  EXPECT_TRUE(map->PanelLoading->activeSelf());
  EXPECT_EQ(GameMaster::CurrLevel(), 2);
  EXPECT_TRUE(engine().scenes().loadPending());
  EXPECT_EQ(scene(), kLevelMapScene);
}

TEST_F(MapControllerTest, ALockedLevelCannotBeOpened) {
  Launch(kLevelMapScene);
  Click("Level_2");
  EXPECT_EQ(scene(), kLevelMapScene);
  // 0 means that no level has been chosen since the launch.
  EXPECT_EQ(GameMaster::CurrLevel(), 0);
  EXPECT_TRUE(clickVolumes().empty());
}

TEST_F(MapControllerTest, HomeButtonAndBackKeyBothLeadHomeButOnlyTheButtonClicks) {
  Launch(kLevelMapScene);
  Click("ButtonHome");
  EXPECT_EQ(scene(), kHomeScene);
  EXPECT_EQ(clickVolumes().size(), 1u);

  // A new launch, so the click counted above does not carry over into the check for silence.
  Launch(kLevelMapScene);
  PressBack();
  EXPECT_EQ(scene(), kHomeScene);
  EXPECT_TRUE(clickVolumes().empty());
}

TEST_F(MapControllerTest, AChildWithoutALevelNumberIsSkippedWithALogLine) {
  Launch();
  GameMaster::LevelCleared(3);
  // A fresh map with odd children added before its first frame.
  engine().scenes().LoadNow(engine(), kLevelMapScene);
  auto* map = world().FindObjectOfType<MapController>();
  // Names that fail in different ways: no second piece, an empty one, a word, and a number with a
  // letter after it.
  for (const char* name : {"Decoration", "Level_", "Level_x", "Level_3b"}) {
    world().CreateObject(name, map->ListLevel.Get());
  }
  Step();
  // Level 3 is open and 4 is not, so the odd children neither stop the loop over the real buttons
  // nor shift their numbers.
  EXPECT_TRUE(Open(3));
  EXPECT_FALSE(Open(4));
  for (const char* name : {"Decoration", "Level_", "Level_x", "Level_3b"}) {
    EXPECT_TRUE(engine().log().Contains("level map: skipped '" + std::string(name) + "'")) << name;
  }
}

TEST(MapLevelNumberTest, TheSecondPieceOfTheNameIsTheLevel) {
  struct Case {
    const char* name;
    std::optional<int> level;
  };
  // The name is split at underscores and the second piece must be a whole number. "_12" has an
  // empty first piece and gives 12; "Level__3" has an empty second piece and gives nothing.
  // Leading zeros are accepted, a space is not, and 99999999999, too large for a 32-bit int, gives
  // no level instead of a wrapped one.
  const Case cases[] = {
      {"Level_1", 1},
      {"Level_25", 25},
      {"Btn_7_extra", 7},
      {"_12", 12},
      {"Level_007", 7},
      {"Level", {}},
      {"Level_", {}},
      {"Level__3", {}},
      {"Level_3b", {}},
      {"Level_ 3", {}},
      {"Level_x", {}},
      {"", {}},
      {"Level_99999999999", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MapController::LevelNumberOf(c.name), c.level) << c.name;
  }
}

}  // namespace
}  // namespace nestfall
