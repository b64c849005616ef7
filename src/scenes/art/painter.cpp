/*
 * Combines and exports painted pixels: Draw lays one premultiplied picture over another, Finish
 * divides the alpha back out and rounds to bytes, and PaintedWhenRead wraps such painting in an
 * Image that runs it later. Finish leaves the painter unchanged.
 */
#include "scenes/art/painter.h"

#include <cmath>

namespace nestfall::art {

void Painter::Draw(const Painter& other, int left, int top, float alpha) {
  // Visits only the overlap of both pictures, so offsets may be negative or reach past the edge.
  for (int y = std::max(0, top); y < std::min(height_, top + other.height_); ++y) {
    for (int x = std::max(0, left); x < std::min(width_, left + other.width_); ++x) {
      const Pixel& s = other.pixels_[static_cast<std::size_t>(y - top) * other.width_ + (x - left)];
      Pixel& d = pixels_[static_cast<std::size_t>(y) * width_ + x];
      const float a = s.a * alpha;
      d = {s.r * alpha + d.r * (1 - a), s.g * alpha + d.g * (1 - a), s.b * alpha + d.b * (1 - a),
           a + d.a * (1 - a)};
    }
  }
}

std::shared_ptr<const Image> PaintedWhenRead(std::string name, int width, int height,
                                             std::function<std::shared_ptr<const Image>()> paint) {
  // The result of `paint` is dereferenced, so it must not be null.
  return std::make_shared<const Image>(std::move(name), width, height,
                                       [paint = std::move(paint)] { return *paint(); });
}

std::shared_ptr<const Image> Painter::Finish(std::string name) const {
  auto image = std::make_shared<Image>(std::move(name), width_, height_);
  std::uint8_t* out = image->rgba.data();
  for (const Pixel& p : pixels_) {
    // At 1/512 or less, alpha would round to byte 0 anyway. Above that, r 0.25 at a 0.5 gives 0.25
    // * 510 = 127.5, stored as 128.
    if (p.a > 1.0f / 512) {
      // Channels never exceed alpha, so these stay within 0 to 255.
      const float scale = (p.a >= 1 ? 1.0f : 1.0f / p.a) * 255.0f;
      out[0] = static_cast<std::uint8_t>(std::min(p.r * scale, 255.0f) + 0.5f);
      out[1] = static_cast<std::uint8_t>(std::min(p.g * scale, 255.0f) + 0.5f);
      out[2] = static_cast<std::uint8_t>(std::min(p.b * scale, 255.0f) + 0.5f);
      out[3] = static_cast<std::uint8_t>(std::min(p.a, 1.0f) * 255.0f + 0.5f);
    }
    out += 4;
  }
  return image;
}

}  // namespace nestfall::art
