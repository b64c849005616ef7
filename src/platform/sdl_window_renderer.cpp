/*
 * Draws into a window through SDL: Create sets up an SDL renderer, trying the accelerated driver
 * first, and hands its ownership to the new object through Attach. PrepareTarget turns away frames
 * with a zero or negative side, and Present shows the frame and counts it.
 */
#include "platform/sdl_window_renderer.h"

#include <SDL.h>

#include "platform/window.h"

namespace nestfall {

std::unique_ptr<SdlWindowRenderer> SdlWindowRenderer::Create(Window& window, Log& log,
                                                             std::filesystem::path fontFile,
                                                             std::string& error) {
  // SDL reads this hint as a texture is created, so it has to be set before the renderer makes
  // one.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SdlHandle<SDL_Renderer> renderer(SDL_CreateRenderer(
      window.handle(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
  // Without a graphics driver SDL can still draw into the window in software.
  if (!renderer) renderer.reset(SDL_CreateRenderer(window.handle(), -1, SDL_RENDERER_SOFTWARE));
  if (!renderer) {
    error = SDL_GetError();
    return nullptr;
  }
  auto result = std::make_unique<SdlWindowRenderer>(Key{}, log, std::move(fontFile));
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
