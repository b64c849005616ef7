#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/color32.h"
#include "platform/core/made_when_read.h"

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
      : name(std::move(name)),
        width(width),
        height(height),
        later_([paint = std::move(paint), wanted = this->name, width, height] {
          Image painted = paint();
          const bool same =
              painted.name == wanted && painted.width == width && painted.height == height;
          return same ? std::move(painted.rgba) : std::vector<std::uint8_t>{};
        }) {}

  [[nodiscard]] const std::vector<std::uint8_t>& pixels() const {
    return later_ ? later_.Get() : rgba;
  }
  /// Whether the pixels exist yet (reading them paints them).
  [[nodiscard]] bool pixelsMade() const { return !later_ || later_.made(); }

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
  MadeWhenRead<std::vector<std::uint8_t>> later_;
};

}  // namespace nestfall
