/*
 * Plays rounds inside the test process on a LiveRound and checks that every egg keeps a lattice
 * cell of its own. The autoplayer drives long endless rounds and all 25 puzzle levels under
 * several seeds, with the board checked after each frame. The last test goes without the
 * autoplayer: it empties the board by hand and checks that the round feeds itself again and still
 * takes a shot.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "e2e/live_round_fixture.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/sounds_heard.h"
#include "platform/input/scripted_input.h"

namespace nestfall::testing {
namespace {

// 60 steps a second for 60 seconds, so ten minutes are 36000 frames.
constexpr long kFramesPerMinute = 60 * 60;

/// Runs the live round `frames` frames, checking the board after each one, which is after every
/// landing and every feed of that frame; fails at the first fault.
void PlayCheckingTheBoard(LiveRound& round, long frames) {
  for (long frame = 0; frame < frames; ++frame) {
    round.Step();
    const EggList* board = LiveBoard();
    // With no round live there is no board and the frame passes unchecked, which is why the
    // callers assert afterwards that the round's script exists.
    if (!board) continue;
    const std::string fault = BoardFault(*board);
    // A failure returns from this helper only; the calling test goes on to its own checks.
    ASSERT_EQ(fault, "") << "at frame " << round.engine().time().frameCount();
  }
}

class EndlessAutoplayTest : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(EndlessAutoplayTest, TenMinutesOfPlayKeepEveryEggInACellOfItsOwn) {
  LiveRound round(kEndlessScene, GetParam(), true);
  PlayCheckingTheBoard(round, 10 * kFramesPerMinute);
  ASSERT_TRUE(GameController::staticScript);
  EXPECT_GT(GameController::staticScript->currScore, 0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, EndlessAutoplayTest, ::testing::Values(1u, 3u, 11u),
                         [](const ::testing::TestParamInfo<std::uint32_t>& info) {
                           return "Seed" + std::to_string(info.param);
                         });

class PuzzleAutoplayBoardTest : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(PuzzleAutoplayBoardTest, EveryLevelPlaysToItsClearWithEveryEggInACellOfItsOwn) {
  for (int level = 1; level <= 25; ++level) {
    SCOPED_TRACE(level);
    // Built anew inside the loop, so each level has its own engine and data folder and no progress
    // from the level before.
    LiveRound round(kPuzzleScene, GetParam(), true, level);
    PlayCheckingTheBoard(round, 6000);
    ASSERT_TRUE(AdventureController::staticScript);
    EXPECT_TRUE(AdventureController::staticScript->isGameClear);
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, PuzzleAutoplayBoardTest, ::testing::Values(19u, 4u),
                         [](const ::testing::TestParamInfo<std::uint32_t>& info) {
                           return "Seed" + std::to_string(info.param);
                         });

TEST(EmptiedBoardTest, AnEmptiedEndlessBoardIsFedAgainAndTheRoundGoesOn) {
  LiveRound round(kEndlessScene, 1, false);
  round.Step(60);
  GameController& game = *GameController::staticScript;
  // The objects go first, while the list still refers to them. The list must be cleared as well,
  // since BoardFault reports an entry whose egg is gone.
  for (const Ref<GameObject>& egg : game.listEgg) round.engine().world().DestroyImmediate(*egg);
  game.listEgg.clear();
  // Long after the start the container has come far down; the new rows still hang where the
  // first ones did, well above the danger line.
  game.EggContainer->transform().SetPosition({-2.8f, -30, 0});
  round.Step(60);

  ASSERT_GE(game.listEgg.size(), 17u) << "fed again";
  EXPECT_EQ(BoardFault(game.listEgg), "");
  EXPECT_FALSE(game.stopMoveEgg) << "the new rows are not at the danger line";
  float lowest = 1e9f;
  for (const Ref<GameObject>& egg : game.listEgg) {
    lowest = std::min(lowest, egg->transform().position().y);
  }
  EXPECT_GT(lowest, game.rope->transform().position().y + 3);

  // A straight shot lands on the new rows.
  const long now = round.engine().time().frameCount();
  // Frames here are absolute, unlike a count from now: the press falls on the next frame and the
  // release on the one after.
  round.engine().SetInputSource(std::make_unique<ScriptedInput>(
      std::vector<ScriptedInput::Event>{{now + 1, ScriptedInput::Kind::kDown, {270, 500}, {}},
                                        {now + 2, ScriptedInput::Kind::kUp, {270, 500}, {}}}));
  const AudioSystem& audio = *AudioSystem::Of(round.engine());
  const auto sounds = [&audio] {
    // The two sounds are added up, so the check holds whichever of them the landing plays.
    return PlaysOf(audio, "soundEggLand") + PlaysOf(audio, "soundExpEgg");
  };
  const int before = sounds();
  round.Step(90);
  EXPECT_EQ(sounds(), before + 1) << "the shot landed";
  EXPECT_FALSE(game.isGameOver);
  EXPECT_EQ(game.gameStatus, GameController::kPlaying);
}

}  // namespace
}  // namespace nestfall::testing
