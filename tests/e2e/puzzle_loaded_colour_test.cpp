/*
 * Autoplays every level with two seeds inside the test process, while a listener on the round's
 * news compares each colour fired, loaded or shown next with the eggs on the board. The check runs
 * as the event is heard, since the board changes with later shots. Faults are collected as text
 * and compared after the round, so one run reports them all.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <variant>
#include <vector>

#include "e2e/live_round_fixture.h"
#include "puzzle/adventure_controller.h"
#include "round/placed_eggs.h"
#include "round/round_news.h"
#include "shell/level_count.h"

namespace nestfall::testing {
namespace {

/// Checks, as each shot leaves and each egg is loaded, that the colour is on the board then.
class ColourWatcher : public Behaviour {
 public:
  using Behaviour::Behaviour;

  int shots = 0;
  int loads = 0;
  std::vector<std::string> faults;

  void Hear(const RoundEvent& event) {
    if (const auto* shot = std::get_if<ShotFired>(&event)) {
      ++shots;
      Check(shot->kind, "fired");
    } else if (const auto* loaded = std::get_if<EggsLoaded>(&event)) {
      ++loads;
      // A negative kind means there is no egg in that place, so there is no colour to look for.
      if (loaded->loadedKind >= 0) Check(loaded->loadedKind, "loaded");
      if (loaded->nextKind >= 0) Check(loaded->nextKind, "shown next");
    }
  }

 private:
  void Check(int kind, const char* what) {
    const EggList& board = AdventureController::GetListEgg();
    const bool there = std::any_of(board.begin(), board.end(), [kind](const Ref<GameObject>& egg) {
      return EggStateOf(*egg).eggIndex == kind;
    });
    if (!there)
      faults.push_back("colour " + std::to_string(kind) + " " + what + " at shot " +
                       std::to_string(shots));
  }
};

// With only red eggs left the puzzle cannon used to load yellow; every such shot was wasted, and
// stars count shots.
TEST(PuzzleLoadedColourTest, EveryLoadedAndFiredColourIsOnTheBoard) {
  int shots = 0;
  for (const std::uint32_t seed : {3u, 19u}) {
    for (int level = 1; level <= kLevelCount; ++level) {
      SCOPED_TRACE("level " + std::to_string(level) + ", seed " + std::to_string(seed));
      LiveRound round(kPuzzleScene, seed, /*autoplay=*/true, level);
      // The watcher lives in this round's world and goes with it, so its shots are added to the
      // total before the iteration ends.
      auto& watcher =
          round.engine().world().CreateObject("ColourWatcher").AddComponent<ColourWatcher>();
      AdventureController* puzzle = AdventureController::staticScript.Get();
      ASSERT_NE(puzzle, nullptr);
      puzzle->news.Listen(RefTo(watcher));
      // The cap ends a round that gets stuck, which then fails the isGameClear check.
      for (int frame = 0; frame < 9000 && !puzzle->isGameOver; ++frame) round.Step();
      EXPECT_TRUE(puzzle->isGameClear);
      EXPECT_EQ(watcher.faults, std::vector<std::string>{});
      EXPECT_GT(watcher.loads, 0);
      shots += watcher.shots;
    }
  }
  // Summed over both seeds; without it, rounds with hardly a shot would pass unnoticed.
  EXPECT_GT(shots, 500) << "the levels were played";
}

}  // namespace
}  // namespace nestfall::testing
