#include <benchmark/benchmark.h>

#include "app/command_line.h"
#include "app/game_setup.h"
#include "platform/core/engine.h"
#include "platform/render/render_system.h"
#include "platform/render/software_renderer.h"
#include "platform/ui/ui_event_system.h"
#include "shell/scene_index.h"

namespace nestfall {
namespace {

/// The time from asking for a scene to its first frame having run: what the loading panel
/// covers when a player moves between the home screen and the level map.
void BM_LoadScene(benchmark::State& state) {
  EngineOptions options;
  options.logToStderr = false;
  Engine engine(options);
  UiEventSystem::Install(engine);
  CommandLine commandLine;
  commandLine.headless = true;
  SetUpGame(engine, commandLine);
  const int scene = static_cast<int>(state.range(0));
  engine.scenes().LoadNow(engine, scene);  // paints the shared pictures once
  engine.Step();
  for (auto _ : state) {
    engine.scenes().LoadScene(scene);
    engine.Step();
    engine.Step();
  }
  state.counters["objects"] = static_cast<double>(engine.world().liveObjectCount());
}
BENCHMARK(BM_LoadScene)->Arg(kHomeScene)->Arg(kLevelMapScene)->Unit(benchmark::kMicrosecond);

/// One software-rendered frame of a screen, as the headless screenshot draws it.
void BM_RenderScreen(benchmark::State& state) {
  EngineOptions options;
  options.logToStderr = false;
  Engine engine(options);
  UiEventSystem::Install(engine);
  CommandLine commandLine;
  commandLine.headless = true;
  SetUpGame(engine, commandLine);
  engine.scenes().LoadNow(engine, static_cast<int>(state.range(0)));
  engine.Step();
  SoftwareRenderer renderer(engine.log());
  for (auto _ : state) renderer.Render(RenderSystem::Collect(engine));
}
BENCHMARK(BM_RenderScreen)->Arg(kHomeScene)->Arg(kLevelMapScene)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nestfall
