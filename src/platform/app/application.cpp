#include "platform/app/application.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <random>

#include "platform/app/browser_loop.h"
#include "platform/app/sdl_input_source.h"
#include "platform/app/sdl_window_renderer.h"
#include "platform/app/window.h"
#include "platform/core/engine.h"
#include "platform/input/scripted_input.h"
#include "platform/render/font_cache.h"
#include "platform/render/null_renderer.h"
#include "platform/render/render_system.h"
#include "platform/render/software_renderer.h"
#include "platform/services/url_opener.h"
#include "platform/storage/data_directory.h"
#include "platform/ui/ui_event_system.h"

namespace nestfall {
namespace {

using Clock = std::chrono::steady_clock;

constexpr long kDefaultHeadlessFrames = 600;
#ifndef __EMSCRIPTEN__
// A stall longer than this (a dragged window, a debugger) counts as one ordinary long frame, so
// the game does not leap ahead.
constexpr float kLongestFrameSeconds = 0.1f;
#endif

bool WriteStateDump(Engine& engine, const std::string& path) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << engine.DumpState().Dump();
  if (!file) {
    std::cerr << "nestfall: cannot write state dump " << path << '\n';
    return false;
  }
  return true;
}

/// Draws what the screen shows now with the software renderer and writes it as a PNG.
bool WriteScreenshot(Engine& engine, const RunOptions& options) {
  SoftwareRenderer renderer(engine.log(), options.fontFile);
  renderer.Render(RenderSystem::Collect(engine));
  std::string error;
  if (!renderer.SavePng(options.screenshotFile, error)) {
    std::cerr << "nestfall: cannot write screenshot " << options.screenshotFile << ": " << error
              << '\n';
    return false;
  }
  return true;
}

/// What every run has, whatever it draws on: UI clicks, the render step and the address opener.
void InstallFrontEnd(Engine& engine, std::unique_ptr<Renderer> renderer, bool headless) {
  UiEventSystem::Install(engine);
  RenderSystem::Install(engine, std::move(renderer));
  UrlOpener::Install(engine, !headless);
}

#ifndef __EMSCRIPTEN__
double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

/// Runs frames in the window until the game quits, the window closes or `frames` have run,
/// at no more than the target frame rate, with real frame times.
void RunWindowLoop(Engine& engine, const SdlWindowRenderer& renderer, std::optional<long> frames,
                   Clock::time_point start) {
  Clock::time_point previous = Clock::now();
  Clock::time_point deadline = previous;
  bool firstShown = false;
  const Clock::time_point loopStart = previous;
  long ran = 0;
  for (; !engine.quitRequested() && (!frames || ran < *frames); ++ran) {
    const Clock::time_point now = Clock::now();
    float seconds = std::chrono::duration<float>(now - previous).count();
    previous = now;
    seconds =
        ran == 0 ? Engine::kFixedFrameSeconds : std::clamp(seconds, 0.0f, kLongestFrameSeconds);
    engine.Step(seconds);
    if (!firstShown && renderer.framesPresented() > 0) {
      firstShown = true;
      engine.log().Line("window: first frame shown " +
                        std::to_string(static_cast<int>(MillisecondsSince(start))) +
                        " ms after start");
    }

    const int rate = std::max(1, engine.time().targetFrameRate);
    const auto period =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
    deadline += period;
    const Clock::time_point after = Clock::now();
    // Fell behind by more than a frame: start counting afresh rather than rushing to catch up.
    if (after > deadline + period) deadline = after;
    while (Clock::now() < deadline) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
      SDL_Delay(left.count() > 1 ? static_cast<Uint32>(left.count() - 1) : 0);
    }
  }
  const double seconds = MillisecondsSince(loopStart) / 1000;
  engine.log().Line("window: " + std::to_string(ran) + " frames in " +
                    std::to_string(seconds).substr(0, 5) + " s (" +
                    std::to_string(static_cast<int>(seconds > 0 ? ran / seconds + 0.5 : 0)) +
                    " frames per second)");
}

#endif

}  // namespace

int RunApplication(const RunOptions& options, const char* executablePath, const GameSetup& setup) {
  const Clock::time_point start = Clock::now();
  if (options.headless) {
    // Nothing below may open a window or a sound device.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }

  EngineOptions engineOptions;
  engineOptions.seed = options.seed.value_or(std::random_device{}());
  engineOptions.assetDir = Resources::DefaultRoot(executablePath ? executablePath : "");
  engineOptions.dataDir = UserDataDirectory(options.dataDir);
  engineOptions.screenWidth = options.width;
  engineOptions.screenHeight = options.height;

  std::unique_ptr<InputSource> scripted;
  if (!options.inputFile.empty()) {
    auto loaded = ScriptedInput::FromFile(options.inputFile);
    if (auto* error = std::get_if<std::string>(&loaded)) {
      std::cerr << "nestfall: " << *error << '\n';
      return 2;
    }
    scripted = std::make_unique<ScriptedInput>(std::get<ScriptedInput>(std::move(loaded)));
  }
  if (!options.fontFile.empty() && !FontCache::CanOpen(options.fontFile)) {
    std::cerr << "nestfall: " << options.fontFile << ": cannot be opened as a font\n";
    return 2;
  }

  std::unique_ptr<Window> window;
  if (!options.headless) {
    std::string error;
    window = Window::Open("Nestfall", options.width, options.height, error);
    if (!window) {
      std::cerr << "nestfall: cannot open a window (" << error << "); try --headless\n";
      return 1;
    }
  }

  int status = 0;
  {
    auto engine = std::make_unique<Engine>(engineOptions);
    if (!options.logFile.empty() && !engine->log().OpenFile(options.logFile)) return 2;

    const SdlWindowRenderer* windowRenderer = nullptr;
    if (window) {
      std::string error;
      auto renderer = SdlWindowRenderer::Create(*window, engine->log(), options.fontFile, error);
      if (!renderer) {
        std::cerr << "nestfall: cannot draw in the window (" << error << ")\n";
        return 1;
      }
      windowRenderer = renderer.get();
      engine->SetScreenSize(window->pixelWidth(), window->pixelHeight());
      engine->SetInputSource(std::make_unique<SdlInputSource>(*window, std::move(scripted)));
      InstallFrontEnd(*engine, std::move(renderer), false);
    } else {
      if (scripted) engine->SetInputSource(std::move(scripted));
      InstallFrontEnd(*engine, std::make_unique<NullRenderer>(), true);
    }
    setup(*engine);

    engine->scenes().LoadNow(*engine, options.scene);
    if (windowRenderer) {
#ifdef __EMSCRIPTEN__
      // The page's own frame loop runs the game from here on; the window and engine live on.
      StartBrowserLoop(std::move(window), std::move(engine), *windowRenderer, start);
      return 0;
#else
      RunWindowLoop(*engine, *windowRenderer, options.frames, start);
#endif
    } else {
      engine->RunFrames(options.frames.value_or(kDefaultHeadlessFrames));
    }

    if (!options.screenshotFile.empty() && !WriteScreenshot(*engine, options)) status = 1;
    if (!options.dumpStateFile.empty() && !WriteStateDump(*engine, options.dumpStateFile)) {
      status = 1;
    }
  }
  window.reset();
  SDL_Quit();
  return status;
}

}  // namespace nestfall
