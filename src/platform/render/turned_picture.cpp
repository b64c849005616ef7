#include "platform/render/turned_picture.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/render/pixel_rows.h"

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

struct Turn {
  float cosine;
  float sine;
  float halfW;
  float halfH;
  PixelBox bounds;
};

Turn TurnOf(const Placement& placement, int width, int height) {
  const float radians = placement.angle * std::numbers::pi_v<float> / 180;
  Turn turn{
      std::cos(radians), std::sin(radians), placement.width * 0.5f, placement.height * 0.5f, {}};
  const float reachX = std::abs(turn.halfW * turn.cosine) + std::abs(turn.halfH * turn.sine);
  const float reachY = std::abs(turn.halfW * turn.sine) + std::abs(turn.halfH * turn.cosine);
  turn.bounds.x0 = static_cast<int>(std::max(std::floor(placement.centreX - reachX), 0.0f));
  turn.bounds.y0 = static_cast<int>(std::max(std::floor(placement.centreY - reachY), 0.0f));
  turn.bounds.x1 =
      static_cast<int>(std::min(std::ceil(placement.centreX + reachX), static_cast<float>(width)));
  turn.bounds.y1 =
      static_cast<int>(std::min(std::ceil(placement.centreY + reachY), static_cast<float>(height)));
  return turn;
}

/// Every pixel of the target within `clip` that the placed picture covers, with its sample:
/// `put(row, x, sample)`, or for an upright picture a stretch of a row at once:
/// `putRow(row, x, samples, count)`, where a sample of nothing is transparent.
template <typename Put, typename PutRow>
void Sweep(const Pixels& source, const Placement& placement, const PixelTarget& target,
           const PixelBox& clip, Put put, PutRow putRow) {
  std::vector<std::uint32_t> samples;
  // Picture rows mixed along, by their index in the picture.
  struct MixedRow {
    int index = -1;
    int start = 0;
    int count = 0;
    std::vector<std::uint32_t> words;
  };
  MixedRow mixed[2];
  if (placement.width <= 0 || placement.height <= 0) return;
  const Turn turn = TurnOf(placement, target.width, target.height);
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
  const int rowsFrom = std::max(bounds.y0, clip.y0);
  const int rowsTo = std::min(bounds.y1, clip.y1);
  for (int y = rowsFrom; y < rowsTo; ++y) {
    const float dy = static_cast<float>(y) + 0.5f - placement.centreY;
    float from = 0;
    float to = static_cast<float>(bounds.x1 - bounds.x0);
    narrow(cosine, startX * cosine + dy * sine, -turn.halfW, turn.halfW, from, to);
    narrow(-sine, -startX * sine + dy * cosine, -turn.halfH, turn.halfH, from, to);
    if (from >= to) continue;
    const int rowStart = bounds.x0 + static_cast<int>(std::max(std::floor(from), 0.0f));
    const int rowEnd = std::min(bounds.x1, bounds.x0 + static_cast<int>(std::ceil(to)));
    // Back from the screen into the upright picture: the inverse turn.
    const float dx = static_cast<float>(rowStart) + 0.5f - placement.centreX;
    const float lx = (dx * cosine + dy * sine) * uSign;
    const float ly = (-dx * sine + dy * cosine) * vSign;
    int u = fixed((lx + turn.halfW) * uScale);
    int v = fixed((ly + turn.halfH) * vScale);
    // The clip starts the row later by whole steps, so every pixel samples where it would
    // without the clip.
    const int clippedStart = std::max(rowStart, clip.x0);
    const int clippedEnd = std::min(rowEnd, clip.x1);
    if (clippedStart >= clippedEnd) continue;
    u += uStep * (clippedStart - rowStart);
    v += vStep * (clippedStart - rowStart);
    std::uint32_t* row = target.Row(y);
    if (vStep != 0) {
      for (int x = clippedStart; x < clippedEnd; ++x, u += uStep, v += vStep) {
        if (u < 0 || u >= uLimit || v < 0 || v >= vLimit) continue;
        put(row, x, Sample(source, u - kFixedOne / 2, v - kFixedOne / 2));
      }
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
    int inside = 0;
    for (long last = u; x + inside < clippedEnd && last >= 0 && last < uLimit; last += uStep) {
      ++inside;
    }
    const int start = u - kFixedOne / 2;
    const auto mixedRow = [&](int index, int kept) -> const std::uint32_t* {
      for (MixedRow& slot : mixed) {
        if (slot.index == index && slot.start == start && slot.count == inside) {
          return slot.words.data();
        }
      }
      MixedRow& slot = mixed[0].index == kept ? mixed[1] : mixed[0];
      slot.words.resize(static_cast<std::size_t>(inside));
      pixel_rows::MixAlong(source.words + static_cast<std::ptrdiff_t>(index) * source.width,
                           source.width, start, uStep, slot.words.data(), inside);
      slot.index = index;
      slot.start = start;
      slot.count = inside;
      return slot.words.data();
    };
    const std::uint32_t* upper = mixedRow(topIndex, bottomIndex);
    const std::uint32_t* lower = mixedRow(bottomIndex, topIndex);
    pixel_rows::MixBetween(upper, lower, wy, &samples[static_cast<std::size_t>(x - clippedStart)],
                           inside);
    for (x += inside; x < clippedEnd; ++x) samples[static_cast<std::size_t>(x - clippedStart)] = 0;
    putRow(row, clippedStart, samples.data(), clippedEnd - clippedStart);
  }
}

}  // namespace

PixelBox Bounds(const Placement& placement, int width, int height) {
  if (placement.width <= 0 || placement.height <= 0) return {};
  return TurnOf(placement, width, height).bounds;
}

void Draw(const Pixels& source, const Placement& placement, Color32 tint, const PixelTarget& target,
          const PixelBox& clip) {
  if (tint.a == 0) return;
  Sweep(
      source, placement, target, clip,
      [tint](std::uint32_t* row, int x, std::uint32_t sample) {
        if (sample >> 24 == 0) return;
        row[x] = pixel_rows::Over(row[x], pixel_rows::Tinted(sample, tint));
      },
      // Laying a transparent sample over a pixel leaves it as it is, so a stretch is blended
      // whole, as a picture's row is.
      [tint](std::uint32_t* row, int x, const std::uint32_t* samples, int count) {
        pixel_rows::BlendRow(row + x, samples, count, tint);
      });
}

void Paint(const Pixels& source, const Placement& placement, const PixelTarget& target) {
  Sweep(
      source, placement, target, target.Whole(),
      [](std::uint32_t* row, int x, std::uint32_t sample) { row[x] = sample; },
      [](std::uint32_t* row, int x, const std::uint32_t* samples, int count) {
        std::copy(samples, samples + count, row + x);
      });
}

}  // namespace nestfall::turned_picture
