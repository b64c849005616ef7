#include "platform/app/sdl_window_renderer.h"

#include <SDL.h>

#include <filesystem>
#include <system_error>

#include "platform/app/window.h"
#include "platform/core/log.h"

namespace nestfall {
namespace {

/// Whether the machine has a graphics device to draw with. Without one, OpenGL is itself a
/// software rasteriser that costs a tenth of a second and tens of megabytes to start, so SDL's
/// software renderer draws the window instead, just as fast for a game of this size.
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

}  // namespace

std::unique_ptr<SdlWindowRenderer> SdlWindowRenderer::Create(Window& window, Log& log,
                                                             std::filesystem::path fontFile,
                                                             std::string& error) {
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
  }
  if (!renderer) renderer.reset(SDL_CreateRenderer(window.handle(), -1, SDL_RENDERER_SOFTWARE));
  if (!renderer) {
    error = SDL_GetError();
    return nullptr;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer.get(), &info);
  const bool drawsOnCpu = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  auto result = std::make_unique<SdlWindowRenderer>(Key{}, log, std::move(fontFile), drawsOnCpu);
  result->Attach(std::move(renderer));
  return result;
}

SdlWindowRenderer::~SdlWindowRenderer() { Attach(nullptr); }

bool SdlWindowRenderer::PrepareTarget(const DrawList& frame) {
  return frame.width > 0 && frame.height > 0;
}

void SdlWindowRenderer::Present() {
  SDL_RenderPresent(sdl());
  ++framesPresented_;
}

}  // namespace nestfall
