#pragma once

#include <filesystem>
#include <span>

#include "platform/app/window_renderer.h"
#include "platform/render/pixel_compositor.h"

namespace nestfall {

/// Draws frames on the CPU with the game's compositor into pixels that keep the last frame, and
/// hands the screen only the rectangles that changed. What the pixels are and how they reach
/// the screen (a desktop window's surface, a page's canvas) is the screen's own.
class CpuWindowRenderer : public WindowRenderer {
 public:
  /// `log` must outlive the renderer; `fontFile` replaces the system font when not empty.
  CpuWindowRenderer(Log& log, std::filesystem::path fontFile);

  void Render(const DrawList& frame) override;
  [[nodiscard]] bool drawsOnCpu() const override { return true; }

 protected:
  /// Where a frame is drawn, and whether those pixels are new (they hold no frame yet, or not
  /// the last one drawn), so the next frame is drawn whole.
  struct Canvas {
    PixelTarget pixels;
    bool fresh = false;
  };
  /// The pixels to draw a `width` x `height` frame into; none (a null target) skips the frame.
  virtual Canvas CanvasFor(int width, int height) = 0;
  /// Whether the screen must be shown whole although nothing changed in the frame: it lost
  /// what it showed, or it is due a repaint. Asked once a frame.
  virtual bool ScreenWantsWhole(bool frameChanged) = 0;
  /// Shows `rectangles` of `pixels` (none empty, all within them) on the screen.
  virtual void Show(const PixelTarget& pixels, std::span<const PixelBox> rectangles) = 0;

 private:
  PixelCompositor compositor_;
};

}  // namespace nestfall
