#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <numbers>

#include "scenes/art/rgba.h"

namespace nestfall::art {

// Inks say what colour the painter lays at each pixel of a shape.

/// Up to eight colours at positions 0 to 1, blended linearly between them.
class Ramp {
 public:
  struct Stop {
    float at;
    Rgba colour;
  };
  static constexpr std::size_t kMaxStops = 8;

  Ramp(std::initializer_list<Stop> stops) : count_(std::min(stops.size(), kMaxStops)) {
    std::copy_n(stops.begin(), count_, stops_.begin());
  }
  Ramp(Rgba from, Rgba to) : Ramp({{0, from}, {1, to}}) {}

  [[nodiscard]] Rgba At(float t) const {
    if (t <= stops_[0].at) return stops_[0].colour;
    for (std::size_t i = 1; i < count_; ++i) {
      if (t <= stops_[i].at) {
        const Stop& a = stops_[i - 1];
        const Stop& b = stops_[i];
        return Mix(a.colour, b.colour, (t - a.at) / (b.at - a.at));
      }
    }
    return stops_[count_ - 1].colour;
  }

 private:
  std::array<Stop, kMaxStops> stops_{};
  std::size_t count_;
};

struct Solid {
  Rgba colour;
  [[nodiscard]] Rgba At(float, float) const { return colour; }
};

/// From (x0, y0) to (x1, y1).
struct Linear {
  float x0, y0, x1, y1;
  Ramp ramp;
  [[nodiscard]] Rgba At(float x, float y) const {
    const float dx = x1 - x0;
    const float dy = y1 - y0;
    return ramp.At(((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy));
  }
};

/// Outward from a centre; `squash` below 1 stretches the rings vertically.
struct Radial {
  float cx, cy, radius;
  Ramp ramp;
  float squash = 1;
  [[nodiscard]] Rgba At(float x, float y) const {
    const float dx = x - cx;
    const float dy = (y - cy) * squash;
    return ramp.At(std::sqrt(dx * dx + dy * dy) / radius);
  }
};

/// Around a centre, clockwise from `startDegrees` (0 pointing right).
struct Conic {
  float cx, cy, startDegrees;
  Ramp ramp;
  [[nodiscard]] Rgba At(float x, float y) const {
    float turn = std::atan2(y - cy, x - cx) / (2 * std::numbers::pi_v<float>)-startDegrees / 360;
    turn -= std::floor(turn);
    return ramp.At(turn);
  }
};

}  // namespace nestfall::art
