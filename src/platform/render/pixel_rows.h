#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/color32.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

/// `colour` laid over `destination` by its alpha, both with straight alpha: where the
/// destination is itself partly transparent, the colours mix by how much of each shows.
[[nodiscard]] constexpr std::uint32_t OverStraight(std::uint32_t destination, Color32 colour) {
  const std::uint32_t alpha = colour.a;
  const std::uint32_t under = Divide255((destination >> 24) * (255 - alpha));
  const std::uint32_t total = alpha + under;
  if (total == 0) return 0;
  const auto mix = [&](std::uint32_t top, int shift) {
    const std::uint32_t bottom = (destination >> shift) & 0xFF;
    return ((top * alpha + bottom * under + total / 2) / total) << shift;
  };
  return total << 24 | mix(colour.r, 16) | mix(colour.g, 8) | mix(colour.b, 0);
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

#if defined(__SSE2__)
/// Mix in each 16-bit lane: `first` and `second` channels, `weight` of 256 for the second, each
/// rounded to nearest as Mix does (no sum passes 255 * 256 + 128).
[[nodiscard]] inline __m128i MixLanes(__m128i first, __m128i second, __m128i weight) {
  const __m128i keep = _mm_sub_epi16(_mm_set1_epi16(256), weight);
  return _mm_srli_epi16(
      _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(first, keep), _mm_mullo_epi16(second, weight)),
                    _mm_set1_epi16(128)),
      8);
}
#endif

/// Smooth samples along picture rows `width` words wide: sample i lies at column
/// (u + i * uStep) / 65536, counted from the first column's centre, its two nearest columns
/// mixed by the fraction, Mix(row[x], row[x + 1], fraction) exactly; columns past either edge
/// repeat the edge. Worked out once for the rows of a picture scaled upright, which all sample
/// the same columns.
class RowSamples {
 public:
  void Set(int width, int u, int uStep, int count);
  [[nodiscard]] int count() const { return static_cast<int>(weights_.size() / 4); }
  /// Writes the samples of `row` to `out`, count() words.
  void Mix(const std::uint32_t* row, std::uint32_t* out) const;

 private:
  std::vector<int> columns_;            // the two columns of each sample
  std::vector<std::uint16_t> weights_;  // the second column's weight, once for each channel
};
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
