/*
 * Tests the cannon of the puzzle round: loading and previewing eggs, choosing colours, firing, and
 * the flight of the shot. Play builds a small wall and runs the first frame, after which a tenth
 * of a second must pass before an egg is loaded; tests that fire step over that delay first.
 * Presses go through scripted input and so pass the same UI checks as a player's, while Reload and
 * RemoveKind change the round directly to reach rare states quickly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "platform/physics/rigidbody2d.h"
#include "puzzle/egg_adventure_controller.h"
#include "puzzle_round_fixture.h"
#include "round/shot.h"

namespace nestfall {
namespace {

using testing::Wall;

class PuzzleCannonTest : public testing::PuzzleRoundTest {
 protected:
  /// Presses at `pixel`, holds for a frame, and releases there.
  void PressAndRelease(Vector2 pixel) {
    // Events are tied to frame numbers: the press comes in the next frame and the release in the
    // one after, so Step(2) plays both.
    const long next = engine_->time().frameCount() + 1;
    engine_->SetInputSource(std::make_unique<ScriptedInput>(
        std::vector<ScriptedInput::Event>{{next, ScriptedInput::Kind::kDown, pixel, {}},
                                          {next + 1, ScriptedInput::Kind::kUp, pixel, {}}}));
    Step(2);
  }
  // Needs a loaded egg. The kind is one below the wall's digit: '1' is kind 0.
  [[nodiscard]] int LoadedKind() const { return EggStateOf(*cannon().currEgg).eggIndex; }
  /// Takes every egg of a kind off the board, as bursts would.
  void RemoveKind(int kind) {
    EggList& board = round().listEgg;
    // Loops over a copy, because RemoveFromBoard changes the board's own list on the way.
    for (const Ref<GameObject>& egg : EggList(board)) {
      if (EggStateOf(*egg).eggIndex != kind) continue;
      RemoveFromBoard(board, {egg.Get()});
      engine_->world().Destroy(*egg);
    }
  }
  /// Unloads the cannon and loads again at once, as the delayed call after a shot does.
  void Reload() {
    // Destroyed at once, so that the cannon is already empty when GenNextEgg runs; no frame passes
    // in between.
    engine_->world().DestroyImmediate(*cannon().currEgg);
    cannon().GenNextEgg();
  }
};

TEST_F(PuzzleCannonTest, TheFirstEggIsLoadedATenthOfASecondAfterTheStart) {
  Play({"1234"});
  // Play has run the start frame. A tenth of a second is 6 frames at 60 per second, so after 5
  // more the cannon must still be empty and the next one loads it.
  Step(5);
  EXPECT_FALSE(cannon().currEgg);
  Step(1);
  ASSERT_TRUE(cannon().currEgg);
  ASSERT_TRUE(cannon().nextEgg);
  EXPECT_EQ(cannon().currEgg->name(), std::to_string(LoadedKind()));
  EXPECT_EQ(&cannon().currEgg->transform().parent()->gameObject(), cannon().FirePos.Get());
  EXPECT_EQ(&cannon().nextEgg->transform().parent()->gameObject(), cannon().NextPos.Get());
  // The wall "1234" holds kinds 0 to 3, and the cannon may load nothing else.
  EXPECT_LT(LoadedKind(), 4);
  EXPECT_FALSE(cannon().currEgg->GetComponent<EggAdventureController>()->enabled);
  EXPECT_FALSE(cannon().ray->activeSelf());
}

// The previewed colour left the board before its load: loading it would waste a shot, and stars
// count shots, so the load takes a colour still there instead.
TEST_F(PuzzleCannonTest, AColourThatLeftTheBoardIsNeverLoadedNorPreviewedAgain) {
  Play({"121212", "3"});
  StepSeconds(0.1f);
  // The preview is drawn at random, so this reloads until yellow, kind 2, comes up. The limit
  // keeps the loop finite, and the assertion below tells a run without yellow from a real failure.
  for (int attempt = 0; attempt < 50 && cannon().nextEggIndex != 2; ++attempt) Reload();
  ASSERT_EQ(cannon().nextEggIndex, 2) << "yellow was never previewed";
  RemoveKind(2);
  Reload();
  EXPECT_NE(LoadedKind(), 2);
  EXPECT_EQ(round().eggTypeAvaiable, (std::vector<int>{0, 1}));
  std::set<int> previewed;
  // Over 40 loads both remaining colours must be previewed, which also rules out a cannon stuck on
  // one of them.
  for (int load = 0; load < 40; ++load) {
    previewed.insert(cannon().nextEggIndex);
    Reload();
    EXPECT_NE(LoadedKind(), 2);
  }
  EXPECT_EQ(previewed, (std::set<int>{0, 1}));
}

TEST_F(PuzzleCannonTest, AnEmptyBoardLoadsNothingAndKeepsThePreview) {
  Play({"1"});
  StepSeconds(0.1f);
  const GameObject* preview = cannon().nextEgg.Get();
  RemoveKind(0);
  Reload();
  EXPECT_FALSE(cannon().currEgg);
  EXPECT_EQ(cannon().nextEgg.Get(), preview);
}

TEST_F(PuzzleCannonTest, EveryReleaseThatFiresIsCountedAndSendsTheEggOff) {
  Play({"1"});
  PressAndRelease({270, 700});
  EXPECT_EQ(round().eggShootedNumber, 0) << "nothing was loaded yet";

  StepSeconds(0.1f);
  // Keeps its own reference, because firing empties currEgg while the egg flies on.
  const Ref<GameObject> shot = cannon().currEgg;
  PressAndRelease({270, 700});
  EXPECT_EQ(round().eggShootedNumber, 1);
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->transform().parent(), nullptr);
  EXPECT_EQ(shot->layer(), kShotLayer);
  EXPECT_TRUE(shot->GetComponent<EggAdventureController>()->enabled);
  EXPECT_FALSE(cannon().currEgg);
  // The velocity is checked a frame after the release, once the shot is on its way.
  Step(1);
  EXPECT_GT(shot->GetComponent<Rigidbody2D>()->velocity().y, 20);

  StepSeconds(0.3f);
  EXPECT_TRUE(cannon().currEgg);
}

TEST_F(PuzzleCannonTest, APressOnASelectedControlNeitherAimsNorFires) {
  Play({"1"});
  StepSeconds(0.1f);
  // Pressed on the pause button and released away from it: the button stays selected and
  // nothing is clicked.
  const auto button = engine_->FindButtonCentre("ButtonPause");
  ASSERT_TRUE(button);
  const long next = engine_->time().frameCount() + 1;
  engine_->SetInputSource(std::make_unique<ScriptedInput>(
      std::vector<ScriptedInput::Event>{{next, ScriptedInput::Kind::kDown, *button, {}},
                                        {next + 1, ScriptedInput::Kind::kUp, {400, 300}, {}}}));
  // Stops while the button is still held, the moment at which an aiming ray would show. The next
  // step plays the release.
  Step(1);
  EXPECT_FALSE(cannon().ray->activeSelf());
  Step(1);
  EXPECT_EQ(round().eggShootedNumber, 0);
  EXPECT_TRUE(cannon().currEgg);
  EXPECT_EQ(cannon().Cannon->transform().rotation(), 0);
  EXPECT_EQ(round().gameStatus, AdventureController::kPlaying);
}

TEST_F(PuzzleCannonTest, AShotHasNoHeightLimitAndEndsInTheTopRow) {
  Play({"1"});
  // Places a shot high above the wall without the cannon, then enables its controller as firing
  // would. It must become a board egg in column 6, which lies 6 x 0.7 = 4.2 from the container's
  // origin.
  const Ref<GameObject> shot =
      RefTo(engine_->world().Instantiate(cannon().listEggPrefabs[0], {1.4f, 10, 0}));
  shot->GetComponent<EggAdventureController>()->enabled = true;
  Step(1);
  EXPECT_FALSE(shot);
  EXPECT_EQ(Drawn(), (Wall{"1.....1"}));
}

TEST_F(PuzzleCannonTest, AShotBouncesOffTheWallsWithoutLoss) {
  Play({"1"});
  StepSeconds(0.1f);
  const Ref<GameObject> shot = cannon().currEgg;
  // Aims near the right edge of the 540-pixel-wide screen, so that the shot meets a side wall.
  PressAndRelease({530, 120});
  Step(1);
  ASSERT_TRUE(shot);
  auto* body = shot->GetComponent<Rigidbody2D>();
  const Vector2 start = body->velocity();
  const float speed = std::hypot(start.x, start.y);
  ASSERT_GT(start.x, 0);
  // Runs until the sideways speed turns round. The shot is tested first because body belongs to it
  // and must not be read once it is gone.
  for (int frames = 0; shot && body->velocity().x > 0 && frames < 60; ++frames) Step(1);
  ASSERT_TRUE(shot);
  const Vector2 after = body->velocity();
  // A loss-free bounce mirrors x and keeps y; the tolerance is 1% of the speed.
  EXPECT_NEAR(after.x, -start.x, speed * 0.01f);
  EXPECT_NEAR(after.y, start.y, speed * 0.01f);
}

TEST_F(PuzzleCannonTest, AStraightShotCrossesThePlayFieldInWellUnderASecond) {
  Play({"1"});
  StepSeconds(0.1f);
  const Ref<GameObject> shot = cannon().currEgg;
  // 270 is the middle of the screen's 540 pixels, so the shot goes straight up and lands in column
  // 4.
  PressAndRelease({270, 700});
  int frames = 0;
  // Ends when the shot becomes a board egg. Fewer than 30 frames is under half a second; the limit
  // of 120 ends the loop if it never lands.
  for (; shot && frames < 120; ++frames) Step(1);
  EXPECT_LT(frames, 30);
  EXPECT_EQ(Drawn(), (Wall{"1...1"}));
}

}  // namespace
}  // namespace nestfall
