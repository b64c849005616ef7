#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/render/sdl_renderer.h"

namespace nestfall {

class Window;

/// Draws frames into the window with SDL's accelerated renderer, synchronised to the display,
/// or with its software renderer on machines without a graphics device.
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
  SdlWindowRenderer(Key, Log& log, std::filesystem::path fontFile, bool drawsOnCpu)
      : SdlRenderer(std::move(fontFile), log), drawsOnCpu_(drawsOnCpu) {}
  ~SdlWindowRenderer() override;

  /// Frames shown so far.
  [[nodiscard]] long framesPresented() const { return framesPresented_; }
  /// True when SDL draws on the CPU (no graphics device, or the accelerated one failed).
  [[nodiscard]] bool drawsOnCpu() const { return drawsOnCpu_; }

 protected:
  bool PrepareTarget(const DrawList& frame) override;
  void Present() override;
  [[nodiscard]] bool DrawsFromScaledCopies() const override { return drawsOnCpu_; }

 private:
  bool drawsOnCpu_;
  long framesPresented_ = 0;
};

}  // namespace nestfall
