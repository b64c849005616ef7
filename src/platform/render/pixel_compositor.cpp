#include "platform/render/pixel_compositor.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "platform/core/log.h"
#include "platform/render/pixel_rows.h"
#include "platform/render/sdl_handle.h"
#include "platform/render/text_setting.h"

namespace nestfall {
namespace {

using pixel_rows::Pack;

// Copies not drawn this many frames go (the frames of a burst long over, say); texts change
// often (a score), so theirs go sooner.
constexpr long kCopyKeepFrames = 120;
// Copies of a quarter screen or more (the backdrop while it pulses, the alarm rims, the
// explosion's frames) are each a megabyte or more and are seldom drawn for long, so they go
// soon after their last use: of an explosion's six frames no more than two stand at once. A
// few frames unseen (a warning pulsing through nothing) do not lose the copy.
constexpr long kLargeCopyKeepFrames = 8;
constexpr int kLargeCopyScreenParts = 4;
// The copies may take this many screens of the target: an alarm frame needs about four.
constexpr std::size_t kCopyBudgetScreens = 5;
constexpr long kTextKeepFrames = 2;
// Copies of one picture at this many sizes at most.
constexpr int kMostSizesPerPicture = 4;
// A picture drawn larger than this many screens is drawn from its own pixels, not copied.
constexpr int kLargestCopyScreens = 4;
// Fewer leading items than this that stay the same are not worth a layer.
constexpr std::size_t kLeastLayerItems = 2;
// Transparent gaps in a row shorter than this are blended through rather than skipped.
constexpr int kShortestSkippedGap = 8;

bool Finite(const DrawItem& item) {
  return std::isfinite(item.centreX) && std::isfinite(item.centreY) && std::isfinite(item.width) &&
         std::isfinite(item.height) && std::isfinite(item.angle) && std::isfinite(item.fontPixels);
}

bool WellFormed(const Image& image) {
  return image.width > 0 && image.height > 0 &&
         image.pixels().size() >= static_cast<std::size_t>(image.width) * image.height * 4;
}

bool SameColour(Color32 a, Color32 b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

bool SameDrawing(const DrawItem& a, const DrawItem& b) {
  return a.kind == b.kind && a.image == b.image && a.centreX == b.centreX &&
         a.centreY == b.centreY && a.width == b.width && a.height == b.height &&
         a.angle == b.angle && a.flipX == b.flipX && a.flipY == b.flipY &&
         SameColour(a.color, b.color) && a.text == b.text && a.fontPixels == b.fontPixels &&
         a.alignment == b.alignment && a.bold == b.bold;
}

/// How many leading items the two frames share, when they are the same size.
std::size_t SharedItems(const DrawList& a, const DrawList& b) {
  if (a.width != b.width || a.height != b.height || !SameColour(a.clearColor, b.clearColor)) {
    return 0;
  }
  const std::size_t count = std::min(a.items.size(), b.items.size());
  std::size_t shared = 0;
  while (shared < count && SameDrawing(a.items[shared], b.items[shared])) ++shared;
  return shared;
}

/// Whole pixels covered by an upright item, rounded as every upright picture is.
SDL_Rect PixelRect(const DrawItem& item) {
  const float left = item.centreX - item.width * 0.5f;
  const float top = item.centreY - item.height * 0.5f;
  const long x0 = std::lround(left);
  const long y0 = std::lround(top);
  const long x1 = std::lround(left + item.width);
  const long y1 = std::lround(top + item.height);
  const auto clampInt = [](long value) {
    return static_cast<int>(std::clamp<long>(value, -(1L << 30), 1L << 30));
  };
  return {clampInt(x0), clampInt(y0), clampInt(x1) - clampInt(x0), clampInt(y1) - clampInt(y0)};
}

std::uint32_t* Row(const PixelCompositor::Target& target, int y) {
  return target.pixels + static_cast<std::ptrdiff_t>(y) * target.pitch;
}

void Clear(const PixelCompositor::Target& target, Color32 color) {
  for (int y = 0; y < target.height; ++y)
    pixel_rows::Fill(Row(target, y), target.width, Pack(color));
}

/// A plain rectangle of `color`, blended; SDL's fill rounds its corners toward zero.
void FillRect(const DrawItem& item, const PixelCompositor::Target& target) {
  if (item.color.a == 0) return;
  const float left = item.centreX - item.width * 0.5f;
  const float top = item.centreY - item.height * 0.5f;
  const float right = std::min(left + std::max(item.width, 1.0f), static_cast<float>(target.width));
  const float bottom =
      std::min(top + std::max(item.height, 1.0f), static_cast<float>(target.height));
  const int x0 = static_cast<int>(std::max(left, 0.0f));
  const int y0 = static_cast<int>(std::max(top, 0.0f));
  const int x1 = static_cast<int>(right);
  const int y1 = static_cast<int>(bottom);
  const std::uint32_t word = Pack(item.color);
  for (int y = y0; y < y1; ++y) {
    std::uint32_t* row = Row(target, y);
    if (item.color.a == 255) {
      pixel_rows::Fill(row + x0, x1 - x0, word);
    } else {
      for (int x = x0; x < x1; ++x) row[x] = pixel_rows::Over(row[x], word);
    }
  }
}

/// Pixels of a picture in words, at its own size.
struct Pixels {
  const std::uint32_t* words;
  int width;
  int height;
};

std::vector<std::uint32_t> WordsOf(const Image& image) {
  std::vector<std::uint32_t> words(static_cast<std::size_t>(image.width) * image.height);
  const std::uint8_t* rgba = image.pixels().data();
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::uint8_t* pixel = rgba + i * 4;
    words[i] = Pack({pixel[0], pixel[1], pixel[2], pixel[3]});
  }
  return words;
}

/// Two words mixed by `weight` out of 256, two channels at a time in 16-bit lanes.
std::uint32_t Mix(std::uint32_t a, std::uint32_t b, std::uint32_t weight) {
  const std::uint32_t keep = 256 - weight;
  const std::uint32_t redBlue =
      (((a & 0x00FF00FF) * keep + (b & 0x00FF00FF) * weight + 0x00800080) >> 8) & 0x00FF00FF;
  const std::uint32_t alphaGreen =
      (((a >> 8) & 0x00FF00FF) * keep + ((b >> 8) & 0x00FF00FF) * weight + 0x00800080) & 0xFF00FF00;
  return redBlue | alphaGreen;
}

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
  return Mix(Mix(top[x0], top[x1], wx), Mix(bottom[x0], bottom[x1], wx), wy);
}

/// `source` drawn over the item's rectangle, turned by its angle and mirrored by its flips,
/// sampled only where the turned rectangle meets the target.
void DrawSampled(const Pixels& source, const DrawItem& item,
                 const PixelCompositor::Target& target) {
  if (item.color.a == 0 || item.width <= 0 || item.height <= 0) return;
  const float radians = item.angle * std::numbers::pi_v<float> / 180;
  const float cosine = std::cos(radians);
  const float sine = std::sin(radians);
  const float halfW = item.width * 0.5f;
  const float halfH = item.height * 0.5f;
  const float reachX = std::abs(halfW * cosine) + std::abs(halfH * sine);
  const float reachY = std::abs(halfW * sine) + std::abs(halfH * cosine);
  const int x0 = static_cast<int>(std::max(std::floor(item.centreX - reachX), 0.0f));
  const int y0 = static_cast<int>(std::max(std::floor(item.centreY - reachY), 0.0f));
  const int x1 = static_cast<int>(
      std::min(std::ceil(item.centreX + reachX), static_cast<float>(target.width)));
  const int y1 = static_cast<int>(
      std::min(std::ceil(item.centreY + reachY), static_cast<float>(target.height)));
  // Picture pixels per screen pixel; a mirror runs the picture backwards.
  const float uScale = static_cast<float>(source.width) / item.width;
  const float vScale = static_cast<float>(source.height) / item.height;
  const float uSign = item.flipX ? -1.0f : 1.0f;
  const float vSign = item.flipY ? -1.0f : 1.0f;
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
  const float startX = static_cast<float>(x0) + 0.5f - item.centreX;
  for (int y = y0; y < y1; ++y) {
    const float dy = static_cast<float>(y) + 0.5f - item.centreY;
    float from = 0;
    float to = static_cast<float>(x1 - x0);
    narrow(cosine, startX * cosine + dy * sine, -halfW, halfW, from, to);
    narrow(-sine, -startX * sine + dy * cosine, -halfH, halfH, from, to);
    if (from >= to) continue;
    const int rowStart = x0 + static_cast<int>(std::max(std::floor(from), 0.0f));
    const int rowEnd = std::min(x1, x0 + static_cast<int>(std::ceil(to)));
    // Back from the screen into the upright picture: the inverse turn.
    const float dx = static_cast<float>(rowStart) + 0.5f - item.centreX;
    const float lx = (dx * cosine + dy * sine) * uSign;
    const float ly = (-dx * sine + dy * cosine) * vSign;
    int u = fixed((lx + halfW) * uScale);
    int v = fixed((ly + halfH) * vScale);
    std::uint32_t* row = Row(target, y);
    for (int x = rowStart; x < rowEnd; ++x, u += uStep, v += vStep) {
      if (u < 0 || u >= uLimit || v < 0 || v >= vLimit) continue;
      const std::uint32_t sample = Sample(source, u - kFixedOne / 2, v - kFixedOne / 2);
      if (sample >> 24 == 0) continue;
      row[x] = pixel_rows::Over(row[x], pixel_rows::Tinted(sample, item.color));
    }
  }
}

}  // namespace

std::size_t PixelCompositor::CopyKeyHash::operator()(const CopyKey& key) const {
  std::size_t hash = std::hash<const void*>()(key.image);
  hash = hash * 1000003u ^ static_cast<std::size_t>(key.width);
  hash = hash * 1000003u ^ static_cast<std::size_t>(key.height);
  return hash * 4 + (key.flipX ? 2 : 0) + (key.flipY ? 1 : 0);
}

void PixelCompositor::FindRuns(Copy& copy) {
  copy.opaque = true;
  copy.runs.clear();
  copy.rowStarts.assign(static_cast<std::size_t>(copy.height) + 1, 0);
  for (int y = 0; y < copy.height; ++y) {
    const auto first = static_cast<int>(copy.runs.size());
    copy.rowStarts[y] = first;
    const std::uint32_t* row = &copy.words[static_cast<std::size_t>(y) * copy.width];
    int x = 0;
    while (x < copy.width) {
      while (x < copy.width && (row[x] >> 24) == 0) ++x;
      if (x == copy.width) break;
      Run run{x, x, true};
      // A run goes on through transparent gaps too short to be worth skipping.
      for (int gap = 0; x < copy.width; ++x) {
        const std::uint32_t alpha = row[x] >> 24;
        if (alpha == 0) {
          if (++gap >= kShortestSkippedGap) break;
          continue;
        }
        run.opaque = run.opaque && alpha == 255 && gap == 0;
        gap = 0;
        run.end = x + 1;
      }
      copy.runs.push_back(run);
    }
    const bool whole = static_cast<int>(copy.runs.size()) == first + 1 &&
                       copy.runs[first].start == 0 && copy.runs[first].end == copy.width &&
                       copy.runs[first].opaque;
    copy.opaque = copy.opaque && whole;
  }
  copy.rowStarts[copy.height] = static_cast<int>(copy.runs.size());
}

PixelCompositor::PixelCompositor(std::filesystem::path fontFile, Log& log)
    : log_(log), fonts_(std::move(fontFile), log) {}

PixelCompositor::~PixelCompositor() = default;

void PixelCompositor::ForgetTarget() {
  previous_ = {};
  previousPixels_ = nullptr;
}

bool PixelCompositor::Draw(const DrawList& frame, const Target& target) {
  if (!target.pixels || target.width != frame.width || target.height != frame.height) {
    return false;
  }
  screenWords_ = static_cast<std::size_t>(target.width) * target.height;
  copyBudget_ =
      std::max(kLeastCopyBudgetBytes, kCopyBudgetScreens * screenWords_ * sizeof(std::uint32_t));
  const bool targetKept = previousPixels_ == target.pixels;
  if (targetKept && SharedItems(frame, previous_) == frame.items.size() &&
      previous_.items.size() == frame.items.size() && frame.width == previous_.width &&
      frame.height == previous_.height) {
    return false;
  }
  // Only frames that are drawn age the copies, so a screen left as it is keeps them.
  ++frame_;
  DropUnused();

  std::size_t fromLayer = 0;
  const std::size_t layerItems = layerFrame_.items.size();
  if (layerItems > 0 && SharedItems(frame, layerFrame_) == layerItems) {
    fromLayer = layerItems;
  } else {
    layerFrame_ = {};
    const std::size_t steady = SharedItems(frame, previous_);
    if (steady >= kLeastLayerItems) {
      layer_.resize(static_cast<std::size_t>(frame.width) * frame.height);
      const Target layer{layer_.data(), frame.width, frame.height, frame.width};
      DrawItems(frame.items, 0, steady, layer, frame.clearColor);
      layerFrame_.width = frame.width;
      layerFrame_.height = frame.height;
      layerFrame_.clearColor = frame.clearColor;
      layerFrame_.items.assign(frame.items.begin(), frame.items.begin() + steady);
      fromLayer = steady;
    } else {
      layer_ = {};
    }
  }
  if (fromLayer > 0) {
    for (int y = 0; y < target.height; ++y) {
      std::memcpy(Row(target, y), &layer_[static_cast<std::size_t>(y) * target.width],
                  static_cast<std::size_t>(target.width) * sizeof(std::uint32_t));
    }
    DrawItems(frame.items, fromLayer, frame.items.size(), target, frame.clearColor);
  } else {
    DrawItems(frame.items, 0, frame.items.size(), target, frame.clearColor);
  }
  previous_ = frame;
  previousPixels_ = target.pixels;
  return true;
}

void PixelCompositor::DrawItems(const std::vector<DrawItem>& items, std::size_t from,
                                std::size_t to, const Target& target, Color32 clearColor) {
  if (from == 0 && (items.empty() || !CoversTarget(items.front(), target))) {
    Clear(target, clearColor);
  }
  for (std::size_t i = from; i < to; ++i) {
    const DrawItem& item = items[i];
    if (!Finite(item)) continue;
    if (item.kind == DrawItem::Kind::kText) {
      DrawText(item, target);
    } else {
      DrawQuad(item, target);
    }
  }
}

bool PixelCompositor::CoversTarget(const DrawItem& item, const Target& target) {
  if (item.kind != DrawItem::Kind::kQuad || !item.image || item.color.a != 255 || item.angle != 0 ||
      !Finite(item) || !WellFormed(*item.image)) {
    return false;
  }
  const SDL_Rect pixels = PixelRect(item);
  if (pixels.x > 0 || pixels.y > 0 || pixels.x + pixels.w < target.width ||
      pixels.y + pixels.h < target.height) {
    return false;
  }
  if (static_cast<long long>(pixels.w) * pixels.h >
      static_cast<long long>(kLargestCopyScreens) * target.width * target.height) {
    return false;
  }
  const Copy* copy = CopyFor(item.image, pixels.w, pixels.h);
  return copy && copy->opaque;
}

void PixelCompositor::DrawQuad(const DrawItem& item, const Target& target) {
  if (!item.image) {
    if (item.angle == 0) {
      FillRect(item, target);
    } else {
      static const std::uint32_t kWhite = 0xFFFFFFFF;
      DrawSampled({&kWhite, 1, 1}, item, target);
    }
    return;
  }
  if (!WellFormed(*item.image) || item.color.a == 0) return;
  const SDL_Rect pixels = PixelRect(item);
  if (pixels.w <= 0 || pixels.h <= 0) return;
  // Clipped before anything is copied: only what the target shows is ever touched.
  if (pixels.x >= target.width || pixels.y >= target.height || pixels.x + pixels.w <= 0 ||
      pixels.y + pixels.h <= 0) {
    if (item.angle == 0) return;
  }
  const bool fits = static_cast<long long>(pixels.w) * pixels.h <=
                    static_cast<long long>(kLargestCopyScreens) * target.width * target.height;
  const bool upright = item.angle == 0;
  const Copy* copy = !fits     ? nullptr
                     : upright ? CopyFor(item.image, pixels.w, pixels.h, item.flipX, item.flipY)
                               : CopyFor(item.image, pixels.w, pixels.h);
  if (!copy || !upright) {
    if (copy) {
      DrawSampled({copy->words.data(), copy->width, copy->height}, item, target);
      return;
    }
    const Copy* own = CopyFor(item.image, item.image->width, item.image->height);
    if (own) {
      DrawSampled({own->words.data(), own->width, own->height}, item, target);
    } else {
      const std::vector<std::uint32_t> words = WordsOf(*item.image);
      DrawSampled({words.data(), item.image->width, item.image->height}, item, target);
    }
    return;
  }

  const int left = std::max(pixels.x, 0);
  const int right = std::min(pixels.x + pixels.w, target.width);
  const int top = std::max(pixels.y, 0);
  const int bottom = std::min(pixels.y + pixels.h, target.height);
  const bool copyOpaque = item.color.a == 255;
  for (int y = top; y < bottom; ++y) {
    const int sourceY = y - pixels.y;
    std::uint32_t* row = Row(target, y);
    const std::uint32_t* sourceRow = &copy->words[static_cast<std::size_t>(sourceY) * copy->width];
    for (int r = copy->rowStarts[sourceY]; r < copy->rowStarts[sourceY + 1]; ++r) {
      const Run& run = copy->runs[r];
      const int from = std::max(run.start + pixels.x, left);
      const int to = std::min(run.end + pixels.x, right);
      if (from >= to) continue;
      const std::uint32_t* source = sourceRow + (from - pixels.x);
      if (run.opaque && copyOpaque) {
        pixel_rows::CopyRow(row + from, source, to - from, item.color);
      } else {
        pixel_rows::BlendRow(row + from, source, to - from, item.color);
      }
    }
  }
}

const PixelCompositor::Copy* PixelCompositor::CopyFor(const std::shared_ptr<const Image>& image,
                                                      int width, int height, bool flipX,
                                                      bool flipY) {
  const CopyKey key{image.get(), width, height, flipX, flipY};
  auto found = copies_.find(key);
  // An expired entry at this address belonged to a picture that is gone; this one is new.
  if (found != copies_.end() && found->second.source.expired()) {
    Forget(found->first, found->second);
    copies_.erase(found);
    found = copies_.end();
  }
  if (found == copies_.end()) {
    // A picture drawn at ever new sizes (one that grows or shrinks) is drawn from its own
    // pixels beyond a few sizes, rather than copied anew every frame; once it keeps a size
    // (a banner that has popped up), that size is copied.
    const bool ownSize = width == image->width && height == image->height;
    if (!ownSize && sizesHeld_[image.get()] >= kMostSizesPerPicture &&
        !MakeRoomForSize(*image, width, height)) {
      return nullptr;
    }
    const std::size_t bytes = static_cast<std::size_t>(width) * height * sizeof(std::uint32_t);
    if (!MakeRoom(bytes)) return nullptr;
    Copy copy;
    copy.source = image;
    copy.width = width;
    copy.height = height;
    std::vector<std::uint32_t> own = WordsOf(*image);
    if (width == image->width && height == image->height) {
      copy.words = std::move(own);
    } else {
      copy.words.resize(static_cast<std::size_t>(width) * height);
      SdlHandle<SDL_Surface> from(SDL_CreateRGBSurfaceWithFormatFrom(
          own.data(), image->width, image->height, 32, image->width * 4, SDL_PIXELFORMAT_ARGB8888));
      SdlHandle<SDL_Surface> to(SDL_CreateRGBSurfaceWithFormatFrom(
          copy.words.data(), width, height, 32, width * 4, SDL_PIXELFORMAT_ARGB8888));
      if (!from || !to ||
          (SDL_SoftStretchLinear(from.get(), nullptr, to.get(), nullptr) != 0 &&
           SDL_SoftStretch(from.get(), nullptr, to.get(), nullptr) != 0)) {
        return nullptr;
      }
    }
    if (flipX) {
      for (int y = 0; y < height; ++y) {
        auto row = copy.words.begin() + static_cast<std::ptrdiff_t>(y) * width;
        std::reverse(row, row + width);
      }
    }
    if (flipY) {
      for (int y = 0; y < height / 2; ++y) {
        std::swap_ranges(copy.words.begin() + static_cast<std::ptrdiff_t>(y) * width,
                         copy.words.begin() + static_cast<std::ptrdiff_t>(y + 1) * width,
                         copy.words.begin() + static_cast<std::ptrdiff_t>(height - 1 - y) * width);
      }
    }
    FindRuns(copy);
    copyBytes_ += copy.bytes();
    ++sizesHeld_[image.get()];
    found = copies_.emplace(key, std::move(copy)).first;
  }
  found->second.lastUsed = frame_;
  return &found->second;
}

void PixelCompositor::Forget(const CopyKey& key, const Copy& copy) {
  copyBytes_ -= copy.bytes();
  const auto held = sizesHeld_.find(key.image);
  if (held != sizesHeld_.end() && --held->second <= 0) sizesHeld_.erase(held);
}

bool PixelCompositor::MakeRoomForSize(const Image& image, int width, int height) {
  RefusedSize& refused = refusedSizes_[&image];
  const bool sameSize = refused.width == width && refused.height == height;
  if (!sameSize || refused.frame != frame_ - 1) {
    // Asked for again in the same frame (eggs of one kind), it counts from its first ask.
    if (!sameSize || refused.frame != frame_) refused = {width, height, frame_};
    return false;
  }
  auto oldest = copies_.end();
  for (auto it = copies_.begin(); it != copies_.end(); ++it) {
    if (it->first.image != &image || it->second.lastUsed == frame_) continue;
    if (oldest == copies_.end() || it->second.lastUsed < oldest->second.lastUsed) oldest = it;
  }
  if (oldest == copies_.end()) return false;
  Forget(oldest->first, oldest->second);
  copies_.erase(oldest);
  refusedSizes_.erase(&image);
  return true;
}

bool PixelCompositor::MakeRoom(std::size_t bytes) {
  if (bytes > copyBudget_) return false;
  while (copyBytes_ + bytes > copyBudget_) {
    auto oldest = copies_.end();
    for (auto it = copies_.begin(); it != copies_.end(); ++it) {
      if (it->second.lastUsed >= frame_) continue;  // drawn in this frame: still wanted
      if (oldest == copies_.end() || it->second.lastUsed < oldest->second.lastUsed) oldest = it;
    }
    if (oldest == copies_.end()) return false;
    Forget(oldest->first, oldest->second);
    copies_.erase(oldest);
  }
  return true;
}

const PixelCompositor::Copy* PixelCompositor::TextFor(const DrawItem& item) {
  const TextSetting setting(item);
  auto found = texts_.find(setting.key);
  if (found == texts_.end()) {
    if (!fonts_.Get(setting.pixelSize, item.bold)) return nullptr;
    CachedText entry;
    SdlHandle<SDL_Surface> surface = setting.Set(fonts_, item);
    SdlHandle<SDL_Surface> words(
        surface ? SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0) : nullptr);
    if (!words) {
      // Said once: the failure is remembered, not retried every frame.
      log_.Line("text: cannot set \"" + item.text + "\": " + TTF_GetError());
    } else {
      auto picture = std::make_unique<Copy>();
      picture->width = words->w;
      picture->height = words->h;
      picture->words.resize(static_cast<std::size_t>(words->w) * words->h);
      for (int y = 0; y < words->h; ++y) {
        std::memcpy(&picture->words[static_cast<std::size_t>(y) * words->w],
                    static_cast<const std::uint8_t*>(words->pixels) + y * words->pitch,
                    static_cast<std::size_t>(words->w) * 4);
      }
      FindRuns(*picture);
      entry.picture = std::move(picture);
    }
    found = texts_.emplace(setting.key, std::move(entry)).first;
  }
  found->second.lastUsed = frame_;
  return found->second.picture.get();
}

void PixelCompositor::DrawText(const DrawItem& item, const Target& target) {
  const Copy* text = TextFor(item);
  if (!text || item.color.a == 0) return;
  const float left = item.centreX - item.width * 0.5f;
  float x = item.centreX - text->width * 0.5f;
  if (item.alignment == TextAlignment::kLeft) x = left;
  if (item.alignment == TextAlignment::kRight) x = left + item.width - text->width;
  const float y = item.centreY - text->height * 0.5f;
  if (!std::isfinite(x) || std::abs(x) > 1e9f || std::abs(y) > 1e9f) return;
  const int originX = static_cast<int>(std::round(x));
  const int originY = static_cast<int>(std::round(y));
  const int top = std::max(originY, 0);
  const int bottom = std::min(originY + text->height, target.height);
  for (int row = top; row < bottom; ++row) {
    const int sourceY = row - originY;
    const std::uint32_t* sourceRow = &text->words[static_cast<std::size_t>(sourceY) * text->width];
    for (int r = text->rowStarts[sourceY]; r < text->rowStarts[sourceY + 1]; ++r) {
      const Run& run = text->runs[r];
      const int from = std::max(run.start + originX, 0);
      const int to = std::min(run.end + originX, target.width);
      if (from >= to) continue;
      pixel_rows::BlendRow(Row(target, row) + from, sourceRow + (from - originX), to - from,
                           item.color);
    }
  }
}

void PixelCompositor::DropUnused() {
  std::erase_if(copies_, [this](const auto& entry) {
    const Copy& copy = entry.second;
    const bool large = copy.words.size() * kLargeCopyScreenParts >= screenWords_;
    const long keep = large ? kLargeCopyKeepFrames : kCopyKeepFrames;
    if (!copy.source.expired() && frame_ - copy.lastUsed <= keep) return false;
    Forget(entry.first, copy);
    return true;
  });
  std::erase_if(texts_, [this](const auto& entry) {
    return frame_ - entry.second.lastUsed > kTextKeepFrames;
  });
  std::erase_if(refusedSizes_,
                [this](const auto& entry) { return entry.second.frame < frame_ - 1; });
}

}  // namespace nestfall
