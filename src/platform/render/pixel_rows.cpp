/*
 * Writes rows of pixels: solid fills, blends over what is there, and plain copies, the last two
 * with an optional tint. With SSE2 a vector loop takes the whole groups of four pixels and reports
 * how far it got; the scalar helpers finish the rest, or do the whole row without SSE2. Both paths
 * round alike, so a pixel's result does not depend on its place in the row.
 */
#include "platform/render/pixel_rows.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace nestfall::pixel_rows {
namespace {

constexpr bool IsWhite(Color32 tint) {
  return tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255;
}

#if defined(__SSE2__)
// Four pixels at a time, each channel in a 16-bit lane: two pixels per register half.

__m128i Divide255Wide(__m128i lanes) {
  // The largest product, 65025, reaches 65407 after both additions, so an unsigned 16-bit lane
  // never wraps; the shifts must be logical for the same reason.
  lanes = _mm_add_epi16(lanes, _mm_set1_epi16(128));
  return _mm_srli_epi16(_mm_add_epi16(lanes, _mm_srli_epi16(lanes, 8)), 8);
}

/// The lanes of B, G, R, A of two pixels, as the words hold them in memory.
__m128i TintLanes(Color32 tint) {
  return _mm_set_epi16(tint.a, tint.r, tint.g, tint.b, tint.a, tint.r, tint.g, tint.b);
}

__m128i OverLanes(__m128i destination, __m128i source) {
  // Copies lane 3 of each half, the pixel's alpha, over all four of its lanes.
  const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(source, 0xFF), 0xFF);
  const __m128i rest = _mm_sub_epi16(_mm_set1_epi16(255), alpha);
  // The alpha lane ends as alpha + destination alpha * (1 - alpha).
  const __m128i colour =
      _mm_or_si128(_mm_and_si128(source, _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1)),
                   _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0));
  // The weights add up to 255, so the sum stays within 65025. Source 200 at alpha 128 over 100
  // gives 25600 + 12700 = 38300, hence 150.
  return Divide255Wide(
      _mm_add_epi16(_mm_mullo_epi16(colour, alpha), _mm_mullo_epi16(destination, rest)));
}

// Returns the number of pixels done: for a count of 10 it is 8, below 4 it is 0.
template <bool kTinted, bool kBlended>
int RowOfFours(std::uint32_t* row, const std::uint32_t* source, int count, Color32 tint) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i by = TintLanes(tint);
  int i = 0;
  for (; i + 4 <= count; i += 4) {
    const __m128i from = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i));
    __m128i low = _mm_unpacklo_epi8(from, zero);
    __m128i high = _mm_unpackhi_epi8(from, zero);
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

}  // namespace

void Fill(std::uint32_t* row, int count, std::uint32_t word) { std::fill_n(row, count, word); }

void BlendRow(std::uint32_t* row, const std::uint32_t* source, int count, Color32 tint) {
  int done = 0;
  if (IsWhite(tint)) {
#if defined(__SSE2__)
    done = RowOfFours<false, true>(row, source, count, tint);
#endif
    for (int i = done; i < count; ++i) row[i] = Over(row[i], source[i]);
    return;
  }
#if defined(__SSE2__)
  done = RowOfFours<true, true>(row, source, count, tint);
#endif
  // Tinting comes first so that the tint's alpha also scales the coverage.
  for (int i = done; i < count; ++i) row[i] = Over(row[i], Tinted(source[i], tint));
}

void CopyRow(std::uint32_t* row, const std::uint32_t* source, int count, Color32 tint) {
  if (IsWhite(tint)) {
    std::memcpy(row, source, static_cast<std::size_t>(count) * sizeof *row);
    return;
  }
  int done = 0;
#if defined(__SSE2__)
  done = RowOfFours<true, false>(row, source, count, tint);
#endif
  for (int i = done; i < count; ++i) row[i] = Tinted(source[i], tint);
}

}  // namespace nestfall::pixel_rows
