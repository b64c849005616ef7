/*
 * Checks what a controller does when it wakes, what its static accessors answer with and without a
 * live controller, which egg its searches pick, and how score additions reach the label. The
 * fixture's shared controller carries the board and score from call to call within a test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "endless_board_fixture.h"
#include "platform/render/camera.h"

namespace nestfall {
namespace {

using GameControllerTest = testing::EndlessBoardTest;

TEST_F(GameControllerTest, TheCreationStepPublishesTheControllerAndFitsTheScreen) {
  Camera& camera = world().CreateObject("Main Camera").AddComponent<Camera>();
  GameObject& layout = world().CreateObject("Layout");
  engine().SetScreenSize(1080, 2400);
  GameController& second = world().CreateObject("GameController 2").AddComponent<GameController>();
  // The screen size and layout are in place before AwakeAll, because the checks read its result
  // without stepping a frame.
  second.Layout = RefTo(layout);
  world().AwakeAll();

  EXPECT_EQ(GameController::staticScript.Get(), &second);
  EXPECT_FLOAT_EQ(camera.orthographicSize, 7.9125f);
  EXPECT_EQ(layout.transform().position(), Vector3(0, -camera.orthographicSize, -1));
}

TEST_F(GameControllerTest, TheStaticPropertiesReadTheLiveController) {
  AddEgg({0, 0, 0}, 1);
  game().eggIndexAvaiable = 6;
  EXPECT_EQ(&GameController::GetListEgg(), &game().listEgg);
  EXPECT_EQ(GameController::EggIndexAvaiable(), 6);

  DestroyImmediateController();
  EXPECT_TRUE(GameController::GetListEgg().empty());
  // The count falls back to 3 instead of keeping the 6 set on the destroyed controller.
  EXPECT_EQ(GameController::EggIndexAvaiable(), 3);
}

struct HeightCase {
  std::vector<float> heights;
  int top;
  int bottom;
};

TEST_F(GameControllerTest, TheHighestAndLowestEggsAreTheEarliestOnTies) {
  EXPECT_FALSE(game().FindTopEgg());
  EXPECT_FALSE(game().FindBottomEgg());

  // The expected numbers are indexes into listEgg. In the last case 4 stands at 1 and 2 and -5 at
  // 0 and 3, so the answers are 1 and 0.
  const std::vector<HeightCase> cases = {
      {{1}, 0, 0},
      {{1, 3, 2}, 1, 0},
      {{2, 2, 1, 1}, 0, 2},
      {{-5, 4, 4, -5}, 1, 0},
  };
  for (const HeightCase& c : cases) {
    SCOPED_TRACE(c.heights.size());
    game().listEgg.clear();
    for (const float y : c.heights) AddEgg({0, y, 0}, 0);
    EXPECT_EQ(game().FindTopEgg(), game().listEgg[c.top]);
    EXPECT_EQ(game().FindBottomEgg(), game().listEgg[c.bottom]);
  }
}

TEST_F(GameControllerTest, TheScoreShowsTheRunningTotal) {
  game().IncreaseScore(120);
  EXPECT_EQ(ScoreText(), "120");
  game().IncreaseScore(150);
  game().IncreaseScore(0);
  EXPECT_EQ(game().currScore, 270);
  EXPECT_EQ(ScoreText(), "270");
}

}  // namespace
}  // namespace nestfall
