#pragma once

#include <filesystem>
#include <string>

#include "platform/core/image.h"
#include "platform/render/sdl_handle.h"
#include "platform/render/sdl_renderer.h"

namespace nestfall {

/// Draws frames into a picture in memory with SDL's software renderer; needs no window or video
/// driver. Headless screenshots, tests and benchmarks use it.
class SoftwareRenderer : public SdlRenderer {
 public:
  /// `fontFile` replaces the system font when not empty; `log` must outlive the renderer.
  explicit SoftwareRenderer(Log& log, std::filesystem::path fontFile = {});
  ~SoftwareRenderer() override;

  /// The last frame, rows from the top; empty before the first frame.
  [[nodiscard]] Image Snapshot() const;
  /// The pixel at column x, row y counted from the top of the last frame.
  [[nodiscard]] Color32 PixelAt(int x, int y) const;
  /// Writes the last frame as a PNG; false with the reason in `error`.
  bool SavePng(const std::filesystem::path& path, std::string& error) const;

  [[nodiscard]] int width() const;
  [[nodiscard]] int height() const;

 protected:
  bool PrepareTarget(const DrawList& frame) override;
  [[nodiscard]] bool DrawsFromScaledCopies() const override { return true; }

 private:
  SdlHandle<SDL_Surface> surface_;
};

}  // namespace nestfall
