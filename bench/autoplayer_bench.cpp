#include <benchmark/benchmark.h>

#include "autoplay/autoplayer.h"
#include "platform/core/engine.h"
#include "round/egg_state.h"

namespace nestfall {
namespace {

// One aiming decision over a wall hanging from the top, as the autoplayer makes before every
// shot.
void BM_AutoplayerChooseAim(benchmark::State& state) {
  EngineOptions options;
  options.logToStderr = false;
  Engine engine(options);
  EggList board;
  for (int i = 0; i < state.range(0); ++i) {
    const int row = i / 9;
    GameObject& egg = engine.world().CreateObject("Egg");
    egg.AddComponent<EggState>().eggIndex = (i * 7 + row) % 5;
    egg.transform().SetPosition(
        {-2.8f + 0.7f * (i % 9) + (row % 2) * 0.35f, 9.0f - 0.624f * row, 0});
    board.push_back(RefTo(egg));
  }
  AimView view;
  view.readyToShoot = true;
  view.firePoint = {0, -5, 0};
  view.board = &board;
  for (auto _ : state) benchmark::DoNotOptimize(Autoplayer::ChooseAim(view));
}
BENCHMARK(BM_AutoplayerChooseAim)->Arg(60)->Arg(150)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nestfall
