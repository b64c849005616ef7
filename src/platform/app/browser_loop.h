#pragma once

#include <chrono>
#include <memory>

namespace nestfall {

class Engine;
class WindowRenderer;
class Window;

#ifdef __EMSCRIPTEN__
/// Hands the game to the browser's frame loop: one engine step per display frame, with real
/// frame times. Keeps `window` and `engine` alive for the life of the page, tells the page when
/// the first frame is on the screen, and writes the data folder back to the browser's storage
/// after every frame that changed it. `renderer` is the engine's. Returns at once; the loop runs
/// after `main` returns.
void StartBrowserLoop(std::unique_ptr<Window> window, std::unique_ptr<Engine> engine,
                      const WindowRenderer& renderer, std::chrono::steady_clock::time_point start);
#endif

}  // namespace nestfall
