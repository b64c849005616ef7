#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/render/renderer.h"

namespace nestfall {

class Log;
class Window;

/// Draws frames into the game's window and shows them: with SDL's renderer on a graphics
/// device, or on the CPU into the window's own pixels where there is none (and in a browser,
/// on the CPU for the page's canvas). Either way a frame that shows nothing new is not shown
/// again.
class WindowRenderer : public Renderer {
 public:
  /// A renderer for `window`, which must outlive it, as the machine allows; nullptr with the
  /// reason in `error`.
  static std::unique_ptr<WindowRenderer> Create(Window& window, Log& log,
                                                std::filesystem::path fontFile, std::string& error);

  /// Frames shown so far.
  [[nodiscard]] long framesPresented() const { return framesPresented_; }
  /// True when frames are drawn on the CPU.
  [[nodiscard]] virtual bool drawsOnCpu() const = 0;

 protected:
  /// A window whose frames stay the same is shown again every this many frames, so that a
  /// window uncovered by another does not stay blank.
  static constexpr long kRepaintUnchangedEveryFrames = 30;

  long framesPresented_ = 0;
};

}  // namespace nestfall
