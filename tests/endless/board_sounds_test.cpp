/*
 * Calls the controller's sound operations through a table of member-function pointers and counts
 * the plays on the fixture's audio sources. Sources are told apart by their object name, which is
 * why the table pairs each operation with a string.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "endless_board_fixture.h"
#include "shell/game_master.h"

namespace nestfall {
namespace {

struct SoundCase {
  void (GameController::*play)();
  std::string sound;
};

const std::vector<SoundCase> kSoundCases = {
    {&GameController::PlaySoundLand, "soundEggLand"},
    {&GameController::PlaySoundExp, "soundExpEgg"},
    {&GameController::PlaySoundBomb, "soundBomb"},
    {&GameController::PlaySoundComboLevel1, "soundComboLevel1"},
    {&GameController::PlaySoundComboLevel2, "soundComboLevel2"},
    {&GameController::PlaySoundComboLevel3, "soundComboLevel3"},
    {&GameController::PlaySoundComboLevel4, "soundComboLevel4"},
    {&GameController::PlaySoundComboLevel5, "soundComboLevel5"},
    {&GameController::PlaySoundComboLevel6, "soundComboLevel6"},
    {&GameController::PlaySoundComboLevel7, "soundComboLevel7"},
};

using BoardSoundsTest = testing::EndlessBoardTest;

TEST_F(BoardSoundsTest, EachSoundOperationPlaysItsOwnSourceOnce) {
  for (const SoundCase& c : kSoundCases) {
    SCOPED_TRACE(c.sound);
    const int before = SoundsPlayed();
    (game().*c.play)();
    // Counts add up over the loop, so exactly 1 also shows that no earlier operation touched this
    // source. The total below catches a second source playing alongside.
    EXPECT_EQ(Plays(c.sound), 1);
    EXPECT_EQ(SoundsPlayed(), before + 1);
  }
}

TEST_F(BoardSoundsTest, WithSoundOffNothingPlays) {
  GameMaster& master = world().CreateObject("GameMaster").AddComponent<GameMaster>();
  master.soundOnOff = 0;
  // The switched-off master has to be registered before the first operation runs.
  GameMaster::staticScript = RefTo(master);
  for (const SoundCase& c : kSoundCases) (game().*c.play)();
  EXPECT_EQ(SoundsPlayed(), 0);
}

}  // namespace
}  // namespace nestfall
