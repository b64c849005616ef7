#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/color32.h"

namespace nestfall {

/// A picture in memory: 8-bit RGBA, straight (not premultiplied) alpha, rows from the top.
struct Image {
  std::string name;
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes

  Image() = default;
  Image(std::string name, int width, int height)
      : name(std::move(name)),
        width(width),
        height(height),
        rgba(static_cast<std::size_t>(width) * height * 4, 0) {}

  [[nodiscard]] Color32 At(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
  }
  void Set(int x, int y, Color32 c) {
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
    rgba[i] = c.r;
    rgba[i + 1] = c.g;
    rgba[i + 2] = c.b;
    rgba[i + 3] = c.a;
  }
};

}  // namespace nestfall
