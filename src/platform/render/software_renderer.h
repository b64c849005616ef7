#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/core/image.h"
#include "platform/render/pixel_compositor.h"
#include "platform/render/renderer.h"
#include "platform/render/sdl_handle.h"

namespace nestfall {

/// Draws frames into a picture in memory on the CPU; needs no window or video driver.
/// Headless screenshots, tests and benchmarks use it.
class SoftwareRenderer : public Renderer {
 public:
  /// What the frame picture holds: an alpha channel (screenshots), or none, as a window's
  /// surface on a 24-bit display.
  enum class FrameFormat { kWithAlpha, kLikeAWindow };

  /// `fontFile` replaces the system font when not empty; `log` must outlive the renderer.
  explicit SoftwareRenderer(Log& log, std::filesystem::path fontFile = {});
  SoftwareRenderer(Log& log, std::filesystem::path fontFile, FrameFormat format);
  ~SoftwareRenderer() override;

  void Render(const DrawList& frame) override;

  /// The last frame, rows from the top; empty before the first frame.
  [[nodiscard]] Image Snapshot() const;
  /// The pixel at column x, row y counted from the top of the last frame.
  [[nodiscard]] Color32 PixelAt(int x, int y) const;
  /// Writes the last frame as a PNG; false with the reason in `error`.
  bool SavePng(const std::filesystem::path& path, std::string& error) const;

  [[nodiscard]] int width() const;
  [[nodiscard]] int height() const;
  /// Picture copies and text pictures currently held.
  [[nodiscard]] std::size_t cachedTextureCount() const { return compositor_.cachedPictureCount(); }
  [[nodiscard]] std::size_t cachedTextCount() const { return compositor_.cachedTextCount(); }
  [[nodiscard]] const PixelCompositor& compositor() const { return compositor_; }

 private:
  Log& log_;
  std::uint32_t pixelFormat_;
  PixelCompositor compositor_;
  SdlHandle<SDL_Surface> surface_;
};

}  // namespace nestfall
