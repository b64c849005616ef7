#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/image.h"
#include "scenes/art/inks.h"
#include "scenes/art/rgba.h"
#include "scenes/art/shapes.h"

namespace nestfall::art {

/// How a shape's ink meets what is already painted.
enum class Blend {
  kOver,   // ink on top
  kAtop,   // ink on top, only where something is painted already (shading inside a body)
  kAdd,    // ink adds light (glows, sparks)
  kErase,  // ink removes what is under it
};

/// A picture of `name` and size known now, painted by `paint` the first time its pixels are read.
[[nodiscard]] std::shared_ptr<const Image> PaintedWhenRead(
    std::string name, int width, int height, std::function<std::shared_ptr<const Image>()> paint);

/// A picture being painted, with float channels and premultiplied alpha so that layers add up
/// without fringes; Finish turns it into the engine's straight-alpha Image.
class Painter {
 public:
  Painter(int width, int height)
      : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height) {}

  [[nodiscard]] int width() const { return width_; }
  [[nodiscard]] int height() const { return height_; }

  /// Lays `ink` over `shape`; `feather` is the width in pixels of the soft edge (1 is a crisp,
  /// antialiased edge; more blurs it).
  template <class Shape, class Ink>
  void Fill(const Shape& shape, const Ink& ink, Blend blend = Blend::kOver, float feather = 1) {
    switch (blend) {
      case Blend::kOver:
        return FillWith<Blend::kOver>(shape, ink, feather);
      case Blend::kAtop:
        return FillWith<Blend::kAtop>(shape, ink, feather);
      case Blend::kAdd:
        return FillWith<Blend::kAdd>(shape, ink, feather);
      case Blend::kErase:
        return FillWith<Blend::kErase>(shape, ink, feather);
    }
  }

  /// Lays `other` with its top-left corner at (left, top), scaled by `alpha`.
  void Draw(const Painter& other, int left = 0, int top = 0, float alpha = 1);

  /// The picture so far, as the engine keeps pictures.
  [[nodiscard]] std::shared_ptr<const Image> Finish(std::string name) const;

  /// Coverage of the painted picture at a pixel, 0 to 1.
  [[nodiscard]] float AlphaAt(int x, int y) const {
    return pixels_[static_cast<std::size_t>(y) * width_ + x].a;
  }

 private:
  struct Pixel {
    float r = 0, g = 0, b = 0, a = 0;
  };

  template <Blend blend, class Shape, class Ink>
  void FillWith(const Shape& shape, const Ink& ink, float feather) {
    const Box box = shape.Bounds().Grown(feather);
    const int x0 = std::max(0, static_cast<int>(std::floor(box.x0)));
    const int y0 = std::max(0, static_cast<int>(std::floor(box.y0)));
    const int x1 = std::min(width_, static_cast<int>(std::ceil(box.x1)) + 1);
    const int y1 = std::min(height_, static_cast<int>(std::ceil(box.y1)) + 1);
    const float invFeather = 1.0f / feather;
    for (int y = y0; y < y1; ++y) {
      const float py = static_cast<float>(y) + 0.5f;
      Pixel* row = &pixels_[static_cast<std::size_t>(y) * width_];
      for (int x = x0; x < x1; ++x) {
        // Atop and erase change nothing where nothing is painted yet.
        if constexpr (blend == Blend::kAtop || blend == Blend::kErase) {
          if (row[x].a <= 0) continue;
        }
        const float px = static_cast<float>(x) + 0.5f;
        const float distance = shape.Distance(px, py);
        const float coverage = Clamp01(0.5f - distance * invFeather);
        if (coverage <= 0) {
          // The edge is at least this far away, so the next pixels are outside too; halving
          // the step leaves room for shapes whose distance is only an estimate.
          x += std::max(0, static_cast<int>(std::min(distance - 0.5f * feather, 1e6f) * 0.5f) - 1);
          continue;
        }
        Lay<blend>(row[x], ink.At(px, py), coverage);
      }
    }
  }

  template <Blend blend>
  static void Lay(Pixel& p, Rgba ink, float coverage) {
    const float a = ink.a * coverage;
    if constexpr (blend == Blend::kOver) {
      p = {ink.r * a + p.r * (1 - a), ink.g * a + p.g * (1 - a), ink.b * a + p.b * (1 - a),
           a + p.a * (1 - a)};
    } else if constexpr (blend == Blend::kAtop) {
      p = {ink.r * a * p.a + p.r * (1 - a), ink.g * a * p.a + p.g * (1 - a),
           ink.b * a * p.a + p.b * (1 - a), p.a};
    } else if constexpr (blend == Blend::kAdd) {
      p = {std::min(p.r + ink.r * a, 1.0f), std::min(p.g + ink.g * a, 1.0f),
           std::min(p.b + ink.b * a, 1.0f), std::min(p.a + a, 1.0f)};
    } else {
      p = {p.r * (1 - a), p.g * (1 - a), p.b * (1 - a), p.a * (1 - a)};
    }
  }

  int width_;
  int height_;
  std::vector<Pixel> pixels_;
};

}  // namespace nestfall::art
