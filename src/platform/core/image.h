#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/color32.h"

namespace nestfall {

/// A picture in memory: 8-bit RGBA, straight (not premultiplied) alpha, rows from the top.
///
/// A picture may be made before its pixels: it knows its name and size at once (layout and
/// colliders need no more), and its pixels are painted the first time they are read (from any
/// thread, once). A run that draws nothing then paints nothing.
struct Image {
  std::string name;
  int width = 0;
  int height = 0;
  /// The pixels of a picture made with them: width * height * 4 bytes. Read through pixels().
  std::vector<std::uint8_t> rgba;

  Image() = default;
  Image(std::string name, int width, int height)
      : name(std::move(name)),
        width(width),
        height(height),
        rgba(static_cast<std::size_t>(width) * height * 4, 0) {}
  /// `paint` returns the picture itself; one of another name or size leaves no pixels at all, so
  /// drawing it shows nothing rather than reading past its end.
  Image(std::string name, int width, int height, std::function<Image()> paint)
      : name(std::move(name)), width(width), height(height), later_(std::make_shared<Later>()) {
    later_->paint = std::move(paint);
  }

  [[nodiscard]] const std::vector<std::uint8_t>& pixels() const {
    if (!later_) return rgba;
    std::call_once(later_->once, [this] {
      Image painted = later_->paint();
      if (painted.name == name && painted.width == width && painted.height == height) {
        later_->rgba = std::move(painted.rgba);
      }
      later_->paint = nullptr;
      later_->made.store(true, std::memory_order_release);
    });
    return later_->rgba;
  }
  /// Whether the pixels exist yet (reading them paints them).
  [[nodiscard]] bool pixelsMade() const {
    return !later_ || later_->made.load(std::memory_order_acquire);
  }

  [[nodiscard]] Color32 At(int x, int y) const {
    const std::vector<std::uint8_t>& p = pixels();
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
    return {p[i], p[i + 1], p[i + 2], p[i + 3]};
  }
  void Set(int x, int y, Color32 c) {
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
    rgba[i] = c.r;
    rgba[i + 1] = c.g;
    rgba[i + 2] = c.b;
    rgba[i + 3] = c.a;
  }

 private:
  // Shared, so a copy of a picture not painted yet paints (and sees) the same pixels.
  struct Later {
    std::once_flag once;
    std::function<Image()> paint;
    std::vector<std::uint8_t> rgba;
    std::atomic<bool> made{false};
  };
  std::shared_ptr<Later> later_;
};

}  // namespace nestfall
