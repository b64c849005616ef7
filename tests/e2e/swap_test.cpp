/*
 * Plays both kinds of round through scripted input to check the trade between the loaded egg and
 * the next one. SwapRound wraps a live round and turns keys, taps and shots into events timed from
 * the current frame; the tests then read the cannon and count the sounds played. One suite runs
 * for the endless and the puzzle scene alike, and a last test records a run of the binary and
 * replays it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "dumped_state.h"
#include "e2e/live_round_fixture.h"
#include "e2e/run_binary.h"
#include "endless/game_controller.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/sounds_heard.h"
#include "platform/input/scripted_input.h"
#include "puzzle/adventure_controller.h"
#include "round/aim.h"
#include "round/round_cannon.h"

namespace nestfall::testing {
namespace {

using Kind = ScriptedInput::Kind;

/// A round of the whole game, played by scripted input one event at a time.
class SwapRound : public LiveRound {
 public:
  SwapRound(int scene, std::uint32_t seed) : LiveRound(scene, seed, /*autoplay=*/false, 3) {
    Step(30);  // the first egg is loaded
  }

  [[nodiscard]] RoundCannon& cannon() { return *engine().world().FindObjectOfType<RoundCannon>(); }
  // Gives -1 while the cannon holds no egg, as during the reload after a shot.
  [[nodiscard]] int Loaded() {
    return cannon().currEgg ? EggStateOf(*cannon().currEgg).eggIndex : -1;
  }
  [[nodiscard]] int Next() { return cannon().nextEggIndex; }
  // Counts plays since the round began, so a refused swap shows as an unchanged number.
  [[nodiscard]] int Swaps() { return PlaysOf(*AudioSystem::Of(engine()), "soundSwap"); }
  [[nodiscard]] int Shots() { return PlaysOf(*AudioSystem::Of(engine()), "soundShoot"); }

  // Event frames are relative, with 0 as the next frame to run: at frame count 30 an event at 0 is
  // moved to frame 31. The new source replaces the old one, so events of an earlier call that have
  // not come up yet are dropped.
  void Play(std::vector<ScriptedInput::Event> events, int frames) {
    const long next = engine().time().frameCount() + 1;
    for (auto& event : events) event.frame += next;
    engine().SetInputSource(std::make_unique<ScriptedInput>(std::move(events)));
    Step(frames);
  }
  void SwapKey(int frames = 2) { Play({{0, Kind::kControlTap, {}, {}, Control::kSwap}}, frames); }
  /// A tap at `degrees` from the pivot: a shot.
  void Fire(float degrees, int frames = 1) {
    // Press and release fall on the same frame, at a point worked out from the pivot's place on
    // screen.
    const Vector2 at = PointerForAim(degrees, cannon().PivotOnScreen(), AimReach(engine()));
    Play({{0, Kind::kDown, at, {}}, {0, Kind::kUp, at, {}}}, frames);
  }
  // Finds the egg's pixel from its present world position, so it still hits after the egg has
  // moved.
  void TapNextEgg(int frames = 2) {
    const Vector2 at = PixelOf(engine(), cannon().nextEgg->transform().position());
    Play({{0, Kind::kDown, at, {}}, {0, Kind::kUp, at, {}}}, frames);
  }
};

struct SwapCase {
  const char* name;
  int scene;
};

// Lets GoogleTest print the case's name in messages instead of its raw bytes.
void PrintTo(const SwapCase& c, std::ostream* os) { *os << c.name; }

class SwapTest : public ::testing::TestWithParam<SwapCase> {};

TEST_P(SwapTest, ASwapTradesTheEggsForFreeWithASlideAndASound) {
  SwapRound round(GetParam().scene, 4);
  const int loaded = round.Loaded();
  const int next = round.Next();
  // One frame only, so that the slide can be caught before it ends.
  round.SwapKey(1);
  EXPECT_EQ(round.Loaded(), next);
  EXPECT_EQ(round.Next(), loaded);
  // The two eggs change roles at once while their positions catch up later. The origin of its
  // parent is where the loaded egg comes to rest.
  EXPECT_NE(round.cannon().currEgg->transform().localPosition(), Vector3{}) << "sliding over";
  // Turns seconds into frames at 60 a second; the extra frame covers the fraction lost in the
  // cast.
  round.Step(static_cast<int>(60 * RoundCannon::kSwapSeconds) + 1);
  EXPECT_EQ(round.cannon().currEgg->transform().localPosition(), Vector3{}) << "and home";
  EXPECT_EQ(round.cannon().nextEgg->transform().localPosition(), Vector3{});
  EXPECT_EQ(round.Swaps(), 1);
  EXPECT_EQ(round.Shots(), 0) << "nothing fired";

  round.TapNextEgg();
  EXPECT_EQ(round.Loaded(), loaded) << "a press on the next egg swaps back";
  EXPECT_EQ(round.Next(), next);
  EXPECT_EQ(round.Shots(), 0) << "and fires nothing";
  EXPECT_EQ(round.Swaps(), 2);
  // Each scene has its own counter that a fired egg could have changed.
  if (GetParam().scene == kPuzzleScene) {
    EXPECT_EQ(AdventureController::staticScript->eggShootedNumber, 0) << "no shot is counted";
  } else {
    EXPECT_EQ(GameController::staticScript->currScore, 0);
  }
}

TEST_P(SwapTest, ASwapIsRefusedDuringTheReloadAndWhileAShotFlies) {
  SwapRound round(GetParam().scene, 4);
  // A bank off the wall, so the shot flies on after the next egg is loaded.
  round.Fire(70);
  // Makes sure the cannon is empty, so that the refusal below is tested in the intended state.
  ASSERT_FALSE(round.cannon().currEgg) << "reloading";
  const int previewed = round.Next();
  round.SwapKey(1);
  EXPECT_EQ(round.Next(), previewed);
  EXPECT_EQ(round.Swaps(), 0) << "refused during the reload";

  round.Step(static_cast<int>(60 * RoundCannon::kReloadSeconds));
  ASSERT_TRUE(round.cannon().currEgg);
  // Without a shot still in the air, the next refusal would prove nothing about flying shots.
  ASSERT_TRUE(round.cannon().ShotInFlight());
  const int loaded = round.Loaded();
  round.SwapKey(1);
  EXPECT_EQ(round.Loaded(), loaded);
  EXPECT_EQ(round.Swaps(), 0) << "refused while the shot flies";

  while (round.cannon().ShotInFlight()) round.Step(1);
  round.SwapKey(1);
  EXPECT_EQ(round.Swaps(), 1) << "taken once it has landed";
}

/// The loaded and next kinds before each of a dozen shots, after two swaps there and back or
/// the same time without them. Rounds reach their controller through a static, so one round is
/// played at a time.
std::vector<std::pair<int, int>> KindsShot(int scene, bool swapThereAndBack) {
  SwapRound round(scene, 6);
  if (swapThereAndBack) {
    // Two swaps of 30 frames take as long as the 60 plain frames in the other branch, so both
    // rounds fire on the same frames.
    round.SwapKey(30);
    round.SwapKey(30);
  } else {
    round.Step(60);
  }
  std::vector<std::pair<int, int>> kinds;
  for (int shot = 0; shot < 12; ++shot) {
    kinds.emplace_back(round.Loaded(), round.Next());
    // Spreads the shots between -25 and 24 degrees without using a random source: -25, -14, -3, 8,
    // 19, then 55 % 50 - 25 = -20. Each shot gets 90 frames to land and reload.
    round.Fire(static_cast<float>(shot * 11 % 50 - 25), 90);
  }
  return kinds;
}

// A swap draws nothing: swapping there and back leaves every later draw as it was.
TEST_P(SwapTest, SwappingThereAndBackChangesNoDraw) {
  const auto plain = KindsShot(GetParam().scene, false);
  EXPECT_EQ(KindsShot(GetParam().scene, true), plain);
}

INSTANTIATE_TEST_SUITE_P(BothRounds, SwapTest,
                         ::testing::Values(SwapCase{"Endless", kEndlessScene},
                                           SwapCase{"Puzzle", kPuzzleScene}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SwapReplayTest, ARecordedRunWithSwapsPlaysBackToTheSameStateAndTheDumpShowsTheCannon) {
  const std::filesystem::path dir = MakeTempDir("nestfall-swap");
  // Swaps come on frames 40, 140, 170 and 260, and shots on 70 and 200, with time for each shot to
  // land before the next swap.
  std::ofstream(dir / "input.txt") << "40 key swap\n70 down 200 600\n71 up 200 600\n"
                                      "140 key swap\n170 key swap\n200 down 400 500\n"
                                      "201 up 400 500\n260 key swap\n";
  const std::string quoted = "'" + dir.string() + "/";
  const auto recorded =
      RunGame("--headless --scene 1 --seed 4 --frames 300 --input " + quoted + "input.txt'" +
              " --data-dir " + quoted + "data'" + " --record " + quoted + "run.replay'" +
              " --dump-state " + quoted + "recorded.json'");
  ASSERT_EQ(recorded.exitStatus, 0) << recorded.output;
  // Scene, seed and input are not given again, so they have to come from the recording.
  const auto played = RunGame("--headless --replay " + quoted + "run.replay' --dump-state " +
                              quoted + "played.json'");
  ASSERT_EQ(played.exitStatus, 0) << played.output;
  const nlohmann::json state = ReadState(dir / "recorded.json");
  EXPECT_EQ(ReadState(dir / "played.json"), state);
  // One sound for each swap in the script, so none was refused.
  EXPECT_EQ(state["sounds"]["soundSwap"], 4) << state.dump(2);
  const nlohmann::json& cannon = state["cannon"];
  EXPECT_EQ(cannon["loaded"], state["loadedKind"]);
  EXPECT_EQ(cannon["next"], state["previewKind"]);
  EXPECT_TRUE(cannon["angle"].is_number());
  // Half of the 540 pixels of the default width.
  EXPECT_EQ(cannon["pivot"][0], 270);
  EXPECT_GT(cannon["pivot"][1].get<float>(), 40);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace nestfall::testing
