#include "platform/app/window_surface_renderer.h"

#include <SDL.h>

#include "platform/app/window.h"

namespace nestfall {
namespace {

// A window whose frames stay the same is shown again now and then, so that a window uncovered
// by another does not stay blank.
constexpr long kRepaintUnchangedEveryFrames = 30;

bool CompositorDrawsOn(const SDL_Surface& surface) {
  return surface.format->format == SDL_PIXELFORMAT_RGB888 ||
         surface.format->format == SDL_PIXELFORMAT_ARGB8888;
}

}  // namespace

WindowSurfaceRenderer::WindowSurfaceRenderer(Window& window, Log& log,
                                             std::filesystem::path fontFile)
    : window_(window), compositor_(std::move(fontFile), log) {}

void WindowSurfaceRenderer::Render(const DrawList& frame) {
  SDL_Surface* surface = SDL_GetWindowSurface(window_.handle());
  if (!surface || frame.width <= 0 || frame.height <= 0) return;
  if (surface != lastSurface_) {
    compositor_.ForgetTarget();
    lastSurface_ = surface;
  }
  bool drew = false;
  const bool direct =
      CompositorDrawsOn(*surface) && surface->w == frame.width && surface->h == frame.height;
  SDL_Surface* drawnOn = surface;
  if (direct) {
    scratch_.reset();
  } else {
    if (!scratch_ || scratch_->w != frame.width || scratch_->h != frame.height) {
      scratch_.reset(SDL_CreateRGBSurfaceWithFormat(0, frame.width, frame.height, 32,
                                                    SDL_PIXELFORMAT_ARGB8888));
      if (!scratch_) return;
      compositor_.ForgetTarget();
    }
    drawnOn = scratch_.get();
  }
  if (SDL_MUSTLOCK(drawnOn)) SDL_LockSurface(drawnOn);
  drew = compositor_.Draw(frame, {static_cast<std::uint32_t*>(drawnOn->pixels), drawnOn->w,
                                  drawnOn->h, drawnOn->pitch / 4});
  if (SDL_MUSTLOCK(drawnOn)) SDL_UnlockSurface(drawnOn);

  shown_.clear();
  if (drew) {
    for (const PixelBox& box : compositor_.changedRectangles()) {
      shown_.push_back({box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0});
    }
    if (!direct) {
      for (SDL_Rect& rect : shown_) {
        SDL_Rect to = rect;
        SDL_BlitSurface(scratch_.get(), &rect, surface, &to);
      }
    }
  } else if (++unchangedFrames_ % kRepaintUnchangedEveryFrames == 0) {
    shown_.push_back({0, 0, surface->w, surface->h});
  }
  if (shown_.empty()) return;
  SDL_UpdateWindowSurfaceRects(window_.handle(), shown_.data(), static_cast<int>(shown_.size()));
  ++framesPresented_;
}

}  // namespace nestfall
