#pragma once

#include "platform/render/draw_list.h"

namespace nestfall {

/// Draws frames: into a window, onto a picture in memory, or nowhere.
class Renderer {
 public:
  virtual ~Renderer() = default;
  /// Draws one whole frame; the items come far to near.
  virtual void Render(const DrawList& frame) = 0;
  /// False for a renderer that shows nothing, so the frame need not be gathered at all.
  [[nodiscard]] virtual bool ShowsFrames() const { return true; }
};

}  // namespace nestfall
