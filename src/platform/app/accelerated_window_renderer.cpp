/*
 * Compares each frame with the last one drawn and passes it to SDL's renderer when they differ, or
 * when a repaint of an unchanged picture is due.
 */
#include "platform/app/accelerated_window_renderer.h"

#include <algorithm>

namespace nestfall {
namespace {

bool SameFrame(const DrawList& a, const DrawList& b) {
  return a.width == b.width && a.height == b.height && a.clearColor == b.clearColor &&
         std::equal(a.items.begin(), a.items.end(), b.items.begin(), b.items.end(), SameDrawing);
}

}  // namespace

AcceleratedWindowRenderer::AcceleratedWindowRenderer(std::unique_ptr<SdlRenderer> renderer)
    : renderer_(std::move(renderer)) {}

void AcceleratedWindowRenderer::Render(const DrawList& frame) {
  if (frame.width <= 0 || frame.height <= 0) return;
  if (drawn_ && SameFrame(frame, previous_)) {
    // The count runs on across changed frames, so it is every so many repeats in all that one is
    // repainted.
    if (++unchangedFrames_ % kRepaintUnchangedEveryFrames != 0) return;
  }
  renderer_->Render(frame);
  // A copy, since the caller's frame is only borrowed for this call.
  previous_ = frame;
  drawn_ = true;
  ++framesPresented_;
}

}  // namespace nestfall
