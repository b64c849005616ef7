/*
 * Launches the level map with different saved progress and checks what the player sees and hears
 * there: the heading, the padlocks and the tiles. Progress is set through GameMaster's static
 * calls between launches, so each Launch shows the state left by the calls before it. Steps then
 * let the unlocking and shaking animations run to their end.
 */
#include <gtest/gtest.h>

#include <string>

#include "e2e/scene_flow_fixture.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/sounds_heard.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_text.h"
#include "shell/game_master.h"
#include "shell/level_count.h"
#include "shell/scene_index.h"

namespace nestfall {
namespace {

class LevelMapSceneTest : public testing::GameScenesTest {
 protected:
  std::string Heading() {
    const GameObject* heading = world().Find("Canvas/Board/Heading");
    EXPECT_NE(heading, nullptr);
    // EXPECT does not leave the function, so a missing heading still has to avoid the null
    // pointer.
    return heading ? heading->GetComponent<UiText>()->text : "";
  }
};

TEST_F(LevelMapSceneTest, TheHeadingSaysWhenEveryLevelIsClearedAndWithHowManyStars) {
  Launch(kLevelMapScene);
  EXPECT_EQ(Heading(), "Clear a level to open the next");
  int stars = 0;
  for (int level = 1; level < kLevelCount; ++level) {
    // The stars cycle: level 1 gets 2, level 2 gets 3, level 3 gets 1. With 25 levels the loop
    // hands out 48 stars over 24 of them, and the last level's 3 make the heading read 51 of 75.
    GameMaster::UpdateLevelStar(level, level % 3 + 1);
    stars += level % 3 + 1;
    // The argument is the level that opens, one past the level just cleared.
    GameMaster::LevelCleared(level + 1);
  }
  Launch(kLevelMapScene);
  EXPECT_EQ(Heading(), "Clear a level to open the next") << "one level still to clear";

  GameMaster::UpdateLevelStar(kLevelCount, 3);
  GameMaster::LevelCleared(kLevelCount + 1);
  Launch(kLevelMapScene);
  EXPECT_EQ(Heading(), "All levels cleared! \u2605 " + std::to_string(stars + 3) + " of 75");
}

TEST_F(LevelMapSceneTest, LevelsOpenedSinceTheLastVisitOpenWithAFlourishOnce) {
  Launch(kLevelMapScene);
  EXPECT_EQ(testing::PlaysOf(*AudioSystem::Of(engine()), "soundLevelUnlock"), 0)
      << "a first visit shows what is open as it is";
  GameMaster::LevelCleared(2);
  GameMaster::LevelCleared(3);
  Launch(kLevelMapScene);
  // Both new levels first show their padlock, then open one after the other.
  EXPECT_TRUE(Shown("Canvas/Board/ListLevel/Level_2/Lock"));
  EXPECT_TRUE(Shown("Canvas/Board/ListLevel/Level_3/Lock"));
  EXPECT_TRUE(Shown("Canvas/Board/ListLevel/Level_1/Number"));
  Step(60);
  for (const char* level : {"Level_2", "Level_3"}) {
    SCOPED_TRACE(level);
    EXPECT_FALSE(Shown(std::string("Canvas/Board/ListLevel/") + level + "/Lock"));
    EXPECT_TRUE(Shown(std::string("Canvas/Board/ListLevel/") + level + "/Number"));
  }
  EXPECT_EQ(testing::PlaysOf(*AudioSystem::Of(engine()), "soundLevelUnlock"), 2);

  // The expected count below is 0 and not 2, so plays are counted from this launch on.
  Launch(kLevelMapScene);
  Step(60);
  EXPECT_EQ(testing::PlaysOf(*AudioSystem::Of(engine()), "soundLevelUnlock"), 0) << "shown once";
  EXPECT_TRUE(Shown("Canvas/Board/ListLevel/Level_3/Number"));
}

TEST_F(LevelMapSceneTest, APressOnALockedLevelShakesItWithASoundAndOpensNothing) {
  Launch(kLevelMapScene);
  const GameObject* tile = world().Find("Canvas/Board/ListLevel/Level_5");
  ASSERT_NE(tile, nullptr);
  // Taken by value before the click, because the shake moves the tile's own anchoredPosition.
  const Vector2 rest = tile->GetComponent<UiRect>()->anchoredPosition;
  Click("Canvas/Board/ListLevel/Level_5");
  EXPECT_EQ(scene(), kLevelMapScene);
  EXPECT_EQ(testing::PlaysOf(*AudioSystem::Of(engine()), "soundLockedTap"), 1);
  EXPECT_NE(tile->GetComponent<UiRect>()->anchoredPosition.x, rest.x) << "it shakes";
  Step(40);
  EXPECT_EQ(tile->GetComponent<UiRect>()->anchoredPosition.x, rest.x) << "and comes to rest";

  Click("Canvas/Board/ListLevel/Level_1");
  EXPECT_EQ(scene(), kPuzzleScene);
  EXPECT_EQ(testing::PlaysOf(*AudioSystem::Of(engine()), "soundLockedTap"), 1);
}

}  // namespace
}  // namespace nestfall
