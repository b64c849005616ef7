/*
 * Checks when a scene change takes effect and what outlives it. The fixture registers two scene
 * builders, and each test loads scene 0 at once with LoadNow before asking for another through
 * LoadScene. That second call just records a wish, so a frame has to be stepped before its
 * outcome, a switch or a log line, can be checked.
 */
#include "platform/core/scene_manager.h"

#include <gtest/gtest.h>

#include "engine_fixture.h"

namespace nestfall {
namespace {

class SceneManagerTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    engine().scenes().Register(0, "Home", [](Engine& e) {
      e.world().CreateObject("Title");
      GameObject& master = e.world().CreateObject("GameMaster");
      master.DontDestroyOnLoad();
      e.world().CreateObject("ClickSound", &master);
    });
    engine().scenes().Register(1, "Endless",
                               [](Engine& e) { e.world().CreateObject("EggContainer"); });
  }
};

TEST_F(SceneManagerTest, ALoadHappensAtTheEndOfTheFrameAndKeepsOnlySurvivors) {
  engine().scenes().LoadNow(engine(), 0);
  // Ref handles turn false once their object is destroyed, so they can still be tested after the
  // load, when a plain pointer would dangle.
  const Ref<GameObject> title = RefTo(world().Find("Title"));
  const Ref<GameObject> master = RefTo(world().Find("GameMaster"));
  ASSERT_TRUE(title);

  engine().scenes().LoadScene(1);
  EXPECT_EQ(engine().scenes().activeSceneIndex(), 0);
  EXPECT_TRUE(title) << "nothing changes before the end of the frame";

  StepFrames(1);
  EXPECT_EQ(engine().scenes().activeSceneIndex(), 1);
  EXPECT_EQ(engine().scenes().activeSceneName(), "Endless");
  EXPECT_FALSE(title);
  EXPECT_TRUE(master);
  EXPECT_NE(world().Find("GameMaster/ClickSound"), nullptr) << "a survivor keeps its children";
  EXPECT_NE(world().Find("EggContainer"), nullptr);
}

TEST_F(SceneManagerTest, AnUnknownSceneIsLoggedAndNothingChanges) {
  engine().scenes().LoadNow(engine(), 0);
  engine().scenes().LoadScene(7);
  StepFrames(1);
  EXPECT_EQ(engine().scenes().activeSceneIndex(), 0);
  EXPECT_NE(world().Find("Title"), nullptr);
  EXPECT_TRUE(engine().log().Contains("no scene 7"));
}

}  // namespace
}  // namespace nestfall
