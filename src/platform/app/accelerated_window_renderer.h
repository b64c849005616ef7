#pragma once

#include <filesystem>
#include <memory>

#include "platform/app/window_renderer.h"
#include "platform/render/draw_list.h"
#include "platform/render/sdl_renderer.h"

namespace nestfall {

/// Draws frames with SDL's renderer on a graphics device, synchronised to the display; a frame
/// the same as the last is not drawn at all.
class AcceleratedWindowRenderer : public WindowRenderer {
 public:
  explicit AcceleratedWindowRenderer(std::unique_ptr<SdlRenderer> renderer);

  void Render(const DrawList& frame) override;
  [[nodiscard]] bool drawsOnCpu() const override { return false; }

 private:
  std::unique_ptr<SdlRenderer> renderer_;
  DrawList previous_;
  bool drawn_ = false;
  long unchangedFrames_ = 0;
};

}  // namespace nestfall
