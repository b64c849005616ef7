#include <benchmark/benchmark.h>

#include "scratch_folder.h"

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/game_setup.h"
#include "autoplay/autoplayer.h"
#include "board/lattice.h"
#include "endless/cannon_controller.h"
#include "endless/egg_controller.h"
#include "endless/game_controller.h"
#include "platform/core/engine.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/null_renderer.h"
#include "platform/render/render_system.h"
#include "platform/render/software_renderer.h"
#include "platform/ui/ui_event_system.h"
#include "round/shot.h"
#include "scenes/endless_scene.h"
#include "shell/scene_index.h"

namespace nestfall {
namespace {

constexpr int kBoardEggs = 150;
constexpr int kShotsInFlight = 3;

/// The game as a headless run sets it up, in the endless round after its first frame.
std::unique_ptr<Engine> StartEndlessRound(const ScratchFolder& folder, bool autoplay) {
  EngineOptions options;
  options.logToStderr = false;
  options.seed = 17;
  options.dataDir = folder.path();
  auto engine = std::make_unique<Engine>(options);
  UiEventSystem::Install(*engine);
  RenderSystem::Install(*engine, std::make_unique<NullRenderer>());
  CommandLine commandLine;
  commandLine.headless = true;
  commandLine.autoplay = autoplay;
  SetUpGame(*engine, commandLine);
  engine->scenes().LoadNow(*engine, kEndlessScene);
  engine->Step();
  return engine;
}

/// A fired egg that crosses the field below the wall from wall to wall for ever: each frame it
/// asks for a landing, which scans the whole board and finds no contact.
void LaunchBouncer(Engine& engine, const CannonController& cannon, float y, float speed) {
  GameObject& shot = engine.world().Instantiate(cannon.listEggPrefabs[0], {0, y, 0}, 0, nullptr);
  shot.SetLayer(kShotLayer);
  shot.GetComponent<Rigidbody2D>()->SetVelocity({speed, 0});
  shot.GetComponent<EggController>()->enabled = true;
}

/// The endless round at its busiest: a wall of 150 eggs with a bomb egg among them, three shots
/// in flight, the wall descending and fed.
class BusyRound {
 public:
  BusyRound() : engine_(StartEndlessRound(folder_, false)), round_(*GameController::staticScript) {
    const auto& cannon = *round_.gameObject().GetComponent<CannonController>();
    round_.stepToAddBomb = 0;
    while (static_cast<int>(round_.listEgg.size()) < kBoardEggs) round_.AddEggToGame();
    TrimWall();
    // A tall wall: the danger line is moved out of its way so the round goes on.
    round_.rope->transform().SetPosition({0, -100, 0});
    for (int i = 0; i < kShotsInFlight; ++i) {
      LaunchBouncer(*engine_, cannon, -5.6f + 0.5f * static_cast<float>(i), 9 + 3.0f * i);
    }
    engine_->Step();
    wallStart_ = round_.EggContainer->transform().localPosition();
    feedStart_ = round_.basePos;
  }

  [[nodiscard]] Engine& engine() const { return *engine_; }
  [[nodiscard]] GameController& round() const { return round_; }

  /// Every few seconds the wall is put back where it started, so every frame sees the same
  /// board of 150 eggs rather than a wall that grows and sinks; `timed` is paused meanwhile.
  void StepAndRewind(benchmark::State* timed) {
    engine_->Step();
    if (++frames_ % 300 != 0) return;
    if (timed) timed->PauseTiming();
    TrimWall();
    round_.EggContainer->transform().SetLocalPosition(wallStart_);
    round_.basePos = feedStart_;
    if (timed) timed->ResumeTiming();
  }

  [[nodiscard]] int ShotsInFlight() const {
    int shots = 0;
    for (const auto& object : engine_->world().objects()) {
      shots += object->alive() && object->layer() == kShotLayer ? 1 : 0;
    }
    return shots;
  }

 private:
  void TrimWall() {
    while (static_cast<int>(round_.listEgg.size()) > kBoardEggs) {
      engine_->world().DestroyImmediate(*round_.listEgg.back());
      round_.listEgg.pop_back();
    }
  }

  ScratchFolder folder_;
  std::unique_ptr<Engine> engine_;
  GameController& round_;
  Vector3 wallStart_;
  Vector3 feedStart_;
  long frames_ = 0;
};

/// One frame of the busy round: input, physics, every frame step (three landing requests), the
/// late frame step (descent, feed tick, danger line) and the render step.
void BM_EndlessFrame(benchmark::State& state) {
  BusyRound busy;
  for (auto _ : state) busy.StepAndRewind(&state);
  state.counters["eggs"] = static_cast<double>(busy.round().listEgg.size());
  state.counters["shots"] = busy.ShotsInFlight();
}
BENCHMARK(BM_EndlessFrame)->Unit(benchmark::kMicrosecond);

/// Drawing one frame of the busy round, with or without the danger alarm pulsing, as a window
/// without a graphics device shows it: SDL's software renderer into a picture of the window's
/// format.
void BM_BusyEndlessFrameDrawn(benchmark::State& state) {
  BusyRound busy;
  if (state.range(0) != 0) busy.round().PlayWhiteEffect();
  SoftwareRenderer renderer(busy.engine().log(), {}, SoftwareRenderer::FrameFormat::kLikeAWindow);
  renderer.Render(RenderSystem::Collect(busy.engine()));
  for (auto _ : state) {
    state.PauseTiming();
    busy.StepAndRewind(nullptr);
    state.ResumeTiming();
    renderer.Render(RenderSystem::Collect(busy.engine()));
  }
  state.counters["items"] = static_cast<double>(RenderSystem::Collect(busy.engine()).items.size());
}
BENCHMARK(BM_BusyEndlessFrameDrawn)
    ->ArgName("alarm")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond);

/// A headless run of the endless round, as `nestfall --headless --scene 1` plays it: without
/// input the wall comes down to the game over within a minute, with `--autoplay` the round
/// plays itself. Reported as frames per second.
void BM_HeadlessEndlessRun(benchmark::State& state) {
  const bool autoplay = state.range(0) != 0;
  constexpr long kFrames = 3600;
  for (auto _ : state) {
    state.PauseTiming();
    ScratchFolder folder;
    auto engine = StartEndlessRound(folder, autoplay);
    state.ResumeTiming();
    engine->RunFrames(kFrames);
    state.PauseTiming();
    engine.reset();
    state.ResumeTiming();
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations() * kFrames),
                                             benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HeadlessEndlessRun)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nestfall
