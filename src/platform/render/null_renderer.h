#pragma once

#include "platform/render/renderer.h"

namespace nestfall {

/// Draws nothing; for tests and headless runs, whose frames are then never gathered.
class NullRenderer : public Renderer {
 public:
  void Render(const DrawList& /*frame*/) override {}
  [[nodiscard]] bool ShowsFrames() const override { return false; }
};

}  // namespace nestfall
