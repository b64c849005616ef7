#include "platform/app/application.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <random>

#include "build_settings.h"
#include "platform/app/browser_loop.h"
#include "platform/app/frame_pacer.h"
#include "platform/app/replay.h"
#include "platform/app/sdl_input_source.h"
#include "platform/app/window.h"
#include "platform/app/window_renderer.h"
#include "platform/app/window_settings.h"
#include "platform/core/engine.h"
#include "platform/core/file_text.h"
#include "platform/core/text.h"
#include "platform/input/scripted_input.h"
#include "platform/render/font_cache.h"
#include "platform/render/null_renderer.h"
#include "platform/render/render_system.h"
#include "platform/render/software_renderer.h"
#include "platform/services/services.h"
#include "platform/services/url_opener.h"
#include "platform/storage/data_directory.h"
#include "platform/storage/preference_store.h"
#include "platform/storage/store_files.h"
#include "platform/ui/ui_event_system.h"

namespace nestfall {
namespace {

using Clock = std::chrono::steady_clock;

// Applies to a headless run with no frame count from the options or a replay, which has no window
// to close.
constexpr long kDefaultHeadlessFrames = 600;

bool WriteStateDump(Engine& engine, const std::string& path) {
  if (auto problem = WriteWholeFile(path, engine.DumpState().Dump())) {
    std::cerr << "nestfall: cannot write state dump " << Printable(path, 200) << ": " << *problem
              << '\n';
    return false;
  }
  return true;
}

/// Why an output file of the run would write over saved progress: the store this run opens,
/// the player's own, or a file beside either that belongs to it; nothing when none does.
std::optional<std::string> OutputOverStore(const RunOptions& options,
                                           const std::optional<std::filesystem::path>& dataDir) {
  std::vector<std::filesystem::path> stores;
  for (const auto& folder : {dataDir, UserDataDirectory("")}) {
    if (folder) stores.push_back(*folder / Services::kDatabaseFileName);
  }
  const std::pair<const char*, const std::string&> outputs[] = {
      {"--screenshot", options.screenshotFile},
      {"--dump-state", options.dumpStateFile},
      {"--record", options.recordFile},
      {"--log", options.logFile}};
  for (const auto& [option, file] : outputs) {
    if (file.empty()) continue;
    for (const auto& store : stores) {
      if (NamesStoreFile(file, store)) {
        return std::string(option) + " " + Printable(file, 200) +
               " would write over the saved progress in " + Printable(store.string(), 200);
      }
    }
  }
  return std::nullopt;
}

/// Draws what the screen shows now with the software renderer and writes it as a PNG.
bool WriteScreenshot(Engine& engine, const RunOptions& options) {
  // Draws the scene anew rather than reading the window back, so a headless run, whose own
  // renderer draws nothing, can still give a picture.
  SoftwareRenderer renderer(engine.log(), options.fontFile);
  renderer.Render(RenderSystem::Collect(engine));
  std::string error;
  if (!renderer.SavePng(options.screenshotFile, error)) {
    std::cerr << "nestfall: cannot write screenshot " << Printable(options.screenshotFile, 200)
              << ": " << error << '\n';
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

/// Runs frames in the window until the game quits, the window closes or `frames` have run. Every
/// frame is the fixed step of game time, as in a headless run, so a run recorded in a window plays
/// back the same anywhere; the loop keeps to the target frame rate unless `fast`.
void RunWindowLoop(Engine& engine, const WindowRenderer& renderer, std::optional<long> frames,
                   bool fast, Clock::time_point start) {
  const Clock::time_point loopStart = Clock::now();
  FramePacer pacer(loopStart);
  bool firstShown = false;
  long ran = 0;
  for (; !engine.quitRequested() && (!frames || ran < *frames); ++ran) {
    engine.Step(Engine::kFixedFrameSeconds);
    if (!firstShown && renderer.framesPresented() > 0) {
      firstShown = true;
      engine.log().Line("window: first frame shown " +
                        std::to_string(static_cast<int>(MillisecondsSince(start))) +
                        " ms after start");
    }
    if (!fast) pacer.WaitForNextFrame(engine.time().targetFrameRate);
  }
  const double seconds = MillisecondsSince(loopStart) / 1000;
  engine.log().Line("window: " + std::to_string(ran) + " frames in " +
                    std::to_string(seconds).substr(0, 5) + " s (" +
                    std::to_string(static_cast<int>(seconds > 0 ? ran / seconds + 0.5 : 0)) +
                    " frames per second)");
}
#endif

// Where earlier versions kept the window's place: plain settings beside the guarded progress.
// They are read while the config folder has no window file yet.
constexpr const char* kStoredWindowX = "window_x";
constexpr const char* kStoredWindowY = "window_y";
constexpr const char* kStoredWindowWidth = "window_width";
constexpr const char* kStoredWindowHeight = "window_height";
constexpr const char* kStoredWindowFullScreen = "window_full_screen";

std::optional<std::filesystem::path> WindowSettingsFile() {
  const auto folder = UserConfigDirectory();
  if (!folder) return std::nullopt;
  return *folder / WindowSettings::kFileName;
}

std::optional<Window::Placement> StoredPlacement(const PreferenceStore& store) {
  if (!store.Get(kStoredWindowX)) return std::nullopt;
  const auto side = [&store](const char* key) {
    return static_cast<int>(
        std::clamp<std::int64_t>(store.GetInt(key), 0, WindowSettings::kLargestSide));
  };
  Window::Placement placement;
  placement.x = static_cast<int>(store.GetInt(kStoredWindowX));
  placement.y = static_cast<int>(store.GetInt(kStoredWindowY));
  placement.width = side(kStoredWindowWidth);
  placement.height = side(kStoredWindowHeight);
  placement.fullScreen = store.GetInt(kStoredWindowFullScreen) != 0;
  return placement;
}

void PlaceRemembered(Window& window, const PreferenceStore& store, bool keepSize) {
  const auto file = WindowSettingsFile();
  std::optional<Window::Placement> placement = file ? WindowSettings::Read(*file) : std::nullopt;
  if (!placement) placement = StoredPlacement(store);
  if (!placement) return;
  // A size too small to play in (1x1, written by hand or by a window manager) is held to the
  // smallest the command line takes; none stored keeps the window's own.
  if (placement->width > 0) placement->width = std::max(placement->width, kSmallestWindowWidth);
  if (placement->height > 0) {
    placement->height = std::max(placement->height, kSmallestWindowHeight);
  }
  if (keepSize) {
    placement->width = 0;
    placement->height = 0;
    placement->fullScreen = false;
  }
  window.Place(*placement);
}

#ifndef __EMSCRIPTEN__
void Remember(const Window& window, Log& log) {
  if (const auto file = WindowSettingsFile()) {
    WindowSettings::Write(*file, window.placement(), log);
  }
}
#endif

/// The replay to play, with the command line it stands for; a message when it cannot be played.
std::variant<std::optional<Replay>, std::string> LoadReplay(RunOptions& options,
                                                            const ReplayCheck& check) {
  if (options.replayFile.empty()) return std::optional<Replay>();
  auto loaded = Replay::FromFile(options.replayFile, build_settings::kVersion);
  if (auto* error = std::get_if<std::string>(&loaded)) return *error;
  Replay& replay = std::get<Replay>(loaded);
  options.seed = replay.start.seed;
  options.width = replay.start.width;
  options.height = replay.start.height;
  options.scene = replay.start.scene;
  if (replay.start.level > 0) options.level = replay.start.level;
  if (check) {
    if (auto problem = check(options)) {
      return Printable(options.replayFile, 200) +
             ": not a whole replay (its first line: " + *problem + ")";
    }
  }
  if (!options.frames && options.headless) {
    options.frames =
        replay.frames.value_or(replay.events.empty() ? 1 : replay.events.back().frame + 2);
  }
  return std::optional<Replay>(std::move(replay));
}

}  // namespace

int RunApplication(const RunOptions& given, const char* executablePath, const GameSetup& setup,
                   const ReplayCheck& checkReplay) {
  const Clock::time_point start = Clock::now();
  RunOptions options = given;
  auto replayLoaded = LoadReplay(options, checkReplay);
  if (auto* error = std::get_if<std::string>(&replayLoaded)) {
    std::cerr << "nestfall: " << *error << '\n';
    return 2;
  }
  std::optional<Replay> replay = std::get<std::optional<Replay>>(std::move(replayLoaded));
  if (options.headless) {
    // Nothing below may open a window or a sound device.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }

  EngineOptions engineOptions;
  engineOptions.seed = options.seed.value_or(std::random_device{}());
  engineOptions.assetDir =
      Resources::DefaultRoot(Resources::ExecutableFile(executablePath ? executablePath : ""));
  // A replay never touches the player's own saves unless asked to.
  const bool ownSaves = !replay || !options.dataDir.empty();
  const auto dataDir =
      ownSaves ? UserDataDirectory(options.dataDir) : std::optional<std::filesystem::path>();
  engineOptions.dataDir = dataDir.value_or(std::filesystem::path());
  engineOptions.screenWidth = options.width;
  engineOptions.screenHeight = options.height;
  if (auto problem = OutputOverStore(options, dataDir)) {
    std::cerr << "nestfall: " << *problem << '\n';
    return 2;
  }

  std::unique_ptr<InputSource> scripted;
  if (replay) {
    scripted = std::make_unique<ScriptedInput>(std::move(replay->events));
  } else if (!options.inputFile.empty()) {
    auto loaded = ScriptedInput::FromFile(options.inputFile);
    if (auto* error = std::get_if<std::string>(&loaded)) {
      std::cerr << "nestfall: " << *error << '\n';
      return 2;
    }
    scripted = std::make_unique<ScriptedInput>(std::get<ScriptedInput>(std::move(loaded)));
  }
  if (!options.fontFile.empty()) {
    // A FIFO would keep the font library waiting for ever.
    std::error_code ignored;
    const auto font = std::filesystem::status(options.fontFile, ignored);
    if (std::filesystem::exists(font) && !std::filesystem::is_regular_file(font)) {
      std::cerr << "nestfall: " << Printable(options.fontFile, 200) << ": is not a regular file\n";
      return 2;
    }
    if (!FontCache::CanOpen(options.fontFile)) {
      std::cerr << "nestfall: " << Printable(options.fontFile, 200)
                << ": cannot be opened as a font\n";
      return 2;
    }
  }

  std::unique_ptr<Window> window;
  if (!options.headless) {
    std::string error;
    if (options.fast) SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    window = Window::Open("Nestfall", options.width, options.height, error);
    if (!window) {
      std::cerr << "nestfall: cannot open a window (" << error << "); try --headless\n";
      return 1;
    }
  }

  int status = 0;
  {
    // On the heap, so that the browser's frame loop can keep it after this function returns.
    auto ownedEngine = std::make_unique<Engine>(engineOptions);
    Engine& engine = *ownedEngine;
    if (!options.logFile.empty() && !engine.log().OpenFile(options.logFile)) return 2;
    if (ownSaves && !dataDir) {
      engine.log().Line(
          "Storage: no home folder (HOME and XDG_DATA_HOME are unset or not absolute paths); "
          "progress is kept in memory for this run");
    }

    const WindowRenderer* windowRenderer = nullptr;
    if (window) {
      std::string error;
      auto renderer = WindowRenderer::Create(*window, engine.log(), options.fontFile, error);
      if (!renderer) {
        std::cerr << "nestfall: cannot draw in the window (" << error << ")\n";
        return 1;
      }
      windowRenderer = renderer.get();
      engine.SetScreenSize(window->pixelWidth(), window->pixelHeight());
      engine.SetInputSource(
          std::make_unique<SdlInputSource>(*window, std::move(scripted), replay.has_value()));
      InstallFrontEnd(engine, std::move(renderer), false);
    } else {
      if (scripted) engine.SetInputSource(std::move(scripted));
      InstallFrontEnd(engine, std::make_unique<NullRenderer>(), true);
    }
    setup(engine, options);
    Services& services = Services::Install(engine);
    if (window) {
      if (const auto& icon = engine.windowIcon())
        window->SetIcon(icon->width, icon->height, icon->pixels().data());
      if (!replay) {
        PlaceRemembered(*window, services.store(), options.sizeGiven);
        engine.SetScreenSize(window->pixelWidth(), window->pixelHeight());
      }
    }
    if (replay) {
      services.WriteProgress(replay->start.progress);
      engine.SetScreenSize(options.width, options.height);
    }
    if (!options.recordFile.empty()) {
      const ReplayStart recorded{
          build_settings::kVersion, engineOptions.seed, engine.screenWidth(),
          engine.screenHeight(),    options.scene,      options.level.value_or(0),
          services.ReadProgress()};
      std::string error;
      auto recorder =
          ReplayRecorder::Create(options.recordFile, recorded, engine.TakeInputSource(), error);
      if (!recorder) {
        std::cerr << "nestfall: " << error << '\n';
        return 2;
      }
      engine.SetInputSource(std::move(recorder));
    }

    engine.scenes().LoadNow(engine, options.scene);
    if (windowRenderer) {
#ifdef __EMSCRIPTEN__
      // The page's own frame loop runs the game from here on; the window and engine live on.
      StartBrowserLoop(std::move(window), std::move(ownedEngine), *windowRenderer, start);
      return 0;
#else
      RunWindowLoop(engine, *windowRenderer, options.frames, options.fast, start);
      if (!replay) Remember(*window, engine.log());
#endif
    } else {
      engine.RunFrames(options.frames.value_or(kDefaultHeadlessFrames));
    }

    // Output that did not reach its file is a failed run: one line and status 2 each.
    if (!options.recordFile.empty()) {
      // The file's recorder, under the recorder of an online round still being played.
      std::unique_ptr<InputSource> source = engine.TakeInputSource();
      while (auto* recorder = dynamic_cast<ReplayRecorder*>(source.get())) {
        if (auto problem = recorder->Finish()) {
          std::cerr << "nestfall: cannot write the replay " << *problem << '\n';
          status = 2;
        }
        source = recorder->TakeInner();
      }
    }
    if (!options.screenshotFile.empty() && !WriteScreenshot(engine, options)) status = 2;
    if (!options.dumpStateFile.empty() && !WriteStateDump(engine, options.dumpStateFile)) {
      status = 2;
    }
  }
  window.reset();
  SDL_Quit();
  return status;
}

}  // namespace nestfall
