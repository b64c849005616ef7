/*
 * Gives the CPU renderer memory to draw in and then puts the changed parts on screen. CanvasFor
 * offers the window's own surface when format and size fit, otherwise a scratch surface of the
 * requested size. Show relies on surface_ and scratch_ as CanvasFor left them, so CanvasFor has to
 * come first in a frame.
 */
#include "platform/app/window_surface_renderer.h"

#include <SDL.h>

#include "platform/app/window.h"

namespace nestfall {
namespace {

bool CompositorDrawsOn(const SDL_Surface& surface) {
  return surface.format->format == SDL_PIXELFORMAT_RGB888 ||
         surface.format->format == SDL_PIXELFORMAT_ARGB8888;
}

PixelTarget PixelsOf(SDL_Surface& surface) {
  // SDL gives the pitch in bytes, the target counts 32-bit pixels: 2560 bytes make a row step of
  // 640.
  return {static_cast<std::uint32_t*>(surface.pixels), surface.w, surface.h, surface.pitch / 4};
}

}  // namespace

WindowSurfaceRenderer::WindowSurfaceRenderer(Window& window, Log& log,
                                             std::filesystem::path fontFile)
    : CpuWindowRenderer(log, std::move(fontFile)), window_(window) {}

CpuWindowRenderer::Canvas WindowSurfaceRenderer::CanvasFor(int width, int height) {
  surface_ = SDL_GetWindowSurface(window_.handle());
  if (!surface_) return {};
  Canvas canvas;
  canvas.fresh = surface_ != lastSurface_;
  lastSurface_ = surface_;
  if (CompositorDrawsOn(*surface_) && surface_->w == width && surface_->h == height) {
    // Show blits whenever a scratch exists, so one left over would overwrite what was drawn
    // straight into the window.
    scratch_.reset();
    canvas.pixels = PixelsOf(*surface_);
    return canvas;
  }
  if (!scratch_ || scratch_->w != width || scratch_->h != height) {
    scratch_.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!scratch_) return {};
    canvas.fresh = true;
  }
  canvas.pixels = PixelsOf(*scratch_);
  return canvas;
}

bool WindowSurfaceRenderer::ScreenWantsWhole(bool frameChanged) {
  // The count rises only on unchanged frames, and a changed one does not reset it.
  return !frameChanged && ++unchangedFrames_ % kRepaintUnchangedEveryFrames == 0;
}

void WindowSurfaceRenderer::Show(const PixelTarget& /*pixels*/,
                                 std::span<const PixelBox> rectangles) {
  shown_.clear();
  for (const PixelBox& box : rectangles) {
    shown_.push_back({box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0});
  }
  if (scratch_) {
    for (SDL_Rect& rect : shown_) {
      // SDL_BlitSurface writes the clipped rectangle back into its destination argument; the copy
      // keeps shown_ intact for the update below.
      SDL_Rect to = rect;
      SDL_BlitSurface(scratch_.get(), &rect, surface_, &to);
    }
  }
  SDL_UpdateWindowSurfaceRects(window_.handle(), shown_.data(), static_cast<int>(shown_.size()));
}

}  // namespace nestfall
