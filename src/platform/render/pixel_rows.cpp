/*
 * Tints, blends, copies and resamples rows of 32-bit pixels on the CPU. BlendRow and CopyRow
 * choose a template variant by whether the tint changes anything, run it through WideRow, and
 * finish the pixels it leaves one by one. WideRow tries eight pixels at a time, then four, as far
 * as the build and the machine allow. For scaled drawing, RowSamples::Set works out columns and
 * weights once, RowSamples::Mix then applies them to a row, and MixBetween mixes two rows into
 * one. The wide loops hold each channel in an unsigned 16-bit lane, so every sum has to stay below
 * 65536.
 */
#include "platform/render/pixel_rows.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
// The AVX2 functions rely on the target attribute and __builtin_cpu_supports, which are compiler
// extensions, hence the test for __GNUC__.
#define NESTFALL_PIXEL_ROWS_AVX2 1
#endif

namespace nestfall::pixel_rows {
namespace {

// Alpha counts too: a white tint with alpha 128 still fades the picture, so it cannot take the
// untinted path.
constexpr bool IsWhite(Color32 tint) {
  return tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255;
}

#if defined(__SSE2__)
// Four pixels at a time, each channel in a 16-bit lane: two pixels per register half.

__m128i Divide255Wide(__m128i lanes) {
  // Rounds lane / 255 to the nearest whole without a division, for lanes up to 255 * 255. The
  // largest, 65025, becomes 65153; adding its upper byte 254 gives 65407, which still fits the
  // lane, and the shift yields 255.
  lanes = _mm_add_epi16(lanes, _mm_set1_epi16(128));
  return _mm_srli_epi16(_mm_add_epi16(lanes, _mm_srli_epi16(lanes, 8)), 8);
}

/// The lanes of B, G, R, A of two pixels, as the words hold them in memory.
__m128i TintLanes(Color32 tint) {
  // _mm_set_epi16 takes the highest lane first, so blue, named last, lands in lane 0, where the
  // lowest byte of a 0xAARRGGBB word unpacks to.
  return _mm_set_epi16(tint.a, tint.r, tint.g, tint.b, tint.a, tint.r, tint.g, tint.b);
}

__m128i OverLanes(__m128i destination, __m128i source) {
  // 0xFF picks lane 3 of each half for all four places, which spreads each pixel's alpha over its
  // own channels.
  const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(source, 0xFF), 0xFF);
  const __m128i rest = _mm_sub_epi16(_mm_set1_epi16(255), alpha);
  // The alpha lane ends as alpha + destination alpha * (1 - alpha).
  const __m128i colour =
      _mm_or_si128(_mm_and_si128(source, _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1)),
                   _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0));
  // The weights add up to 255, so the sum never passes 65025. With alpha 128, colour 200 over 100
  // gives 25600 + 12700 = 38300, which comes out as 150.
  return Divide255Wide(
      _mm_add_epi16(_mm_mullo_epi16(colour, alpha), _mm_mullo_epi16(destination, rest)));
}

// Returns the pixels done, a multiple of four; up to three at the end are left to the caller.
// Unless kBlended is set, the row's old pixels are never read.
template <bool kTinted, bool kBlended>
int RowOfFours(std::uint32_t* row, const std::uint32_t* source, int count, Color32 tint) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i by = TintLanes(tint);
  int i = 0;
  for (; i + 4 <= count; i += 4) {
    const __m128i from = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i));
    __m128i low = _mm_unpacklo_epi8(from, zero);
    __m128i high = _mm_unpackhi_epi8(from, zero);
    // The tint comes before the blend because OverLanes reads its alpha from these lanes: a tint's
    // alpha must already have faded the source.
    if constexpr (kTinted) {
      low = Divide255Wide(_mm_mullo_epi16(low, by));
      high = Divide255Wide(_mm_mullo_epi16(high, by));
    }
    if constexpr (kBlended) {
      const __m128i to = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i));
      low = OverLanes(_mm_unpacklo_epi8(to, zero), low);
      high = OverLanes(_mm_unpackhi_epi8(to, zero), high);
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(row + i), _mm_packus_epi16(low, high));
  }
  return i;
}
#endif

#if defined(NESTFALL_PIXEL_ROWS_AVX2)
// The same eight pixels at a time, on machines that have AVX2: a full-screen tinted backdrop
// and the pulsing alarm rim are most of a frame's pixels. Every step keeps to its 128-bit half,
// so the pixels come out in the order they went in.

__attribute__((target("avx2"))) __m256i Divide255Wide8(__m256i lanes) {
  lanes = _mm256_add_epi16(lanes, _mm256_set1_epi16(128));
  return _mm256_srli_epi16(_mm256_add_epi16(lanes, _mm256_srli_epi16(lanes, 8)), 8);
}

__attribute__((target("avx2"))) __m256i OverLanes8(__m256i destination, __m256i source) {
  const __m256i alpha = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(source, 0xFF), 0xFF);
  const __m256i rest = _mm256_sub_epi16(_mm256_set1_epi16(255), alpha);
  const __m256i colour = _mm256_or_si256(
      _mm256_and_si256(
          source, _mm256_set_epi16(0, -1, -1, -1, 0, -1, -1, -1, 0, -1, -1, -1, 0, -1, -1, -1)),
      _mm256_set_epi16(255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0));
  return Divide255Wide8(
      _mm256_add_epi16(_mm256_mullo_epi16(colour, alpha), _mm256_mullo_epi16(destination, rest)));
}

// Unlike RowOfFours this finishes the whole row, so it returns `count` for any row that is not
// empty.
template <bool kTinted, bool kBlended>
__attribute__((target("avx2"))) int RowOfEights(std::uint32_t* row, const std::uint32_t* source,
                                                int count, Color32 tint) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i by =
      _mm256_set_epi16(tint.a, tint.r, tint.g, tint.b, tint.a, tint.r, tint.g, tint.b, tint.a,
                       tint.r, tint.g, tint.b, tint.a, tint.r, tint.g, tint.b);
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    const __m256i from = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(source + i));
    // Unpacking works within each half: `low` gets pixels 0, 1, 4, 5 and `high` gets 2, 3, 6, 7.
    // The pack at the end undoes exactly this order.
    __m256i low = _mm256_unpacklo_epi8(from, zero);
    __m256i high = _mm256_unpackhi_epi8(from, zero);
    if constexpr (kTinted) {
      low = Divide255Wide8(_mm256_mullo_epi16(low, by));
      high = Divide255Wide8(_mm256_mullo_epi16(high, by));
    }
    if constexpr (kBlended) {
      const __m256i to = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + i));
      low = OverLanes8(_mm256_unpacklo_epi8(to, zero), low);
      high = OverLanes8(_mm256_unpackhi_epi8(to, zero), high);
    }
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(row + i), _mm256_packus_epi16(low, high));
  }
  // The last few pixels (an egg's soft edge is one to seven) in one step, loaded and stored
  // through a mask so that nothing past the row is touched.
  if (i < count) {
    const __m256i lanes = _mm256_set_epi32(7, 6, 5, 4, 3, 2, 1, 0);
    // With three pixels left, lanes 0 to 2 are all ones and the rest zero. Masked-out lanes load
    // as zero and are not written back.
    const __m256i mask = _mm256_cmpgt_epi32(_mm256_set1_epi32(count - i), lanes);
    const __m256i from = _mm256_maskload_epi32(reinterpret_cast<const int*>(source + i), mask);
    __m256i low = _mm256_unpacklo_epi8(from, zero);
    __m256i high = _mm256_unpackhi_epi8(from, zero);
    if constexpr (kTinted) {
      low = Divide255Wide8(_mm256_mullo_epi16(low, by));
      high = Divide255Wide8(_mm256_mullo_epi16(high, by));
    }
    if constexpr (kBlended) {
      const __m256i to = _mm256_maskload_epi32(reinterpret_cast<const int*>(row + i), mask);
      low = OverLanes8(_mm256_unpacklo_epi8(to, zero), low);
      high = OverLanes8(_mm256_unpackhi_epi8(to, zero), high);
    }
    _mm256_maskstore_epi32(reinterpret_cast<int*>(row + i), mask, _mm256_packus_epi16(low, high));
    i = count;
  }
  return i;
}

// Asked at run time, since the build alone does not tell whether the machine has AVX2, and running
// those instructions without it would crash. The answer is kept after the first call.
bool HasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}
#endif

/// The widest loop the machine has over the row, then the narrower ones; returns the pixels done.
template <bool kTinted, bool kBlended>
int WideRow(std::uint32_t* row, const std::uint32_t* source, int count, Color32 tint) {
  int done = 0;
#if defined(NESTFALL_PIXEL_ROWS_AVX2)
  if (HasAvx2()) done = RowOfEights<kTinted, kBlended>(row, source, count, tint);
#endif
#if defined(__SSE2__)
  // Starts where the eights stopped, and does nothing if they finished the row. Without AVX2, a
  // row of 11 gets 8 pixels here and the caller's loop does the other 3.
  done += RowOfFours<kTinted, kBlended>(row + done, source + done, count - done, tint);
#endif
  return done;
}

}  // namespace

// Positions are 16.16 fixed point, and `width` must be at least 1 for the clamps to hold. A
// position of 0x18000 (1.5) gives columns 1 and 2 with weight 128.
void RowSamples::Set(int width, int u, int uStep, int count) {
  columns_.resize(2 * static_cast<std::size_t>(std::max(count, 0)));
  weights_.resize(4 * static_cast<std::size_t>(std::max(count, 0)));
  for (int i = 0; i < count; ++i) {
    // The product is taken in 64 bits because i * uStep may pass an int on the way, even where the
    // final position fits.
    const auto sample =
        static_cast<int>(static_cast<long long>(u) + static_cast<long long>(i) * uStep);
    // Beyond either edge both columns clamp to the same edge pixel, so the weight no longer
    // matters there and the edge colour simply continues.
    columns_[2 * i] = std::clamp(sample >> 16, 0, width - 1);
    columns_[2 * i + 1] = std::clamp((sample >> 16) + 1, 0, width - 1);
    // The weight is stored four times, once per channel, so that Mix can load the lanes of two
    // pixels in one go.
    std::fill_n(&weights_[4 * static_cast<std::size_t>(i)], 4,
                static_cast<std::uint16_t>((sample >> 8) & 0xFF));
  }
}

// `row` must have the width given to Set, as the columns were clamped to that. One Set can serve
// many rows.
void RowSamples::Mix(const std::uint32_t* row, std::uint32_t* out) const {
  const int total = count();
  const int* columns = columns_.data();
  int done = 0;
#if defined(__SSE2__)
  // Four samples at a time, each channel in a 16-bit lane: no sum can pass 255 * 256 + 128.
  const __m128i zero = _mm_setzero_si128();
  const auto mix = MixLanes;
  for (; done + 4 <= total; done += 4) {
    const int* at = columns + 2 * done;
    // The columns are scattered, so the pixels are gathered one by one; even entries of `at` are
    // the left neighbours, odd ones the right.
    const __m128i first = _mm_set_epi32(static_cast<int>(row[at[6]]), static_cast<int>(row[at[4]]),
                                        static_cast<int>(row[at[2]]), static_cast<int>(row[at[0]]));
    const __m128i second =
        _mm_set_epi32(static_cast<int>(row[at[7]]), static_cast<int>(row[at[5]]),
                      static_cast<int>(row[at[3]]), static_cast<int>(row[at[1]]));
    const auto* weights =
        reinterpret_cast<const __m128i*>(&weights_[4 * static_cast<std::size_t>(done)]);
    const __m128i low = mix(_mm_unpacklo_epi8(first, zero), _mm_unpacklo_epi8(second, zero),
                            _mm_loadu_si128(weights));
    const __m128i high = mix(_mm_unpackhi_epi8(first, zero), _mm_unpackhi_epi8(second, zero),
                             _mm_loadu_si128(weights + 1));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + done), _mm_packus_epi16(low, high));
  }
#endif
  for (; done < total; ++done) {
    out[done] = pixel_rows::Mix(row[columns[2 * done]], row[columns[2 * done + 1]],
                                weights_[4 * static_cast<std::size_t>(done)]);
  }
}

// `weight` is the share of `below` in 256ths, from 0 to 256. At 64, 100 above and 200 below give
// (19200 + 12800 + 128) >> 8 = 125.
void MixBetween(const std::uint32_t* above, const std::uint32_t* below, std::uint32_t weight,
                std::uint32_t* out, int count) {
  int done = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i rounding = _mm_set1_epi16(128);
  const __m128i lower = _mm_set1_epi16(static_cast<short>(weight));
  const __m128i upper = _mm_set1_epi16(static_cast<short>(256 - weight));
  const auto mix = [&](__m128i a, __m128i b) {
    return _mm_srli_epi16(
        _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(a, upper), _mm_mullo_epi16(b, lower)),
                      rounding),
        8);
  };
  for (; done + 4 <= count; done += 4) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(above + done));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(below + done));
    const __m128i low = mix(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(b, zero));
    const __m128i high = mix(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(b, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + done), _mm_packus_epi16(low, high));
  }
#endif
  for (; done < count; ++done) out[done] = Mix(above[done], below[done], weight);
}

void Fill(std::uint32_t* row, int count, std::uint32_t word) { std::fill_n(row, count, word); }

void BlendRow(std::uint32_t* row, const std::uint32_t* source, int count, Color32 tint) {
  // A white tint would multiply by 255 and divide it out again, so skipping it changes no pixel
  // and saves the work.
  if (IsWhite(tint)) {
    const int done = WideRow<false, true>(row, source, count, tint);
    for (int i = done; i < count; ++i) row[i] = Over(row[i], source[i]);
    return;
  }
  const int done = WideRow<true, true>(row, source, count, tint);
  for (int i = done; i < count; ++i) row[i] = Over(row[i], Tinted(source[i], tint));
}

// Overwrites the row, alpha included, without looking at what was there: an opaque pixel under a
// tint of alpha 128 is stored with alpha 128.
void CopyRow(std::uint32_t* row, const std::uint32_t* source, int count, Color32 tint) {
  if (IsWhite(tint)) {
    // memcpy needs rows that do not overlap and a count that is not negative, which the cast would
    // turn into a huge size.
    std::memcpy(row, source, static_cast<std::size_t>(count) * sizeof *row);
    return;
  }
  const int done = WideRow<true, false>(row, source, count, tint);
  for (int i = done; i < count; ++i) row[i] = Tinted(source[i], tint);
}

}  // namespace nestfall::pixel_rows
