#include <gtest/gtest.h>

#include <string>

#include "e2e/scene_flow_fixture.h"
#include "platform/ui/ui_text.h"
#include "puzzle/level_count.h"
#include "shell/game_master.h"
#include "shell/scene_index.h"

namespace nestfall {
namespace {

class LevelMapSceneTest : public testing::GameScenesTest {
 protected:
  std::string Heading() {
    const GameObject* heading = world().Find("Canvas/Board/Heading");
    EXPECT_NE(heading, nullptr);
    return heading ? heading->GetComponent<UiText>()->text : "";
  }
};

TEST_F(LevelMapSceneTest, TheHeadingSaysWhenEveryLevelIsClearedAndWithHowManyStars) {
  Launch(kLevelMapScene);
  EXPECT_EQ(Heading(), "Clear a level to open the next");
  int stars = 0;
  for (int level = 1; level < kLevelCount; ++level) {
    GameMaster::UpdateLevelStar(level, level % 3 + 1);
    stars += level % 3 + 1;
    GameMaster::LevelCleared(level + 1);
  }
  Launch(kLevelMapScene);
  EXPECT_EQ(Heading(), "Clear a level to open the next") << "one level still to clear";

  GameMaster::UpdateLevelStar(kLevelCount, 3);
  GameMaster::LevelCleared(kLevelCount + 1);
  Launch(kLevelMapScene);
  EXPECT_EQ(Heading(), "All levels cleared! \u2605 " + std::to_string(stars + 3) + " of 75");
}

}  // namespace
}  // namespace nestfall
