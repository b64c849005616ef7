#include "platform/app/window_renderer.h"

#include <SDL.h>

#include <filesystem>
#include <system_error>

#include "platform/app/accelerated_window_renderer.h"
#include "platform/app/browser_canvas_renderer.h"
#include "platform/app/window.h"
#include "platform/app/window_surface_renderer.h"
#include "platform/core/log.h"

namespace nestfall {
namespace {

#ifndef __EMSCRIPTEN__
/// Whether the machine has a graphics device to draw with. Without one, OpenGL is itself a
/// software rasteriser that costs a tenth of a second and tens of megabytes to start, so the
/// game's own compositor draws the window instead.
bool HasGraphicsDevice() {
#if defined(__linux__) && !defined(__ANDROID__)
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("card") || name.starts_with("renderD")) return true;
  }
  return false;
#else
  return true;
#endif
}
#endif

}  // namespace

std::unique_ptr<WindowRenderer> WindowRenderer::Create(Window& window, Log& log,
                                                       std::filesystem::path fontFile,
                                                       std::string& error) {
#ifdef __EMSCRIPTEN__
  // A page composes its frames on the CPU and hands its canvas only the rectangles that
  // changed, however it shows them.
  (void)window;
  return BrowserCanvasRenderer::Create(log, std::move(fontFile), error);
#else
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  // SDL_RENDER_DRIVER, when set, names the driver to use, and SDL honours it below.
  const bool software = !SDL_GetHint(SDL_HINT_RENDER_DRIVER) && !HasGraphicsDevice();
  SdlHandle<SDL_Renderer> renderer;
  if (software) {
    log.Line("window: no graphics device; drawing in software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  } else {
    renderer.reset(SDL_CreateRenderer(window.handle(), -1,
                                      SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    if (renderer) {
      SDL_RendererInfo info{};
      SDL_GetRendererInfo(renderer.get(), &info);
      if ((info.flags & SDL_RENDERER_SOFTWARE) != 0) renderer.reset();
    }
  }
  if (renderer) {
    return std::make_unique<AcceleratedWindowRenderer>(
        std::make_unique<SdlRenderer>(std::move(renderer), std::move(fontFile), log));
  }
  if (!SDL_GetWindowSurface(window.handle())) {
    error = SDL_GetError();
    return nullptr;
  }
  return std::make_unique<WindowSurfaceRenderer>(window, log, std::move(fontFile));
#endif
}

}  // namespace nestfall
