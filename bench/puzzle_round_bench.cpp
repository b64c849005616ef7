#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/engine.h"
#include "platform/core/object_template.h"
#include "puzzle/adventure_controller.h"
#include "puzzle/level_reader.h"
#include "round/egg_state.h"

namespace nestfall {
namespace {

constexpr int kColours = 6;

/// A puzzle controller on a bare scene with a full wall of `eggs` eggs, nine to a wide row,
/// coloured so that no three of a colour touch.
struct PuzzleBoard {
  explicit PuzzleBoard(int eggs) : engine(Options()) {
    GameObject& object = engine.world().CreateObject("AdventureController");
    round = &object.AddComponent<AdventureController>();
    GameObject& container = engine.world().CreateObject("EggContainer");
    container.transform().SetPosition({-2.8f, 4.15f, 0});
    round->EggContainer = RefTo(container);
    engine.world().AwakeAll();
    for (int kind = 0; kind < kColourCount; ++kind) {
      round->listEggStaticPrefabs[kind] = MakeTemplate(
          "Egg", [kind](GameObject& egg) { egg.AddComponent<EggState>().eggIndex = kind; });
      round->listEggGravityPrefabs[kind] = MakeTemplate("Falling", [](GameObject&) {});
      round->listEggEffectPrefabs[kind] = MakeTemplate("Burst", [](GameObject&) {});
    }
    for (int i = 0, row = 0, col = 0; i < eggs; ++i) {
      const int kind = (col / 2 + row) % kColours;
      GameObject& egg =
          engine.world().Instantiate(round->listEggStaticPrefabs[kind], {}, 0, &container);
      egg.transform().SetLocalPosition(PuzzleCellPosition(row, col));
      round->listEgg.push_back(RefTo(egg));
      if (++col == (row % 2 == 0 ? 9 : 8)) {
        col = 0;
        ++row;
      }
    }
  }
  static EngineOptions Options() {
    EngineOptions options;
    options.logToStderr = false;
    return options;
  }

  Engine engine;
  AdventureController* round = nullptr;
};

// The worst frame of a flying puzzle egg: it touches the wall where no cell is free, asks once
// at its position and nine times along its last frame's path.
void BM_PuzzleShotFrameWithoutAFreeCell(benchmark::State& state) {
  PuzzleBoard board(static_cast<int>(state.range(0)));
  // Just above an egg of the third row, whose neighbours are all taken.
  const Vector3 inside = board.round->listEgg[21]->transform().position() + Vector3(0, 0.1f, 0);
  if (AdventureController::CheckToPut(inside, 0) != kPutNoFreeCell) {
    state.SkipWithError("the shot found a cell");
    return;
  }
  for (auto _ : state) {
    for (int request = 0; request < 10; ++request) {
      benchmark::DoNotOptimize(AdventureController::CheckToPut(inside, 0));
    }
  }
}
BENCHMARK(BM_PuzzleShotFrameWithoutAFreeCell)->Arg(54)->Arg(108);

// The drop pass after a landing: the connection search from every egg of the top row over a
// wall that stays whole, on walls of a range of sizes: the time per egg should stay level.
void BM_PuzzleDropPassOnAWholeWall(benchmark::State& state) {
  PuzzleBoard board(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    board.round->totalEggDown = 0;
    board.round->RemoveEggFree();
  }
  state.SetLabel(std::to_string(board.round->listEgg.size()) + " eggs");
  state.counters["perEgg"] =
      benchmark::Counter(static_cast<double>(state.iterations() * board.round->listEgg.size()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PuzzleDropPassOnAWholeWall)
    ->RangeMultiplier(2)
    ->Range(54, 864)
    ->Arg(1054)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace nestfall
