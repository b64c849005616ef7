#pragma once

#include <SDL.h>

#include <filesystem>
#include <vector>

#include "platform/app/cpu_window_renderer.h"
#include "platform/render/sdl_handle.h"

namespace nestfall {

/// Draws frames on the CPU straight into the window's surface and shows only the rectangles
/// that changed: the way for machines without a graphics device.
class WindowSurfaceRenderer : public CpuWindowRenderer {
 public:
  /// `window` must outlive the renderer and have a surface.
  WindowSurfaceRenderer(Window& window, Log& log, std::filesystem::path fontFile);

 private:
  Canvas CanvasFor(int width, int height) override;
  bool ScreenWantsWhole(bool frameChanged) override;
  void Show(const PixelTarget& pixels, std::span<const PixelBox> rectangles) override;

  Window& window_;
  SDL_Surface* surface_ = nullptr;  // the window's, this frame
  const SDL_Surface* lastSurface_ = nullptr;
  SdlHandle<SDL_Surface> scratch_;  // for a window surface the compositor cannot draw on
  std::vector<SDL_Rect> shown_;
  long unchangedFrames_ = 0;
};

}  // namespace nestfall
