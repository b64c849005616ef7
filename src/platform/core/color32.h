#pragma once

#include <cstdint>

namespace nestfall {

/// A colour with 8-bit channels; alpha 255 is opaque.
struct Color32 {
  std::uint8_t r = 255;
  std::uint8_t g = 255;
  std::uint8_t b = 255;
  std::uint8_t a = 255;
  constexpr bool operator==(const Color32&) const = default;
};

}  // namespace nestfall
