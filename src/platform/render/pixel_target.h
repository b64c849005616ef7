#pragma once

#include <cstddef>
#include <cstdint>

namespace nestfall {

/// A rectangle of whole pixels: columns x0 to x1 and rows y0 to y1, the ends excluded.
struct PixelBox {
  int x0 = 0;
  int y0 = 0;
  int x1 = 0;
  int y1 = 0;
  [[nodiscard]] bool empty() const { return x0 >= x1 || y0 >= y1; }
  /// The pixels in both.
  [[nodiscard]] PixelBox Meet(const PixelBox& other) const {
    return {x0 > other.x0 ? x0 : other.x0, y0 > other.y0 ? y0 : other.y0,
            x1 < other.x1 ? x1 : other.x1, y1 < other.y1 ? y1 : other.y1};
  }
  bool operator==(const PixelBox&) const = default;
};

/// Where to draw: 32-bit pixels (0xAARRGGBB words), `pitch` words from one row to the next.
struct PixelTarget {
  std::uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int pitch = 0;
  [[nodiscard]] std::uint32_t* Row(int y) const {
    return pixels + static_cast<std::ptrdiff_t>(y) * pitch;
  }
  [[nodiscard]] PixelBox Whole() const { return {0, 0, width, height}; }
};

}  // namespace nestfall
