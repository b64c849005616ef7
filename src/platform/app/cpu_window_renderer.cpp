/*
 * Turns a draw list into pixels through the compositor and passes the screen either the changed
 * rectangles or the whole canvas, counting a frame as presented only when something was shown.
 */
#include "platform/app/cpu_window_renderer.h"

#include <utility>

namespace nestfall {

CpuWindowRenderer::CpuWindowRenderer(Log& log, std::filesystem::path fontFile)
    : compositor_(std::move(fontFile), log) {}

void CpuWindowRenderer::Render(const DrawList& frame) {
  if (frame.width <= 0 || frame.height <= 0) return;
  const Canvas canvas = CanvasFor(frame.width, frame.height);
  if (!canvas.pixels.pixels) return;
  if (canvas.fresh) compositor_.ForgetTarget();
  const bool changed = compositor_.Draw(frame, canvas.pixels);
  // `shown` may point at this local, so it has to live until Show returns.
  const PixelBox whole = canvas.pixels.Whole();
  std::span<const PixelBox> shown;
  if (ScreenWantsWhole(changed)) {
    shown = {&whole, 1};
  } else if (changed) {
    shown = compositor_.changedRectangles();
  }
  if (shown.empty()) return;
  Show(canvas.pixels, shown);
  ++framesPresented_;
}

}  // namespace nestfall
