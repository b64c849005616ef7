#include "platform/render/turned_picture.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/render/pixel_rows.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace nestfall::turned_picture {
namespace {

constexpr int kFixedOne = 1 << 16;

/// The bilinear sample of `source` at (u, v), fixed-point pixels from the first pixel's
/// centre, edges held.
std::uint32_t Sample(const Pixels& source, int u, int v) {
  const int x = u >> 16;
  const int y = v >> 16;
  const int x0 = std::clamp(x, 0, source.width - 1);
  const int y0 = std::clamp(y, 0, source.height - 1);
  const int x1 = std::clamp(x + 1, 0, source.width - 1);
  const int y1 = std::clamp(y + 1, 0, source.height - 1);
  const auto wx = static_cast<std::uint32_t>((u >> 8) & 0xFF);
  const auto wy = static_cast<std::uint32_t>((v >> 8) & 0xFF);
  const std::uint32_t* top = source.words + static_cast<std::ptrdiff_t>(y0) * source.width;
  const std::uint32_t* bottom = source.words + static_cast<std::ptrdiff_t>(y1) * source.width;
  return pixel_rows::Mix(pixel_rows::Mix(top[x0], top[x1], wx),
                         pixel_rows::Mix(bottom[x0], bottom[x1], wx), wy);
}

/// The samples of `count` pixels along a row, the first at (u, v) and each next one step on,
/// with fixed-point coordinates from the picture's corner as the row loop keeps them: a pixel
/// outside the picture samples nothing (0), one inside samples exactly as Sample does.
void SampleRow(const Pixels& source, int u, int v, int uStep, int vStep, int count,
               std::uint32_t* out) {
  const int uLimit = source.width * kFixedOne;
  const int vLimit = source.height * kFixedOne;
  int i = 0;
#if defined(__SSE2__)
  const int lastX = source.width - 1;
  const int lastY = source.height - 1;
  // Four pixels at a time: their corners looked up one by one, mixed in 16-bit lanes together,
  // which rounds as Mix does (no sum passes 255 * 256 + 128).
  const __m128i zero = _mm_setzero_si128();
  const auto mix = pixel_rows::MixLanes;
  // Within these, a sample's four pixels all lie inside the picture: no edge to hold.
  const int innerU = (source.width - 1) * kFixedOne;
  const int innerV = (source.height - 1) * kFixedOne;
  const auto inner = [&](int su, int sv) {
    return su >= 0 && su < innerU && sv >= 0 && sv < innerV;
  };
  // Each pixel's weight in the four lanes of its channels: pixels 0 and 1, then 2 and 3.
  const auto spread = [](__m128i weights, __m128i& first, __m128i& second) {
    const __m128i narrow = _mm_packs_epi32(weights, weights);
    const __m128i doubled = _mm_unpacklo_epi16(narrow, narrow);
    first = _mm_unpacklo_epi32(doubled, doubled);
    second = _mm_unpackhi_epi32(doubled, doubled);
  };
  const __m128i uSteps = _mm_set_epi32(3 * uStep, 2 * uStep, uStep, 0);
  const __m128i vSteps = _mm_set_epi32(3 * vStep, 2 * vStep, vStep, 0);
  const __m128i lowByte = _mm_set1_epi32(0xFF);
  for (; i + 4 <= count; i += 4) {
    const int su = u - kFixedOne / 2;
    const int sv = v - kFixedOne / 2;
    // The row's coordinates change linearly: the first and last of the four bound the rest.
    if (inner(su, sv) && inner(su + 3 * uStep, sv + 3 * vStep)) {
      alignas(16) std::uint32_t corners[4][4];  // top left, top right, bottom left, bottom right
      for (int k = 0; k < 4; ++k) {
        const int x = (su + k * uStep) >> 16;
        const int y = (sv + k * vStep) >> 16;
        const std::uint32_t* top = source.words + static_cast<std::ptrdiff_t>(y) * source.width + x;
        corners[0][k] = top[0];
        corners[1][k] = top[1];
        corners[2][k] = top[source.width];
        corners[3][k] = top[source.width + 1];
      }
      __m128i across[2];
      __m128i down[2];
      spread(_mm_and_si128(_mm_srli_epi32(_mm_add_epi32(_mm_set1_epi32(su), uSteps), 8), lowByte),
             across[0], across[1]);
      spread(_mm_and_si128(_mm_srli_epi32(_mm_add_epi32(_mm_set1_epi32(sv), vSteps), 8), lowByte),
             down[0], down[1]);
      const auto load = [](const void* at) {
        return _mm_load_si128(static_cast<const __m128i*>(at));
      };
      __m128i halves[2];
      for (int half = 0; half < 2; ++half) {
        const auto widen = [&](const void* at) {
          const __m128i words = load(at);
          return half == 0 ? _mm_unpacklo_epi8(words, zero) : _mm_unpackhi_epi8(words, zero);
        };
        const __m128i upper = mix(widen(corners[0]), widen(corners[1]), across[half]);
        const __m128i lower = mix(widen(corners[2]), widen(corners[3]), across[half]);
        halves[half] = mix(upper, lower, down[half]);
      }
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(halves[0], halves[1]));
      u += 4 * uStep;
      v += 4 * vStep;
      continue;
    }
    alignas(16) std::uint32_t corners[4][4];  // top left, top right, bottom left, bottom right
    alignas(16) std::uint16_t across[4][4];   // each pixel's weights, once for each channel
    alignas(16) std::uint16_t down[4][4];
    bool any = false;
    for (int k = 0; k < 4; ++k, u += uStep, v += vStep) {
      if (u < 0 || u >= uLimit || v < 0 || v >= vLimit) {
        for (auto& corner : corners) corner[k] = 0;
        std::fill_n(across[k], 4, 0);
        std::fill_n(down[k], 4, 0);
        continue;
      }
      any = true;
      const int su = u - kFixedOne / 2;
      const int sv = v - kFixedOne / 2;
      const int x = su >> 16;
      const int y = sv >> 16;
      const int x0 = std::clamp(x, 0, lastX);
      const int x1 = std::clamp(x + 1, 0, lastX);
      const std::uint32_t* top =
          source.words + static_cast<std::ptrdiff_t>(std::clamp(y, 0, lastY)) * source.width;
      const std::uint32_t* bottom =
          source.words + static_cast<std::ptrdiff_t>(std::clamp(y + 1, 0, lastY)) * source.width;
      corners[0][k] = top[x0];
      corners[1][k] = top[x1];
      corners[2][k] = bottom[x0];
      corners[3][k] = bottom[x1];
      std::fill_n(across[k], 4, static_cast<std::uint16_t>((su >> 8) & 0xFF));
      std::fill_n(down[k], 4, static_cast<std::uint16_t>((sv >> 8) & 0xFF));
    }
    if (!any) {
      std::fill_n(out + i, 4, 0u);
      continue;
    }
    const auto load = [](const void* at) {
      return _mm_load_si128(static_cast<const __m128i*>(at));
    };
    const __m128i topLeft = load(corners[0]);
    const __m128i topRight = load(corners[1]);
    const __m128i bottomLeft = load(corners[2]);
    const __m128i bottomRight = load(corners[3]);
    __m128i halves[2];
    for (int half = 0; half < 2; ++half) {
      const auto widen = [&](__m128i words) {
        return half == 0 ? _mm_unpacklo_epi8(words, zero) : _mm_unpackhi_epi8(words, zero);
      };
      const __m128i wx = load(across[2 * half]);
      const __m128i wy = load(down[2 * half]);
      const __m128i upper = mix(widen(topLeft), widen(topRight), wx);
      const __m128i lower = mix(widen(bottomLeft), widen(bottomRight), wx);
      halves[half] = mix(upper, lower, wy);
    }
    // A pixel outside the picture mixes four nothings.
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(halves[0], halves[1]));
  }
#endif
  for (; i < count; ++i, u += uStep, v += vStep) {
    out[i] = u < 0 || u >= uLimit || v < 0 || v >= vLimit
                 ? 0
                 : Sample(source, u - kFixedOne / 2, v - kFixedOne / 2);
  }
}

struct Turn {
  float cosine;
  float sine;
  float halfW;
  float halfH;
  PixelBox bounds;
  // Where the picture has anything to show, about its centre before the turn (mirrored as it
  // is drawn): x from `left` to `right`, y from `top` to `bottom`.
  float left = 0;
  float right = 0;
  float top = 0;
  float bottom = 0;
};

/// The turn, and the whole pixels it may touch wherever the target ends: a pixel's sample
/// does not depend on how much of the picture the target shows.
Turn TurnOf(const Placement& placement) {
  const float radians = placement.angle * std::numbers::pi_v<float> / 180;
  Turn turn{
      std::cos(radians), std::sin(radians), placement.width * 0.5f, placement.height * 0.5f, {}};
  const float reachX = std::abs(turn.halfW * turn.cosine) + std::abs(turn.halfH * turn.sine);
  const float reachY = std::abs(turn.halfW * turn.sine) + std::abs(turn.halfH * turn.cosine);
  static constexpr float kFar = 1 << 30;
  const auto edge = [](float value) { return static_cast<int>(std::clamp(value, -kFar, kFar)); };
  turn.bounds = {
      edge(std::floor(placement.centreX - reachX)), edge(std::floor(placement.centreY - reachY)),
      edge(std::ceil(placement.centreX + reachX)), edge(std::ceil(placement.centreY + reachY))};
  turn.left = -turn.halfW;
  turn.right = turn.halfW;
  turn.top = -turn.halfH;
  turn.bottom = turn.halfH;
  return turn;
}

/// The same, narrowed to the part of `source` that is not transparent: a sample further than
/// half a picture pixel from it mixes nothing but transparent pixels.
Turn TurnOf(const Placement& placement, const Pixels& source) {
  Turn turn = TurnOf(placement);
  const PixelBox& content = source.content;
  if (content.empty() || placement.width <= 0 || placement.height <= 0) return turn;
  const float uScale = static_cast<float>(source.width) / placement.width;
  const float vScale = static_cast<float>(source.height) / placement.height;
  const auto range = [](int from, int to, float scale, float half, bool mirrored, float& low,
                        float& high) {
    low = std::max(-half, (static_cast<float>(from) - 0.5f) / scale - half);
    high = std::min(half, (static_cast<float>(to) + 0.5f) / scale - half);
    if (mirrored) {
      const float was = low;
      low = -high;
      high = -was;
    }
  };
  range(content.x0, content.x1, uScale, turn.halfW, placement.flipX, turn.left, turn.right);
  range(content.y0, content.y1, vScale, turn.halfH, placement.flipY, turn.top, turn.bottom);
  return turn;
}

/// Every stretch of a row of the target within `clip` that the placed picture covers, with
/// its samples: `putRow(row, x, samples, count)`, where a sample of nothing is transparent.
template <typename PutRow>
void Sweep(const Pixels& source, const Placement& placement, const PixelTarget& target,
           const PixelBox& clip, PutRow putRow) {
  // Scratch kept from call to call (a frame draws dozens of chips), so no row allocates.
  thread_local std::vector<std::uint32_t> samples;
  // Picture rows mixed along, by their index in the picture.
  struct MixedRow {
    int index = -1;
    std::vector<std::uint32_t> words;
  };
  thread_local MixedRow mixed[2];
  mixed[0].index = mixed[1].index = -1;
  // Where the samples along a row lie: the same for every row of an upright picture.
  thread_local pixel_rows::RowSamples along;
  bool alongSet = false;
  int alongStart = 0;
  if (placement.width <= 0 || placement.height <= 0) return;
  const Turn turn = TurnOf(placement, source);
  const PixelBox shown = clip.Meet(target.Whole());
  const PixelBox& bounds = turn.bounds;
  const float cosine = turn.cosine;
  const float sine = turn.sine;
  // Picture pixels per screen pixel; a mirror runs the picture backwards.
  const float uScale = static_cast<float>(source.width) / placement.width;
  const float vScale = static_cast<float>(source.height) / placement.height;
  const float uSign = placement.flipX ? -1.0f : 1.0f;
  const float vSign = placement.flipY ? -1.0f : 1.0f;
  const auto fixed = [](float value) {
    return static_cast<int>(std::clamp(value * kFixedOne, -2e9f, 2e9f));
  };
  const int uLimit = source.width * kFixedOne;
  const int vLimit = source.height * kFixedOne;
  const int uStep = fixed(cosine * uScale * uSign);
  const int vStep = fixed(-sine * vScale * vSign);
  // Along a row the picture's coordinates change linearly, so each row's pixels inside the
  // turned rectangle lie between two bounds worked out once per row.
  const auto narrow = [](float slope, float offset, float low, float high, float& from, float& to) {
    if (std::abs(slope) < 1e-6f) {
      if (offset < low || offset >= high) to = from;
      return;
    }
    const float a = (low - offset) / slope;
    const float b = (high - offset) / slope;
    from = std::max(from, std::min(a, b) - 1);
    to = std::min(to, std::max(a, b) + 1);
  };
  const float startX = static_cast<float>(bounds.x0) + 0.5f - placement.centreX;
  const int rowsFrom = std::max(bounds.y0, shown.y0);
  const int rowsTo = std::min(bounds.y1, shown.y1);
  for (int y = rowsFrom; y < rowsTo; ++y) {
    const float dy = static_cast<float>(y) + 0.5f - placement.centreY;
    float from = 0;
    float to = static_cast<float>(bounds.x1 - bounds.x0);
    narrow(cosine, startX * cosine + dy * sine, -turn.halfW, turn.halfW, from, to);
    narrow(-sine, -startX * sine + dy * cosine, -turn.halfH, turn.halfH, from, to);
    if (from >= to) continue;
    const int rowStart = bounds.x0 + static_cast<int>(std::max(std::floor(from), 0.0f));
    const int rowEnd = std::min(bounds.x1, bounds.x0 + static_cast<int>(std::ceil(to)));
    // Only where the picture shows anything is sampled, stepped to from the row's start, so
    // each pixel samples as it would otherwise.
    narrow(cosine, startX * cosine + dy * sine, turn.left, turn.right, from, to);
    narrow(-sine, -startX * sine + dy * cosine, turn.top, turn.bottom, from, to);
    if (from >= to) continue;
    const int showsFrom = bounds.x0 + static_cast<int>(std::max(std::floor(from), 0.0f));
    const int showsTo = std::min(bounds.x1, bounds.x0 + static_cast<int>(std::ceil(to)));
    // Back from the screen into the upright picture: the inverse turn.
    const float dx = static_cast<float>(rowStart) + 0.5f - placement.centreX;
    const float lx = (dx * cosine + dy * sine) * uSign;
    const float ly = (-dx * sine + dy * cosine) * vSign;
    int u = fixed((lx + turn.halfW) * uScale);
    int v = fixed((ly + turn.halfH) * vScale);
    // The clip starts the row later by whole steps, so every pixel samples where it would
    // without the clip.
    const int clippedStart = std::max({rowStart, showsFrom, shown.x0});
    const int clippedEnd = std::min({rowEnd, showsTo, shown.x1});
    if (clippedStart >= clippedEnd) continue;
    u += uStep * (clippedStart - rowStart);
    v += vStep * (clippedStart - rowStart);
    std::uint32_t* row = target.Row(y);
    if (vStep != 0) {
      // Turned: the row's samples at once, then laid down as a stretch.
      samples.resize(static_cast<std::size_t>(clippedEnd - clippedStart));
      SampleRow(source, u, v, uStep, vStep, clippedEnd - clippedStart, samples.data());
      putRow(row, clippedStart, samples.data(), clippedEnd - clippedStart);
      continue;
    }
    // Upright (a picture scaled as it grows): every row starts at the same column and samples
    // two picture rows, mixed along first, so each picture row is mixed along once and kept
    // while the rows below still sample it.
    if (v < 0 || v >= vLimit) continue;
    const int sampleV = v - kFixedOne / 2;
    const int topIndex = std::clamp(sampleV >> 16, 0, source.height - 1);
    const int bottomIndex = std::clamp((sampleV >> 16) + 1, 0, source.height - 1);
    const auto wy = static_cast<std::uint32_t>((sampleV >> 8) & 0xFF);
    samples.resize(static_cast<std::size_t>(clippedEnd - clippedStart));
    // Samples outside the picture are transparent.
    int x = clippedStart;
    while (x < clippedEnd && (u < 0 || u >= uLimit)) {
      samples[static_cast<std::size_t>(x - clippedStart)] = 0;
      ++x;
      u += uStep;
    }
    // The samples from here on that still lie inside the picture.
    long long inside = clippedEnd - x;
    if (uStep > 0)
      inside = std::min(inside, (static_cast<long long>(uLimit) - u + uStep - 1) / uStep);
    if (uStep < 0) inside = std::min(inside, static_cast<long long>(u) / -uStep + 1);
    const int count = static_cast<int>(std::max(inside, 0LL));
    const int start = u - kFixedOne / 2;
    if (!alongSet || start != alongStart || count != along.count()) {
      along.Set(source.width, start, uStep, count);
      alongSet = true;
      alongStart = start;
      mixed[0].index = mixed[1].index = -1;
    }
    const auto mixedRow = [&](int index, int kept) -> const std::uint32_t* {
      for (MixedRow& slot : mixed) {
        if (slot.index == index) return slot.words.data();
      }
      MixedRow& slot = mixed[0].index == kept ? mixed[1] : mixed[0];
      slot.words.resize(static_cast<std::size_t>(count));
      along.Mix(source.words + static_cast<std::ptrdiff_t>(index) * source.width,
                slot.words.data());
      slot.index = index;
      return slot.words.data();
    };
    const std::uint32_t* upper = mixedRow(topIndex, bottomIndex);
    const std::uint32_t* lower = mixedRow(bottomIndex, topIndex);
    pixel_rows::MixBetween(upper, lower, wy, &samples[static_cast<std::size_t>(x - clippedStart)],
                           count);
    for (x += count; x < clippedEnd; ++x) samples[static_cast<std::size_t>(x - clippedStart)] = 0;
    putRow(row, clippedStart, samples.data(), clippedEnd - clippedStart);
  }
}

}  // namespace

PixelBox Bounds(const Placement& placement, int width, int height) {
  if (placement.width <= 0 || placement.height <= 0) return {};
  return TurnOf(placement).bounds.Meet({0, 0, width, height});
}

PixelBox Bounds(const Placement& placement, const Pixels& source, int width, int height) {
  if (placement.width <= 0 || placement.height <= 0) return {};
  const Turn turn = TurnOf(placement, source);
  if (source.content.empty()) return turn.bounds.Meet({0, 0, width, height});
  // The corners of what shows, turned; a pixel more on every side for the rounding.
  float lowX = 0;
  float highX = 0;
  float lowY = 0;
  float highY = 0;
  bool first = true;
  for (const float x : {turn.left, turn.right}) {
    for (const float y : {turn.top, turn.bottom}) {
      const float dx = x * turn.cosine - y * turn.sine;
      const float dy = x * turn.sine + y * turn.cosine;
      lowX = first ? dx : std::min(lowX, dx);
      highX = first ? dx : std::max(highX, dx);
      lowY = first ? dy : std::min(lowY, dy);
      highY = first ? dy : std::max(highY, dy);
      first = false;
    }
  }
  static constexpr float kFar = 1 << 30;
  const auto edge = [](float value) { return static_cast<int>(std::clamp(value, -kFar, kFar)); };
  const PixelBox shows{edge(std::floor(placement.centreX + lowX)) - 1,
                       edge(std::floor(placement.centreY + lowY)) - 1,
                       edge(std::ceil(placement.centreX + highX)) + 1,
                       edge(std::ceil(placement.centreY + highY)) + 1};
  return shows.Meet(turn.bounds).Meet({0, 0, width, height});
}

void Draw(const Pixels& source, const Placement& placement, Color32 tint, const PixelTarget& target,
          const PixelBox& clip) {
  if (tint.a == 0) return;
  Sweep(source, placement, target, clip,
        // Laying a transparent sample over a pixel leaves it as it is, so a stretch is blended
        // whole, as a picture's row is.
        [tint](std::uint32_t* row, int x, const std::uint32_t* samples, int count) {
          pixel_rows::BlendRow(row + x, samples, count, tint);
        });
}

void Paint(const Pixels& source, const Placement& placement, const PixelTarget& target) {
  Sweep(source, placement, target, target.Whole(),
        [](std::uint32_t* row, int x, const std::uint32_t* samples, int count) {
          std::copy(samples, samples + count, row + x);
        });
}

}  // namespace nestfall::turned_picture
