#pragma once

#include <cstdint>

#include "platform/core/color32.h"

namespace nestfall {

/// Pixel loops of the CPU renderer over rows of 32-bit words 0xAARRGGBB (the layout of SDL's
/// ARGB8888 and of a 24-bit display's window surface). Colours have straight alpha; every
/// division by 255 rounds to nearest.
namespace pixel_rows {

[[nodiscard]] constexpr std::uint32_t Pack(Color32 color) {
  return std::uint32_t{color.a} << 24 | std::uint32_t{color.r} << 16 | std::uint32_t{color.g} << 8 |
         color.b;
}
[[nodiscard]] constexpr Color32 Unpack(std::uint32_t word) {
  return {static_cast<std::uint8_t>(word >> 16), static_cast<std::uint8_t>(word >> 8),
          static_cast<std::uint8_t>(word), static_cast<std::uint8_t>(word >> 24)};
}

/// x / 255 rounded, for x up to 255 * 255.
[[nodiscard]] constexpr std::uint32_t Divide255(std::uint32_t x) {
  x += 128;
  return (x + (x >> 8)) >> 8;
}

/// The same in each 16-bit lane of `lanes` at once.
[[nodiscard]] constexpr std::uint32_t Divide255Lanes(std::uint32_t lanes) {
  lanes += 0x00800080;
  return ((lanes + ((lanes >> 8) & 0x00FF00FF)) >> 8) & 0x00FF00FF;
}

/// `source` multiplied by `tint`, channel by channel.
[[nodiscard]] constexpr std::uint32_t Tinted(std::uint32_t source, Color32 tint) {
  return Divide255((source >> 24) * tint.a) << 24 |
         Divide255(((source >> 16) & 0xFF) * tint.r) << 16 |
         Divide255(((source >> 8) & 0xFF) * tint.g) << 8 | Divide255((source & 0xFF) * tint.b);
}

/// `source` laid over `destination` by the source's alpha. The alpha channel ends as
/// alpha + destination alpha * (1 - alpha).
[[nodiscard]] constexpr std::uint32_t Over(std::uint32_t destination, std::uint32_t source) {
  const std::uint32_t alpha = source >> 24;
  const std::uint32_t rest = 255 - alpha;
  const std::uint32_t redBlue =
      Divide255Lanes((source & 0x00FF00FF) * alpha + (destination & 0x00FF00FF) * rest);
  const std::uint32_t alphaGreen = Divide255Lanes((((source >> 8) & 0xFF) | 0x00FF0000) * alpha +
                                                  ((destination >> 8) & 0x00FF00FF) * rest);
  return redBlue | alphaGreen << 8;
}

/// Two words mixed by `weight` out of 256, each channel rounded to nearest.
[[nodiscard]] constexpr std::uint32_t Mix(std::uint32_t a, std::uint32_t b, std::uint32_t weight) {
  const std::uint32_t keep = 256 - weight;
  const std::uint32_t redBlue =
      (((a & 0x00FF00FF) * keep + (b & 0x00FF00FF) * weight + 0x00800080) >> 8) & 0x00FF00FF;
  const std::uint32_t alphaGreen =
      (((a >> 8) & 0x00FF00FF) * keep + ((b >> 8) & 0x00FF00FF) * weight + 0x00800080) & 0xFF00FF00;
  return redBlue | alphaGreen;
}

/// `count` smooth samples along the picture row `row` (`width` words): sample i lies at column
/// (u + i * uStep) / 65536, counted from the first column's centre, its two nearest columns
/// mixed by the fraction, Mix(row[x], row[x + 1], fraction) exactly; columns past either edge
/// repeat the edge.
void MixAlong(const std::uint32_t* row, int width, int u, int uStep, std::uint32_t* out, int count);
/// out[i] = Mix(above[i], below[i], weight), for `count` words.
void MixBetween(const std::uint32_t* above, const std::uint32_t* below, std::uint32_t weight,
                std::uint32_t* out, int count);

void Fill(std::uint32_t* row, int count, std::uint32_t word);
/// Lays `count` source words over the row, each multiplied by `tint` first (white: unchanged).
void BlendRow(std::uint32_t* row, const std::uint32_t* source, int count, Color32 tint);
/// Copies `count` opaque source words, each multiplied by the opaque `tint` first.
void CopyRow(std::uint32_t* row, const std::uint32_t* source, int count, Color32 tint);

}  // namespace pixel_rows
}  // namespace nestfall
