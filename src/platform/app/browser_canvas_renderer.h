#pragma once

#ifdef __EMSCRIPTEN__

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/cpu_window_renderer.h"

namespace nestfall {

/// Draws frames on the CPU into pixels of the page's own and shows only the rectangles that
/// changed on the page's canvas: into a texture kept on its WebGL context and drawn as one
/// quad, or, where the page has no WebGL, put into its 2D context. A canvas that lost what it
/// showed (the WebGL context taken and given back, a resize) is shown whole again.
class BrowserCanvasRenderer : public CpuWindowRenderer {
 public:
  /// A renderer on the page's canvas (`Module.canvas`), or nullptr with the reason in `error`.
  /// `log` must outlive it.
  static std::unique_ptr<BrowserCanvasRenderer> Create(Log& log, std::filesystem::path fontFile,
                                                       std::string& error);

  /// Use Create.
  BrowserCanvasRenderer(Log& log, std::filesystem::path fontFile, bool webgl);

 private:
  Canvas CanvasFor(int width, int height) override;
  bool ScreenWantsWhole(bool frameChanged) override;
  void Show(const PixelTarget& pixels, std::span<const PixelBox> rectangles) override;

  Log& log_;
  bool webgl_;
  std::vector<std::uint32_t> pixels_;
  // The 2D context takes bytes red first: the changed rectangles of `pixels_`, opaque.
  std::vector<std::uint32_t> redFirst_;
  bool lostSaid_ = false;
};

}  // namespace nestfall

#endif
