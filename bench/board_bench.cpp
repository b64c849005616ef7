#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "board/egg_kind.h"
#include "board/lattice.h"
#include "endless/game_controller.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/ui/ui_text.h"
#include "round/egg_state.h"
#include "round/placed_eggs.h"

namespace nestfall {
namespace {

constexpr int kRed = 0;
constexpr float kTop = 8.5f;
constexpr int kNeckRow = 20;
/// Rows above the neck for boards from about 60 to about 1,050 eggs.
constexpr int kFewestRows = 4;
constexpr int kMostRows = 120;

Vector3 Cell(int row, int col) {
  return {kColumnPitch * static_cast<float>(col) + (row % 2 != 0 ? kOddRowOffset : 0.0f),
          kTop - kRowPitch * static_cast<float>(row), 0};
}

/// The endless controller on a bare scene over a dense wall: full rows of blue, green and
/// yellow (twenty unless asked, 200 eggs in all); under them a neck of two red eggs that alone
/// holds 28 eggs hanging below. A red shot beside the neck bursts it and drops what hangs from it.
class DenseBoard {
 public:
  explicit DenseBoard(int neckRow = kNeckRow) : engine_(Options()), neckRow_(neckRow) {
    GameController& game =
        engine_.world().CreateObject("GameController").AddComponent<GameController>();
    controller_ = RefTo(game);
    game.EggContainer = RefTo(engine_.world().CreateObject("EggContainer"));
    for (int kind = 0; kind < kColourCount; ++kind) {
      game.listEggStaticPrefabs[kind] = MakeTemplate(
          "Egg", [kind](GameObject& egg) { egg.AddComponent<EggState>().eggIndex = kind; });
      game.listEggGravityPrefabs[kind] = MakeTemplate("Falling", [](GameObject&) {});
      game.listEggEffectPrefabs[kind] = MakeTemplate("Burst", [](GameObject&) {});
    }
    game.txtScore = RefTo(engine_.world().CreateObject("Score").AddComponent<UiText>());
    engine_.world().AwakeAll();
    // Only the landing is measured: the wall neither descends nor is fed between landings.
    game.enabled = false;
  }

  [[nodiscard]] GameController& game() const { return *controller_; }

  void Fill() {
    Random colours(7);
    for (int row = 0; row < neckRow_; ++row) {
      for (int col = 0; col < (row % 2 != 0 ? kNarrowRowCells : kWideRowCells); ++col) {
        Add(Cell(row, col), colours.Range(1, 4));
      }
    }
    Add(Cell(neckRow_, 4), kRed);
    Add(Cell(neckRow_, 5), kRed);
    for (int row = neckRow_ + 1; row <= neckRow_ + 3; ++row) {
      for (int col = 0; col < (row % 2 != 0 ? kNarrowRowCells : kWideRowCells); ++col) {
        Add(Cell(row, col), colours.Range(1, 4));
      }
    }
    for (int col = 3; col < 6; ++col) Add(Cell(neckRow_ + 4, col), colours.Range(1, 4));
  }

  /// Removes every egg and effect and runs a frame so that their memory goes.
  void Clear() {
    game().listEgg.clear();
    for (const auto& object : engine_.world().objects()) {
      const std::string& name = object->name();
      if (name == "Egg" || name == "Falling" || name == "Burst") {
        engine_.world().DestroyImmediate(*object);
      }
    }
    engine_.Step();
  }

  /// A red shot just short of the cell beside the neck, coming from the neck's second egg.
  [[nodiscard]] Vector3 LandingShot() const {
    const Vector3 target = Cell(neckRow_, 6);
    return target + (Cell(neckRow_, 5) - target) * 0.1f;
  }

 private:
  static EngineOptions Options() {
    EngineOptions options;
    options.logToStderr = false;
    return options;
  }

  void Add(Vector3 at, int kind) {
    GameObject& egg = engine_.world().Instantiate(game().listEggStaticPrefabs[kind], at, 0,
                                                  game().EggContainer.Get());
    game().listEgg.push_back(RefTo(egg));
  }

  Engine engine_;
  int neckRow_;
  Ref<GameController> controller_;
};

/// A landing that bursts the neck and drops what hung from it, on walls of a range of sizes:
/// the time should grow in step with the eggs.
void BM_LandingThatBurstsAndDrops(benchmark::State& state) {
  DenseBoard board(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    board.Clear();
    board.Fill();
    state.ResumeTiming();
    const int result = GameController::CheckToPut(board.LandingShot(), kRed);
    benchmark::DoNotOptimize(result);
  }
  board.Clear();
  board.Fill();
  state.counters["eggs"] = static_cast<double>(board.game().listEgg.size());
  if (GameController::CheckToPut(board.LandingShot(), kRed) != kPutPlaced ||
      board.game().totalEggDown != 3 + 28) {
    state.SkipWithError("the landing did not burst the neck and drop what hung from it");
  }
}
BENCHMARK(BM_LandingThatBurstsAndDrops)
    ->RangeMultiplier(2)
    ->Range(kFewestRows, kMostRows)
    ->Arg(kNeckRow)
    ->Unit(benchmark::kMicrosecond);

/// The search for every egg linked to the top of the wall, on walls of a range of sizes.
void BM_LinkedEggSearch(benchmark::State& state) {
  DenseBoard board(static_cast<int>(state.range(0)));
  board.Fill();
  GameController& game = board.game();
  for (auto _ : state) {
    benchmark::DoNotOptimize(game.CheckEggFree(ViewBoard(game.listEgg)));
  }
  state.counters["eggs"] = static_cast<double>(game.listEgg.size());
  state.counters["perEgg"] =
      benchmark::Counter(static_cast<double>(state.iterations() * game.listEgg.size()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LinkedEggSearch)
    ->RangeMultiplier(2)
    ->Range(kFewestRows, kMostRows)
    ->Unit(benchmark::kMicrosecond);

/// The flight of a shot deep in the wall: a first request and nine probes back along its last
/// frame, each touching the wall without a free cell.
void BM_FrameWithNineProbes(benchmark::State& state) {
  DenseBoard board;
  board.Fill();
  const Vector3 current = (Cell(10, 3) + Cell(10, 4)) * 0.5f;
  const Vector3 previous = current - Vector3(0.1f, 0.3f, 0);
  int requests = 0;
  for (auto _ : state) {
    requests = 0;
    int result = GameController::CheckToPut(current, kRed);
    ++requests;
    if (result == kPutNoFreeCell) {
      float t = 0.9f;
      do {
        result = GameController::CheckToPut(previous + (current - previous) * t, kRed);
        ++requests;
        t -= 0.1f;
      } while (t > 0 && result == kPutNoFreeCell);
    }
    benchmark::DoNotOptimize(result);
  }
  if (requests != 10) state.SkipWithError("the probes did not all touch the wall");
  state.counters["requests"] = requests;
}
BENCHMARK(BM_FrameWithNineProbes)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace nestfall
