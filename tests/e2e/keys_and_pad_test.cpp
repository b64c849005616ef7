/*
 * Plays scripted keys, pad buttons and pointer moves into the whole game on the headless engine,
 * then checks the cannon, the focused button and the pause panel. A test launches a scene, steps
 * until it has settled, and passes PlayFor events whose frames count from the next one. Each
 * PlayFor installs a new input source, while the game's own state, such as a held press or a
 * selection, carries over to the next call. The round controllers are reached through static
 * references, so they are looked up only after Launch has loaded their scene.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "autoplay/autoplayer.h"
#include "e2e/scene_flow_fixture.h"
#include "endless/cannon_controller.h"
#include "endless/game_controller.h"
#include "platform/ui/ui_event_system.h"
#include "puzzle/adventure_controller.h"
#include "puzzle/cannon_adventure_controller.h"
#include "round/aim.h"
#include "round/control_aim.h"
#include "shell/game_master.h"

namespace nestfall::testing {
namespace {

using Kind = ScriptedInput::Kind;

/// The keys and a pad, played the way the window's input source feeds them.
class KeysAndPadTest : public GameScenesTest {
 protected:
  /// Frames for the first egg to be loaded and a shot to be ready.
  static constexpr int kUntilLoaded = 30;

  /// Plays `events`, with frames counted from the next frame, and runs `frames` frames.
  void PlayFor(std::vector<ScriptedInput::Event> events, int frames) {
    // Next() is the frame count plus one, so with 31 frames done an event at 0 is due in frame 32,
    // the first one Step runs below.
    for (auto& event : events) event.frame += Next();
    // This replaces the input source, so an event of an earlier call that has not come due by now
    // is lost.
    Play(std::move(events));
    // To play them all, `frames` must be at least the last event's frame plus one: a release at 30
    // needs 31.
    Step(frames);
  }
  // The two empty fields are the pointer position and the button name, which control events leave
  // unset.
  static ScriptedInput::Event Hold(long frame, Control control) {
    return {frame, Kind::kControlDown, {}, {}, control};
  }
  static ScriptedInput::Event LetGo(long frame, Control control) {
    return {frame, Kind::kControlUp, {}, {}, control};
  }
  static ScriptedInput::Event Tap(long frame, Control control) {
    return {frame, Kind::kControlTap, {}, {}, control};
  }

  // Valid only while a puzzle round is loaded, since the reference is followed without a check.
  AdventureController& puzzle() { return *AdventureController::staticScript.Get(); }
  CannonAdventureController& puzzleCannon() {
    return *puzzle().gameObject().GetComponent<CannonAdventureController>();
  }
  // No selection gives an empty string, so a failed comparison prints it instead of following a
  // null pointer.
  [[nodiscard]] std::string focused() {
    const GameObject* selected = UiEventSystem::Of(engine())->currentSelectedGameObject();
    return selected ? selected->name() : "";
  }
};

TEST_F(KeysAndPadTest, AHeldKeyTurnsTheCannonAsAHeldPressDoes) {
  Launch(kPuzzleScene);
  Step(kUntilLoaded);
  CannonAdventureController& cannon = puzzleCannon();
  // Half a second of the right key: the press is the cannon's, and it turns right as it goes.
  PlayFor({Hold(0, Control::kRight), LetGo(30, Control::kRight)}, 31);
  // The key was let go in the last frame run, yet the press is still held: only fire ends it.
  EXPECT_EQ(cannon.fingerState, 1);
  EXPECT_TRUE(cannon.ray->activeInHierarchy());
  const float turned = cannon.Cannon->transform().rotation();
  // Held from frame 0 to 30, half a second at sixty frames a second. Turning right makes the
  // rotation negative.
  EXPECT_NEAR(turned, -ControlAim::kTurnSpeed * 30 / 60, 1.0f);
  EXPECT_EQ(puzzle().eggShootedNumber, 0) << "turning alone fires nothing";

  // The same turn with a held pointer, from the same start, lands on the same angle.
  const Vector2 pointer = PointerForAim(turned, cannon.PivotOnScreen(), AimReach(engine()));
  // A move alone is enough to aim, because the press begun by the key still belongs to the cannon.
  PlayFor({{0, Kind::kMove, pointer, {}}}, 2);
  EXPECT_NEAR(cannon.Cannon->transform().rotation(), turned, 1e-3f);

  // Letting the key go keeps the press; fire lets it go, which shoots once.
  PlayFor({Tap(0, Control::kFire)}, 3);
  EXPECT_EQ(cannon.fingerState, 0);
  EXPECT_FALSE(cannon.ray->activeInHierarchy());
  EXPECT_EQ(puzzle().eggShootedNumber, 1);
}

TEST_F(KeysAndPadTest, FireShootsOncePerPressAndWaitsForTheReload) {
  Launch(kPuzzleScene);
  Step(kUntilLoaded);
  // Held for a second: one shot.
  PlayFor({Hold(0, Control::kFire), LetGo(60, Control::kFire)}, 62);
  EXPECT_EQ(puzzle().eggShootedNumber, 1);
  // Up fires as well; a second press within the reload finds nothing loaded.
  PlayFor({Tap(0, Control::kUp), Tap(6, Control::kFire)}, 10);
  // The count runs on from the shot above: Up adds one, and the tap six frames later adds none.
  EXPECT_EQ(puzzle().eggShootedNumber, 2);
  EXPECT_FLOAT_EQ(puzzleCannon().Cannon->transform().rotation(), 0) << "straight up, unturned";
}

TEST_F(KeysAndPadTest, AKeyPressWhileAUiControlIsSelectedFiresNothing) {
  Launch(kPuzzleScene);
  Step(kUntilLoaded);
  UiEventSystem& events = *UiEventSystem::Of(engine());
  // The selection is set directly, not by a key, so a control is selected while no focus is shown.
  for (const auto& object : world().objects()) {
    if (object->name() == "ButtonPause") events.SetSelectedGameObject(object.get());
  }
  // If no object had that name, nothing would be selected and the checks below would be testing
  // the ordinary case.
  ASSERT_NE(events.currentSelectedGameObject(), nullptr);
  PlayFor({Tap(0, Control::kFire), Hold(5, Control::kLeft), LetGo(20, Control::kLeft),
           Tap(22, Control::kFire)},
          30);
  EXPECT_EQ(puzzle().eggShootedNumber, 0);
  EXPECT_FLOAT_EQ(puzzleCannon().Cannon->transform().rotation(), 0);
  EXPECT_EQ(puzzle().gameStatus, 0) << "and presses nothing either: no focus group is shown";

  // The same tap fires once the selection is cleared, which shows that the selection alone held it
  // back.
  events.SetSelectedGameObject(nullptr);
  PlayFor({Tap(0, Control::kFire)}, 3);
  EXPECT_EQ(puzzle().eggShootedNumber, 1);
}

// One case of the focus walk. `name` becomes part of the test's name, so it must be unique and
// made of letters and digits.
struct FocusWalk {
  const char* name;
  int scene;
  std::vector<Control> presses;  // one a frame, apart
  std::string focused;           // the selection after them
};

// GoogleTest finds this by argument type, so it has to stay in the struct's namespace. Without it
// a failing case is printed as raw bytes.
void PrintTo(const FocusWalk& c, std::ostream* os) { *os << c.name; }

// KeysAndPadTest already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class FocusWalkTest : public KeysAndPadTest, public ::testing::WithParamInterface<FocusWalk> {};

TEST_P(FocusWalkTest, TheKeysWalkTheButtonsOfTheScreenOrPanelShown) {
  const FocusWalk& walk = GetParam();
  Launch(walk.scene);
  Step(5);
  std::vector<ScriptedInput::Event> events;
  // The home and map screens have buttons to walk at once; a round has to be paused first.
  if (walk.scene != kHomeScene && walk.scene != kLevelMapScene) {
    events.push_back({0, Kind::kBackKey, {}, {}});  // the pause panel, without a key's focus
  }
  // The step is added before use, so taps fall in frames 4, 6 and 8, after the back key in frame
  // 0. Three presses run 8 + 3 = 11 frames, two beyond the last tap.
  long frame = 2;
  for (const Control control : walk.presses) events.push_back(Tap(frame += 2, control));
  PlayFor(events, static_cast<int>(frame) + 3);
  EXPECT_EQ(focused(), walk.focused);
  EXPECT_TRUE(UiEventSystem::Of(engine())->focusShown());
}

// The first key only places the focus and later ones move it: down, down, up goes to
// ButtonEndless, to ButtonPuzzle and back. Each case starts on a new data folder, so on the map a
// right press from Level_1 finds no open level and stays.
INSTANTIATE_TEST_SUITE_P(
    Screens, FocusWalkTest,
    ::testing::Values(
        FocusWalk{
            "HomeFirstKeyFocusesTheFirstButton", kHomeScene, {Control::kDown}, "ButtonEndless"},
        FocusWalk{"HomeDownWalksToTheNextButton",
                  kHomeScene,
                  {Control::kDown, Control::kDown},
                  "ButtonPuzzle"},
        FocusWalk{"HomeUpWalksBack",
                  kHomeScene,
                  {Control::kDown, Control::kDown, Control::kUp},
                  "ButtonEndless"},
        FocusWalk{"MapStartsAtTheHomeButton", kLevelMapScene, {Control::kRight}, "ButtonHome"},
        FocusWalk{"MapDownReachesTheFirstLevel",
                  kLevelMapScene,
                  {Control::kDown, Control::kDown},
                  "Level_1"},
        FocusWalk{"MapLockedLevelsAreSkipped",
                  kLevelMapScene,
                  {Control::kDown, Control::kDown, Control::kRight},
                  "Level_1"},
        FocusWalk{"EndlessPausePanel", kEndlessScene, {Control::kDown}, "ButtonContinue"},
        FocusWalk{"PuzzlePausePanelWalksDown",
                  kPuzzleScene,
                  {Control::kDown, Control::kDown},
                  "ButtonReplay"},
        FocusWalk{"PuzzlePausePanelWalksAcross",
                  kPuzzleScene,
                  {Control::kDown, Control::kDown, Control::kRight},
                  "ButtonHome"}),
    [](const ::testing::TestParamInfo<FocusWalk>& info) { return std::string(info.param.name); });

TEST_F(KeysAndPadTest, ConfirmPressesTheFocusedButton) {
  Launch(kHomeScene);
  Step(5);
  // The first down focuses ButtonEndless, the second ButtonPuzzle, and confirm presses that, which
  // opens the level map.
  PlayFor({Tap(0, Control::kDown), Tap(2, Control::kDown), Tap(4, Control::kConfirm)}, 10);
  EXPECT_EQ(scene(), kLevelMapScene);

  // The pad's Start pauses a round in play, and on the pause panel presses its first button.
  Launch(kEndlessScene);
  Step(kUntilLoaded);
  PlayFor({Tap(0, Control::kPause)}, 3);
  EXPECT_EQ(GameController::staticScript->gameStatus, 1);
  // Two taps must leave the round running. If each one toggled the pause, the status would go from
  // 1 to 0 and back to 1.
  PlayFor({Tap(0, Control::kPause), Tap(3, Control::kPause)}, 6);
  EXPECT_EQ(GameController::staticScript->gameStatus, 0);
  EXPECT_FALSE(Shown("Canvas/PanelGamePause"));
}

// One case of losing the window's focus. `pausedFirst` presses the back key beforehand, so the
// loss meets a round that is already paused.
struct FocusLoss {
  const char* name;
  int scene;
  bool pausedFirst;
  int scene_after;
  bool pausePanelShown;
};

void PrintTo(const FocusLoss& c, std::ostream* os) { *os << c.name; }

class FocusLossTest : public KeysAndPadTest, public ::testing::WithParamInterface<FocusLoss> {};

TEST_P(FocusLossTest, LosingTheFocusPausesARunningRoundAndNothingElse) {
  const FocusLoss& loss = GetParam();
  Launch(loss.scene);
  Step(kUntilLoaded);
  if (loss.pausedFirst) PressBack();
  // Counted after the back key, whose own click must not be taken for one caused by the focus
  // loss.
  const auto clicks = clickVolumes().size();
  PlayFor({{0, Kind::kFocusLost, {}, {}}}, 3);
  EXPECT_EQ(scene(), loss.scene_after);
  EXPECT_EQ(Shown("Canvas/PanelGamePause"), loss.pausePanelShown);
  // Only the two in-play rows skip this check, as there the loss itself opens the panel. An
  // already paused round must keep its panel without another click.
  if (!loss.pausePanelShown || loss.pausedFirst) {
    EXPECT_EQ(clickVolumes().size(), clicks) << "nothing was pressed";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, FocusLossTest,
    ::testing::Values(FocusLoss{"EndlessInPlay", kEndlessScene, false, kEndlessScene, true},
                      FocusLoss{"PuzzleInPlay", kPuzzleScene, false, kPuzzleScene, true},
                      FocusLoss{"EndlessPaused", kEndlessScene, true, kEndlessScene, true},
                      FocusLoss{"Home", kHomeScene, false, kHomeScene, false},
                      FocusLoss{"LevelMap", kLevelMapScene, false, kLevelMapScene, false}),
    [](const ::testing::TestParamInfo<FocusLoss>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace nestfall::testing
