#pragma once

#include <SDL.h>

#include <filesystem>
#include <vector>

#include "platform/app/window_renderer.h"
#include "platform/render/pixel_compositor.h"
#include "platform/render/sdl_handle.h"

namespace nestfall {

/// Draws frames on the CPU straight into the window's surface and shows only the rectangles
/// that changed: the way for machines without a graphics device.
class WindowSurfaceRenderer : public WindowRenderer {
 public:
  /// `window` must outlive the renderer and have a surface.
  WindowSurfaceRenderer(Window& window, Log& log, std::filesystem::path fontFile);

  void Render(const DrawList& frame) override;
  [[nodiscard]] bool drawsOnCpu() const override { return true; }

 private:
  Window& window_;
  PixelCompositor compositor_;
  SdlHandle<SDL_Surface> scratch_;  // for a window surface the compositor cannot draw on
  const SDL_Surface* lastSurface_ = nullptr;
  std::vector<SDL_Rect> shown_;
  long unchangedFrames_ = 0;
};

}  // namespace nestfall
