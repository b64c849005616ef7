#include "platform/app/browser_loop.h"

#ifdef __EMSCRIPTEN__

#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <string>

#include "platform/app/window.h"
#include "platform/app/window_renderer.h"
#include "platform/core/engine.h"
#include "platform/core/json.h"
#include "platform/services/services.h"
#include "platform/storage/stored_data_changes.h"

namespace nestfall {
namespace {

using Clock = std::chrono::steady_clock;

// As in the desktop window: a stall (a hidden tab, a slow phone) counts as one long frame.
constexpr float kLongestFrameSeconds = 0.1f;

struct BrowserSession {
  std::unique_ptr<Window> window;
  std::unique_ptr<Engine> engine;
  const WindowRenderer* renderer = nullptr;
  Clock::time_point start;
  Clock::time_point previous;
  bool firstFrame = true;
  bool firstShown = false;
  // The page's time spent in the game's own steps, to tell the game's cost from the browser's.
  double steppingMs = 0;
};

// The page's one game; the page's test hooks below read it.
std::unique_ptr<BrowserSession> session;

void RunBrowserFrame() {
  BrowserSession& game = *session;
  const Clock::time_point now = Clock::now();
  float seconds = std::chrono::duration<float>(now - game.previous).count();
  game.previous = now;
  seconds = game.firstFrame ? Engine::kFixedFrameSeconds
                            : std::clamp(seconds, 0.0f, kLongestFrameSeconds);
  game.firstFrame = false;
  game.engine->Step(seconds);
  game.steppingMs += std::chrono::duration<double, std::milli>(Clock::now() - now).count();

  if (!game.firstShown && game.renderer && game.renderer->framesPresented() > 0) {
    game.firstShown = true;
    const auto since = std::chrono::duration_cast<std::chrono::milliseconds>(now - game.start);
    game.engine->log().Line("window: first frame shown " + std::to_string(since.count()) +
                            " ms after start");
    EM_ASM(if (Module.onFirstFrame) Module.onFirstFrame(););
  }
  if (TakeStoredDataChanged()) EM_ASM(if (Module.flushStorage) Module.flushStorage(););
  if (game.engine->quitRequested()) {
    // A page cannot close itself: the game stops and the page says so.
    emscripten_cancel_main_loop();
    EM_ASM(if (Module.onQuit) Module.onQuit(););
  }
}

}  // namespace

void StartBrowserLoop(std::unique_ptr<Window> window, std::unique_ptr<Engine> engine,
                      const WindowRenderer& renderer, Clock::time_point start) {
  session = std::make_unique<BrowserSession>();
  session->window = std::move(window);
  session->engine = std::move(engine);
  session->renderer = &renderer;
  session->start = start;
  session->previous = Clock::now();
  // Zero frames per second: one step per display frame, paced by the browser.
  emscripten_set_main_loop(RunBrowserFrame, 0, false);
}

}  // namespace nestfall

// What the page and its browser test may ask of the running game.
extern "C" {

/// The game's state report (scene, progress, board), as the desktop build's --dump-state writes it.
EMSCRIPTEN_KEEPALIVE const char* nestfall_state() {
  static std::string text;
  text = nestfall::session ? nestfall::session->engine->DumpState().Dump() : "{}";
  return text.c_str();
}

/// Milliseconds spent in the game's frame steps (update and drawing) since the page loaded.
EMSCRIPTEN_KEEPALIVE double nestfall_stepping_ms() {
  return nestfall::session ? nestfall::session->steppingMs : 0;
}

/// Frames put on the page's canvas so far (a frame the same as the last is not).
EMSCRIPTEN_KEEPALIVE long nestfall_frames_shown() {
  return nestfall::session && nestfall::session->renderer
             ? nestfall::session->renderer->framesPresented()
             : 0;
}

/// The page was hidden (another tab, a phone's app switch): the game takes it as a lost focus,
/// which pauses a round, on the first frame it runs again.
EMSCRIPTEN_KEEPALIVE void nestfall_page_hidden() {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  SDL_PushEvent(&event);
}

/// The page's storage script met another tab's copy of the data folder, copied to `folder`: the
/// game takes it up (Services::TakeUpCopy). 1 when it did, 0 when the copy held nothing that
/// reads, -1 before the game runs.
EMSCRIPTEN_KEEPALIVE int nestfall_take_up_copy(const char* folder) {
  nestfall::Services* services =
      nestfall::session ? nestfall::Services::Of(*nestfall::session->engine) : nullptr;
  if (!services || !folder) return -1;
  return services->TakeUpCopy(folder) ? 1 : 0;
}

/// The storage script is reading the data folder to write it whole to the browser's storage
/// (`stage` 0), and that write went through (1).
EMSCRIPTEN_KEEPALIVE void nestfall_copy_written(int stage) {
  nestfall::Services* services =
      nestfall::session ? nestfall::Services::Of(*nestfall::session->engine) : nullptr;
  if (!services) return;
  if (stage == 0) {
    services->NoteCopyWriting();
  } else {
    services->NoteCopyWritten();
  }
}

/// The centre of the named button in screen pixels from the bottom left, as "x y"; empty when
/// no such button is on the screen.
EMSCRIPTEN_KEEPALIVE const char* nestfall_button_centre(const char* name) {
  static std::string text;
  text.clear();
  if (!nestfall::session || !name) return text.c_str();
  if (const auto centre = nestfall::session->engine->FindButtonCentre(name)) {
    text = std::to_string(centre->x) + " " + std::to_string(centre->y);
  }
  return text.c_str();
}
}

#endif
