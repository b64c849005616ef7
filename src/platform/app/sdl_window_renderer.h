#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/render/pixel_compositor.h"
#include "platform/render/sdl_renderer.h"

namespace nestfall {

class Window;

/// Draws frames into the window with SDL's accelerated renderer, synchronised to the display,
/// or on the CPU straight into the window's surface on machines without a graphics device.
class SdlWindowRenderer : public SdlRenderer {
 public:
  /// A renderer for `window`, which must outlive it; nullptr with the reason in `error`.
  static std::unique_ptr<SdlWindowRenderer> Create(Window& window, Log& log,
                                                   std::filesystem::path fontFile,
                                                   std::string& error);
  struct Key {
    explicit Key() = default;
  };
  /// Use Create.
  SdlWindowRenderer(Key, Window& window, Log& log, std::filesystem::path fontFile, bool drawsOnCpu);
  ~SdlWindowRenderer() override;

  void Render(const DrawList& frame) override;

  /// Frames shown so far.
  [[nodiscard]] long framesPresented() const { return framesPresented_; }
  /// True when frames are drawn on the CPU (no graphics device, or the accelerated one failed).
  [[nodiscard]] bool drawsOnCpu() const { return cpu_ != nullptr; }

 protected:
  bool PrepareTarget(const DrawList& frame) override;
  void Present() override;

 private:
  void RenderOnCpu(const DrawList& frame);

  Window& window_;
  std::unique_ptr<PixelCompositor> cpu_;
  SdlHandle<SDL_Surface> scratch_;  // for a window surface the compositor cannot draw on
  const SDL_Surface* lastSurface_ = nullptr;
  long unchangedFrames_ = 0;
  long framesPresented_ = 0;
};

}  // namespace nestfall
