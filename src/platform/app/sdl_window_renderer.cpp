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

// A window whose frames stay the same is shown again now and then, so that a window uncovered
// by another does not stay blank.
constexpr long kRepaintUnchangedEveryFrames = 30;

bool CompositorDrawsOn(const SDL_Surface& surface) {
  return surface.format->format == SDL_PIXELFORMAT_RGB888 ||
         surface.format->format == SDL_PIXELFORMAT_ARGB8888;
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
    if (renderer) {
      SDL_RendererInfo info{};
      SDL_GetRendererInfo(renderer.get(), &info);
      if ((info.flags & SDL_RENDERER_SOFTWARE) != 0) renderer.reset();
    }
  }
  if (!renderer && !SDL_GetWindowSurface(window.handle())) {
    error = SDL_GetError();
    return nullptr;
  }
  auto result = std::make_unique<SdlWindowRenderer>(Key{}, window, log, std::move(fontFile),
                                                    renderer == nullptr);
  if (renderer) result->Attach(std::move(renderer));
  return result;
}

SdlWindowRenderer::SdlWindowRenderer(Key, Window& window, Log& log, std::filesystem::path fontFile,
                                     bool drawsOnCpu)
    : SdlRenderer(fontFile, log),
      window_(window),
      cpu_(drawsOnCpu ? std::make_unique<PixelCompositor>(std::move(fontFile), log) : nullptr) {}

SdlWindowRenderer::~SdlWindowRenderer() { Attach(nullptr); }

void SdlWindowRenderer::Render(const DrawList& frame) {
  if (cpu_) {
    RenderOnCpu(frame);
  } else {
    SdlRenderer::Render(frame);
  }
}

void SdlWindowRenderer::RenderOnCpu(const DrawList& frame) {
  SDL_Surface* surface = SDL_GetWindowSurface(window_.handle());
  if (!surface || frame.width <= 0 || frame.height <= 0) return;
  if (surface != lastSurface_) {
    cpu_->ForgetTarget();
    lastSurface_ = surface;
  }
  bool drew = false;
  if (CompositorDrawsOn(*surface) && surface->w == frame.width && surface->h == frame.height) {
    scratch_.reset();
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    drew = cpu_->Draw(frame, {static_cast<std::uint32_t*>(surface->pixels), surface->w, surface->h,
                              surface->pitch / 4});
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  } else {
    if (!scratch_ || scratch_->w != frame.width || scratch_->h != frame.height) {
      scratch_.reset(SDL_CreateRGBSurfaceWithFormat(0, frame.width, frame.height, 32,
                                                    SDL_PIXELFORMAT_ARGB8888));
      if (!scratch_) return;
      cpu_->ForgetTarget();
    }
    drew = cpu_->Draw(frame, {static_cast<std::uint32_t*>(scratch_->pixels), scratch_->w,
                              scratch_->h, scratch_->pitch / 4});
    if (drew) SDL_BlitSurface(scratch_.get(), nullptr, surface, nullptr);
  }
  if (drew || ++unchangedFrames_ % kRepaintUnchangedEveryFrames == 0) {
    SDL_UpdateWindowSurface(window_.handle());
    ++framesPresented_;
  }
}

bool SdlWindowRenderer::PrepareTarget(const DrawList& frame) {
  return frame.width > 0 && frame.height > 0;
}

void SdlWindowRenderer::Present() {
  SDL_RenderPresent(sdl());
  ++framesPresented_;
}

}  // namespace nestfall
