#pragma once

#include <algorithm>
#include <cstdint>

namespace nestfall::art {

/// A colour with float channels from 0 to 1 and straight alpha, as the painter's inks take it.
struct Rgba {
  float r = 0;
  float g = 0;
  float b = 0;
  float a = 1;
};

/// 0xRRGGBB as a colour.
[[nodiscard]] constexpr Rgba Hex(std::uint32_t rgb, float alpha = 1) {
  return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
          static_cast<float>((rgb >> 8) & 0xFF) / 255.0f, static_cast<float>(rgb & 0xFF) / 255.0f,
          alpha};
}

[[nodiscard]] constexpr Rgba Mix(Rgba from, Rgba to, float t) {
  return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
          from.a + (to.a - from.a) * t};
}

[[nodiscard]] constexpr Rgba WithAlpha(Rgba colour, float alpha) {
  colour.a = alpha;
  return colour;
}

/// Towards white (t > 0) or black (t < 0), keeping alpha.
[[nodiscard]] constexpr Rgba Shade(Rgba colour, float t) {
  const Rgba target = t > 0 ? Rgba{1, 1, 1, colour.a} : Rgba{0, 0, 0, colour.a};
  return Mix(colour, target, t > 0 ? t : -t);
}

/// A colour of the given hue (0 to 1 around the wheel), saturation and value.
[[nodiscard]] inline Rgba FromHsv(float hue, float saturation, float value, float alpha = 1) {
  const float h = (hue - static_cast<float>(static_cast<int>(hue))) * 6.0f;
  const int sector = static_cast<int>(h);
  const float f = h - static_cast<float>(sector);
  const float p = value * (1 - saturation);
  const float q = value * (1 - saturation * f);
  const float t = value * (1 - saturation * (1 - f));
  switch (sector % 6) {
    case 0:
      return {value, t, p, alpha};
    case 1:
      return {q, value, p, alpha};
    case 2:
      return {p, value, t, alpha};
    case 3:
      return {p, q, value, alpha};
    case 4:
      return {t, p, value, alpha};
    default:
      return {value, p, q, alpha};
  }
}

[[nodiscard]] constexpr float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

/// Smooth 0-to-1 step between two edges.
[[nodiscard]] constexpr float SmoothStep(float edge0, float edge1, float v) {
  const float t = Clamp01((v - edge0) / (edge1 - edge0));
  return t * t * (3 - 2 * t);
}

}  // namespace nestfall::art
