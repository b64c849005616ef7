#include "platform/render/smooth_stretch.h"

#include <cstddef>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace nestfall::smooth_stretch {
#if defined(__SSE2__)
namespace {

// SDL's smooth stretch works in 16.16 fixed point and weighs two neighbours in 1/128ths. On
// a machine with SSE2 it mixes each channel down the two rows first and then across the two
// columns, at full precision, and drops the fraction once at the end:
//   ((top left * (128 - fy) + bottom left * fy) * (128 - fx)
//     + (top right * (128 - fy) + bottom right * fy) * fx) >> 14
// Past either end of a row or column it repeats the edge. Every step is whole numbers, so the
// same sums give the same pixels.
constexpr int kWeightBits = 7;
constexpr int kWeightOne = 1 << kWeightBits;
// Sizes that keep every sum of the fixed point within 32 bits.
constexpr int kLargestSize = 32767;

/// Where the samples along one side fall: sample i lies at start + i * step (16.16) in the
/// picture; the first `before` samples lie before the first pixel's centre, the last `after`
/// past the last but one.
struct Axis {
  int start = 0;
  int step = 0;
  int before = 0;
  int after = 0;
};

Axis AxisOf(int pictureCount, int count) {
  Axis axis;
  axis.step = static_cast<int>((static_cast<std::uint32_t>(pictureCount) << 16) /
                               static_cast<std::uint32_t>(count));
  // The first sample's centre, rounded to match pixman, back at the pixel's origin.
  axis.start =
      static_cast<int>((static_cast<std::int64_t>(axis.step) * 0x8000 + 0x8000) >> 16) - 0x8000;
  int at = axis.start;
  for (int i = 0; i < count; ++i, at += axis.step) {
    if (at < 0) {
      ++axis.before;
    } else if (static_cast<int>(static_cast<std::uint32_t>(at) >> 16) > pictureCount - 2) {
      ++axis.after;
    }
  }
  return axis;
}

/// The first of the two pixels that sample i mixes and the second one's weight; a sample past
/// the end mixes the last two with all the weight on the last.
struct Sample {
  int first;
  int weight;
};

Sample ColumnSample(const Axis& axis, int pictureCount, int count, int i) {
  if (i < axis.before) return {0, 0};
  if (i >= count - axis.after) return {pictureCount - 2, kWeightOne};
  const auto at = static_cast<std::uint32_t>(axis.start + i * axis.step);
  return {static_cast<int>(at >> 16),
          static_cast<int>((at >> (16 - kWeightBits)) & (kWeightOne - 1))};
}

/// A row sample repeats the edge row itself past either end.
Sample RowSample(const Axis& axis, int pictureCount, int count, int i) {
  if (i < axis.before) return {0, 0};
  if (i >= count - axis.after) return {pictureCount - 1, 0};
  const auto at = static_cast<std::uint32_t>(axis.start + i * axis.step);
  return {static_cast<int>(at >> 16),
          static_cast<int>((at >> (16 - kWeightBits)) & (kWeightOne - 1))};
}

}  // namespace
#endif

bool Stretch(const std::uint32_t* source, int sourceWidth, int sourceHeight, int width, int height,
             const PixelBox& window, std::uint32_t* out) {
#if defined(__SSE2__)
  if (sourceWidth < 2 || sourceHeight < 1 || width < 1 || height < 1 ||
      sourceWidth > kLargestSize || sourceHeight > kLargestSize || width > kLargestSize ||
      height > kLargestSize || window.empty() || window.x0 < 0 || window.y0 < 0 ||
      window.x1 > width || window.y1 > height) {
    return false;
  }
  const Axis across = AxisOf(sourceWidth, width);
  const Axis down = AxisOf(sourceHeight, height);
  const int columns = window.x1 - window.x0;
  std::vector<Sample> samples(static_cast<std::size_t>(columns));
  for (int x = 0; x < columns; ++x) {
    samples[static_cast<std::size_t>(x)] = ColumnSample(across, sourceWidth, width, window.x0 + x);
  }
  // Each channel of each picture column mixed down the two rows, for the row being made.
  std::vector<std::uint16_t> mixed(static_cast<std::size_t>(sourceWidth) * 4);
  Sample mixedFor{-1, -1};
  for (int y = window.y0; y < window.y1; ++y) {
    const Sample row = RowSample(down, sourceHeight, height, y);
    if (row.first != mixedFor.first || row.weight != mixedFor.weight) {
      mixedFor = row;
      const std::uint32_t* top = source + static_cast<std::size_t>(row.first) * sourceWidth;
      // A row past either end, or one with no weight below, mixes the row with itself.
      const std::uint32_t* bottom = row.weight == 0 ? top : top + sourceWidth;
      const auto keep = static_cast<std::uint32_t>(kWeightOne - row.weight);
      const auto take = static_cast<std::uint32_t>(row.weight);
      for (int x = 0; x < sourceWidth; ++x) {
        for (int channel = 0; channel < 4; ++channel) {
          const int shift = 8 * channel;
          mixed[static_cast<std::size_t>(x) * 4 + channel] = static_cast<std::uint16_t>(
              ((top[x] >> shift) & 0xFF) * keep + ((bottom[x] >> shift) & 0xFF) * take);
        }
      }
    }
    // Across the two columns, each channel's two mixes weighed in one multiply-add.
    for (int x = 0; x < columns; ++x) {
      const Sample column = samples[static_cast<std::size_t>(x)];
      const std::uint16_t* left = &mixed[static_cast<std::size_t>(column.first) * 4];
      const __m128i pairs =
          _mm_unpacklo_epi16(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(left)),
                             _mm_loadl_epi64(reinterpret_cast<const __m128i*>(left + 4)));
      const __m128i weights =
          _mm_set1_epi32(static_cast<int>(static_cast<std::uint32_t>(column.weight) << 16 |
                                          static_cast<std::uint32_t>(kWeightOne - column.weight)));
      const __m128i sums = _mm_srli_epi32(_mm_madd_epi16(pairs, weights), 2 * kWeightBits);
      const __m128i bytes = _mm_packs_epi32(sums, sums);
      *out++ = static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(bytes, bytes)));
    }
  }
  return true;
#else
  static_cast<void>(source);
  static_cast<void>(sourceWidth);
  static_cast<void>(sourceHeight);
  static_cast<void>(width);
  static_cast<void>(height);
  static_cast<void>(window);
  static_cast<void>(out);
  return false;
#endif
}

}  // namespace nestfall::smooth_stretch
