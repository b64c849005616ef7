#include <benchmark/benchmark.h>

#include "scratch_folder.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "app/command_line.h"
#include "app/game_setup.h"
#include "platform/app/window.h"
#include "platform/app/window_renderer.h"
#include "platform/core/engine.h"
#include "platform/render/render_system.h"
#include "platform/render/software_renderer.h"
#include "platform/ui/ui_event_system.h"
#include "shell/scene_index.h"

namespace nestfall {
namespace {

// What a player's window pays for a frame of the endless round playing itself, beside what the
// compositor alone pays for the same frames. Under Xvfb (DISPLAY set, no graphics device) the
// window is a real X window and every frame is pushed to the X server; elsewhere SDL's dummy
// video driver stands in and the push costs nothing. Frames come at the game's pace: 1/60 s of
// game time each.

constexpr int kWidth = 540;
constexpr int kHeight = 960;
// Frames played before timing starts: the art is made, the round under way.
constexpr int kWarmUpFrames = 300;

/// The endless round playing itself, drawn by `renderer` (nullptr: into a window).
struct PlayingRound {
  explicit PlayingRound(int scale, bool inWindow) {
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EngineOptions options;
    options.logToStderr = false;
    options.seed = 3;
    options.dataDir = folder.path();
    options.screenWidth = kWidth * scale;
    options.screenHeight = kHeight * scale;
    std::string error;
    if (inWindow) window = Window::Open("Nestfall bench", kWidth * scale, kHeight * scale, error);
    engine = std::make_unique<Engine>(options);
    UiEventSystem::Install(*engine);
    if (window) {
      auto drawn = WindowRenderer::Create(*window, engine->log(), {}, error);
      windowRenderer = drawn.get();
      RenderSystem::Install(*engine, std::move(drawn));
    } else {
      auto drawn = std::make_unique<SoftwareRenderer>(engine->log(), std::filesystem::path(),
                                                      SoftwareRenderer::FrameFormat::kLikeAWindow);
      softwareRenderer = drawn.get();
      RenderSystem::Install(*engine, std::move(drawn));
    }
    CommandLine commandLine;
    commandLine.headless = true;  // no sound device
    commandLine.autoplay = true;
    SetUpGame(*engine, commandLine);
    engine->scenes().LoadNow(*engine, kEndlessScene);
    for (int frame = 0; frame < kWarmUpFrames; ++frame) engine->Step(Engine::kFixedFrameSeconds);
  }
  ~PlayingRound() {
    engine.reset();  // the renderer goes before the window
    window.reset();
  }

  ScratchFolder folder;
  std::unique_ptr<Window> window;
  std::unique_ptr<Engine> engine;
  WindowRenderer* windowRenderer = nullptr;
  SoftwareRenderer* softwareRenderer = nullptr;
};

/// A whole frame as the window loop runs it: input, the game's steps, the draw list, composing
/// the changed pixels into the window and pushing them.
void BM_WindowFrame(benchmark::State& state) {
  PlayingRound round(static_cast<int>(state.range(0)), true);
  if (!round.windowRenderer) {
    state.SkipWithError("no window");
    return;
  }
  const long shownBefore = round.windowRenderer->framesPresented();
  for (auto _ : state) round.engine->Step(Engine::kFixedFrameSeconds);
  state.counters["shown"] =
      benchmark::Counter(static_cast<double>(round.windowRenderer->framesPresented() - shownBefore),
                         benchmark::Counter::kAvgIterations);
  state.counters["drawsOnCpu"] = round.windowRenderer->drawsOnCpu() ? 1 : 0;
}
BENCHMARK(BM_WindowFrame)->ArgName("scale")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

/// The same frames drawn by the compositor alone into a picture in memory: no window, no push.
void BM_CompositorFrame(benchmark::State& state) {
  PlayingRound round(static_cast<int>(state.range(0)), false);
  for (auto _ : state) round.engine->Step(Engine::kFixedFrameSeconds);
}
BENCHMARK(BM_CompositorFrame)->ArgName("scale")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

/// Collecting the draw list of one frame of the round (sprites sorted far to near, then the UI),
/// the game's state held still.
void BM_DrawList(benchmark::State& state) {
  PlayingRound round(1, false);
  std::size_t items = 0;
  for (auto _ : state) {
    const DrawList frame = RenderSystem::Collect(*round.engine);
    items = frame.items.size();
    benchmark::DoNotOptimize(frame.items.data());
  }
  state.counters["items"] = static_cast<double>(items);
}
BENCHMARK(BM_DrawList)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace nestfall
