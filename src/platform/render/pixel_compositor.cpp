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
#include "platform/render/smooth_stretch.h"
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
// Turned copies (the cannon, the eggs it holds, a wobbling bomb) are small; a screen of them
// holds hundreds of turns.
constexpr std::size_t kTurnedBudgetScreens = 1;
constexpr long kTextKeepFrames = 2;
// Without a large copy to let go soon, the cache is looked over every this many frames.
constexpr long kSweepEveryFrames = 16;
// Copies of one picture at this many sizes at most.
constexpr int kMostSizesPerPicture = 4;
// A picture drawn larger than this many screens is drawn from its own pixels, not copied.
constexpr int kLargestCopyScreens = 4;
// Fewer leading items than this that stay the same are not worth a layer.
constexpr std::size_t kLeastLayerItems = 2;
// Transparent gaps in a row shorter than this are blended through rather than skipped.
constexpr int kShortestSkippedGap = 8;
// Opaque stretches inside a blended run shorter than this are blended with it.
constexpr int kShortestCopiedRun = 8;
// Opaque stretches shorter than this are drawn over what the frame starts from rather than
// spared it: the bookkeeping would cost more than the pixels.
constexpr int kShortestCover = 16;
// Rows spared together under the opaque middles of items.
constexpr int kCoverBandRows = 8;
// Turns are rounded to this many steps a degree: half a degree moves no pixel that shows.
constexpr int kTurnsPerDegree = 2;
constexpr int kTurnsPerCircle = 360 * kTurnsPerDegree;

// DrawItems skips an item that fails this, because the rounding and the casts to int further on
// have no defined result for NaN or infinity.
bool Finite(const DrawItem& item) {
  return std::isfinite(item.centreX) && std::isfinite(item.centreY) && std::isfinite(item.width) &&
         std::isfinite(item.height) && std::isfinite(item.angle) && std::isfinite(item.fontPixels);
}

// WordsOf reads four bytes for each pixel of width x height, so a shorter buffer would be read
// past its end. The cast comes before the multiplication to keep the product out of int.
bool WellFormed(const Image& image) {
  return image.width > 0 && image.height > 0 &&
         image.pixels().size() >= static_cast<std::size_t>(image.width) * image.height * 4;
}

/// How many leading items the two frames share, when they are the same size.
std::size_t SharedItems(const DrawList& a, const DrawList& b) {
  if (a.width != b.width || a.height != b.height || a.clearColor != b.clearColor) return 0;
  const std::size_t count = std::min(a.items.size(), b.items.size());
  std::size_t shared = 0;
  while (shared < count && SameDrawing(a.items[shared], b.items[shared])) ++shared;
  return shared;
}

/// Whole pixels covered by an upright item, rounded as every upright picture is.
PixelBox PixelRect(const DrawItem& item) {
  const float left = item.centreX - item.width * 0.5f;
  const float top = item.centreY - item.height * 0.5f;
  const auto clampInt = [](float value) {
    return static_cast<int>(std::clamp<long>(std::lround(value), -(1L << 30), 1L << 30));
  };
  return {clampInt(left), clampInt(top), clampInt(left + item.width), clampInt(top + item.height)};
}

/// The half-degree steps of a turn, 0 to one short of a circle.
int TurnOf(float angle) {
  if (std::abs(angle) > 1e6f) return 0;
  const long steps = std::lround(angle * kTurnsPerDegree) % kTurnsPerCircle;
  return static_cast<int>(steps < 0 ? steps + kTurnsPerCircle : steps);
}

// Repacks the picture's bytes into words with alpha in the top byte, where the run search and the
// sampler look for it.
std::vector<std::uint32_t> WordsOf(const Image& image) {
  std::vector<std::uint32_t> words(static_cast<std::size_t>(image.width) * image.height);
  const std::uint8_t* rgba = image.pixels().data();
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::uint8_t* pixel = rgba + i * 4;
    words[i] = Pack({pixel[0], pixel[1], pixel[2], pixel[3]});
  }
  return words;
}

}  // namespace

turned_picture::Pixels PixelCompositor::PixelsOf(const Copy& copy) {
  return {copy.words.data(), copy.width, copy.height, copy.content};
}

PixelBox PixelCompositor::ShownBox(const Copy& copy, int x, int y) {
  x += copy.left;
  y += copy.top;
  return {x + copy.content.x0, y + copy.content.y0, x + copy.content.x1, y + copy.content.y1};
}

std::size_t PixelCompositor::HashOf(const Placed::Key& key) {
  std::size_t hash = std::hash<const void*>()(key.picture);
  const auto mix = [&hash](std::uint32_t value) { hash = (hash ^ value) * 1099511628211u; };
  mix(static_cast<std::uint32_t>(key.how));
  mix(static_cast<std::uint32_t>(key.x));
  mix(static_cast<std::uint32_t>(key.y));
  mix(static_cast<std::uint32_t>(key.width));
  mix(static_cast<std::uint32_t>(key.height));
  mix(static_cast<std::uint32_t>(key.turn) << 3 | (key.ownSize ? 4u : 0u) | (key.flipX ? 2u : 0u) |
      (key.flipY ? 1u : 0u));
  mix(Pack(key.color));
  if (key.how == Placed::How::kSampled) {
    for (const float value : {key.sampled.centreX, key.sampled.centreY, key.sampled.width,
                              key.sampled.height, key.sampled.angle}) {
      std::uint32_t bits = 0;
      std::memcpy(&bits, &value, sizeof bits);
      mix(bits);
    }
  }
  return hash;
}

std::size_t PixelCompositor::CopyKeyHash::operator()(const CopyKey& key) const {
  std::size_t hash = std::hash<const void*>()(key.image);
  hash = hash * 1000003u ^ static_cast<std::size_t>(key.width);
  hash = hash * 1000003u ^ static_cast<std::size_t>(key.height);
  hash = hash * 1000003u ^ static_cast<std::size_t>(key.turn);
  for (const int side : {key.window.x0, key.window.y0, key.window.x1, key.window.y1}) {
    hash = hash * 1000003u ^ static_cast<std::size_t>(side);
  }
  return hash * 4 + (key.flipX ? 2 : 0) + (key.flipY ? 1 : 0);
}

void PixelCompositor::AddRun(std::vector<Run>& runs, const std::uint32_t* row, Run run) {
  if (run.opaque) {
    runs.push_back(run);
    return;
  }
  // The opaque middle of a run with soft ends (an egg's row) is copied, not blended.
  int from = run.start;
  for (int x = run.start; x < run.end;) {
    if (row[x] >> 24 != 255) {
      ++x;
      continue;
    }
    int solid = x;
    while (solid < run.end && row[solid] >> 24 == 255) ++solid;
    if (solid - x >= kShortestCopiedRun) {
      if (x > from) runs.push_back({from, x, false});
      runs.push_back({x, solid, true});
      from = solid;
    }
    x = solid;
  }
  if (run.end > from) runs.push_back({from, run.end, false});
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
      AddRun(copy.runs, row, run);
    }
    const bool whole = static_cast<int>(copy.runs.size()) == first + 1 &&
                       copy.runs[first].start == 0 && copy.runs[first].end == copy.width &&
                       copy.runs[first].opaque;
    copy.opaque = copy.opaque && whole;
  }
  copy.rowStarts[copy.height] = static_cast<int>(copy.runs.size());
  // What is not transparent: every run lies within it.
  copy.content = {copy.width, copy.height, 0, 0};
  for (int y = 0; y < copy.height; ++y) {
    const int first = copy.rowStarts[y];
    const int end = copy.rowStarts[y + 1];
    if (first == end) continue;
    copy.content.x0 = std::min(copy.content.x0, copy.runs[first].start);
    copy.content.x1 = std::max(copy.content.x1, copy.runs[end - 1].end);
    copy.content.y0 = std::min(copy.content.y0, y);
    copy.content.y1 = y + 1;
  }
  if (copy.content.empty()) copy.content = {};
  // Each row's longest opaque stretch, which spares what lies under it.
  copy.covers = false;
  copy.coveredRows.assign(static_cast<std::size_t>(copy.height), Span{0, 0});
  for (int y = 0; y < copy.height; ++y) {
    Span& longest = copy.coveredRows[static_cast<std::size_t>(y)];
    for (int r = copy.rowStarts[y]; r < copy.rowStarts[y + 1]; ++r) {
      const Run& run = copy.runs[r];
      if (run.opaque && run.end - run.start > longest.to - longest.from) {
        longest = {run.start, run.end};
      }
    }
    copy.covers = copy.covers || longest.to - longest.from >= kShortestCover;
  }
}

PixelCompositor::PixelCompositor(std::filesystem::path fontFile, Log& log)
    : log_(log), fonts_(std::move(fontFile), log) {}

PixelCompositor::~PixelCompositor() = default;

void PixelCompositor::ForgetTarget() {
  previous_ = {};
  previousPlaced_.clear();
  previousPixels_ = nullptr;
}

bool PixelCompositor::Draw(const DrawList& frame, const Target& target) {
  changed_.Reset(target.width, target.height);
  if (!target.pixels || target.width != frame.width || target.height != frame.height) {
    return false;
  }
  screenWords_ = static_cast<std::size_t>(target.width) * target.height;
  copyBudget_ =
      std::max(kLeastCopyBudgetBytes, kCopyBudgetScreens * screenWords_ * sizeof(std::uint32_t));
  turnedBudget_ = std::max(kLeastTurnedBudgetBytes,
                           kTurnedBudgetScreens * screenWords_ * sizeof(std::uint32_t));
  const bool sameScreen = previousPixels_ == target.pixels && previous_.width == frame.width &&
                          previous_.height == frame.height &&
                          previous_.clearColor == frame.clearColor;

  std::size_t fromLayer = 0;
  bool layerMade = false;
  const std::size_t layerItems = layerFrame_.items.size();
  if (layerItems > 0 && SharedItems(frame, layerFrame_) == layerItems) {
    fromLayer = layerItems;
  } else {
    // The last frame drawn over the layer shares with this one what the layer does: its items
    // were not kept.
    std::size_t steady = 0;
    if (sameScreen) {
      steady =
          previousFromLayer_ > 0 ? SharedItems(frame, layerFrame_) : SharedItems(frame, previous_);
    }
    layerFrame_ = {};
    if (steady >= kLeastLayerItems) {
      layerFrame_.width = frame.width;
      layerFrame_.height = frame.height;
      layerFrame_.clearColor = frame.clearColor;
      layerFrame_.items.assign(frame.items.begin(), frame.items.begin() + steady);
      std::vector<Placed> leading;
      Place(layerFrame_, 0, leading);
      if (TakeForLayer(leading, frame.width, frame.height)) {
        const Target layer{layer_.data(), frame.width, frame.height, frame.width};
        for (std::size_t i = 1; i < leading.size(); ++i) {
          const PixelBox meet = leading[i].box.Meet(layer.Whole());
          if (!meet.empty()) DrawPlaced(leading[i], layer, meet);
        }
      } else {
        layer_.resize(screenWords_);
        const Target layer{layer_.data(), frame.width, frame.height, frame.width};
        Compose(leading, layer, layer.Whole(), false, frame.clearColor);
      }
      fromLayer = steady;
      layerMade = true;
    } else if (layerItems > 0) {
      layer_ = {};
    }
  }

  placed_.clear();
  Place(frame, fromLayer, placed_);
  if (!sameScreen || layerMade || fromLayer != previousFromLayer_) {
    changed_.AddAll();
  } else {
    MarkChanges();
    if (changed_.empty()) {
      previousPlaced_.swap(placed_);
      return false;
    }
  }

  for (const PixelBox& rectangle : changed_.Rectangles()) {
    Compose(placed_, target, rectangle, fromLayer > 0, frame.clearColor);
  }
  // Only a frame drawn without a layer keeps its items: one drawn over the layer shares the
  // layer's, which tell what the next frame shares with it.
  previous_.width = frame.width;
  previous_.height = frame.height;
  previous_.clearColor = frame.clearColor;
  if (fromLayer > 0) {
    previous_.items.clear();
  } else {
    previous_.items = frame.items;
  }
  previousPlaced_.swap(placed_);
  previousPixels_ = target.pixels;
  previousFromLayer_ = fromLayer;
  // Only frames that are drawn age the copies, so a screen left as it is keeps them.
  if (largeCopies_ > 0 || frame_ % kSweepEveryFrames == 0) DropUnused();
  ++frame_;
  return true;
}

bool PixelCompositor::TakeForLayer(const std::vector<Placed>& leading, int width, int height) {
  if (leading.empty()) return false;
  const Placed& first = leading.front();
  const Copy* copy = first.copy;
  if (first.key.how != Placed::How::kCopy || !copy || first.key.turn != 0 ||
      first.key.color != Color32{255, 255, 255, 255} || !copy->opaque || copy->width != width ||
      copy->height != height || first.key.x + copy->left != 0 || first.key.y + copy->top != 0) {
    return false;
  }
  for (std::size_t i = 1; i < leading.size(); ++i) {
    if (leading[i].copy == copy || leading[i].turnedFrom == copy) return false;
  }
  const auto held = std::find_if(copies_.begin(), copies_.end(),
                                 [copy](const auto& entry) { return &entry.second == copy; });
  if (held == copies_.end()) return false;
  Forget(held->first, held->second);
  layer_ = std::move(held->second.words);
  copies_.erase(held);
  return true;
}

void PixelCompositor::MarkChanges() {
  const std::vector<Placed>& before = previousPlaced_;
  const auto same = [](const Placed& a, const Placed& b) {
    return a.hash == b.hash && a.key == b.key;
  };
  // Items that stay in the same order are matched; an item that moved, changed, came or went
  // marks where it was and where it is. An item is looked for anywhere further on in the last
  // frame, so a whole wall that moved does not hide the cannon drawn after it; but it is not
  // matched past items of the last frame that this one still draws, which would be lost.
  beforeByHash_.clear();
  for (std::size_t i = 0; i < before.size(); ++i) beforeByHash_.push_back({before[i].hash, i});
  std::sort(beforeByHash_.begin(), beforeByHash_.end());
  nowHashes_.clear();
  for (const Placed& now : placed_) nowHashes_.push_back(now.hash);
  std::sort(nowHashes_.begin(), nowHashes_.end());
  // kept_[i]: how many of the first i items of the last frame this frame draws as well.
  kept_.assign(before.size() + 1, 0);
  for (std::size_t i = 0; i < before.size(); ++i) {
    const bool drawnNow = std::binary_search(nowHashes_.begin(), nowHashes_.end(), before[i].hash);
    kept_[i + 1] = kept_[i] + (drawnNow ? 1 : 0);
  }
  std::size_t next = 0;
  for (const Placed& now : placed_) {
    if (next < before.size() && same(before[next], now)) {
      ++next;
      continue;
    }
    std::size_t found = before.size();
    for (auto at = std::lower_bound(beforeByHash_.begin(), beforeByHash_.end(),
                                    std::pair<std::size_t, std::size_t>{now.hash, next});
         at != beforeByHash_.end() && at->first == now.hash; ++at) {
      if (same(before[at->second], now)) {
        found = at->second;
        break;
      }
    }
    if (found == before.size() || kept_[found] - kept_[next] > 0) {
      changed_.Add(now.box);
      continue;
    }
    for (; next < found; ++next) changed_.Add(before[next].box);
    ++next;
  }
  for (; next < before.size(); ++next) changed_.Add(before[next].box);
}

void PixelCompositor::Place(const DrawList& frame, std::size_t from, std::vector<Placed>& placed) {
  screen_ = {0, 0, frame.width, frame.height};
  const PixelBox screen = screen_;
  const std::size_t before = placed.size();
  for (std::size_t i = from; i < frame.items.size(); ++i) {
    const DrawItem& item = frame.items[i];
    if (!Finite(item) || item.color.a == 0) continue;
    const std::size_t count = placed.size();
    if (item.kind == DrawItem::Kind::kText) {
      PlaceText(item, placed);
    } else {
      PlaceQuad(item, placed);
    }
    if (placed.size() == count) continue;
    Placed& last = placed.back();
    last.box = last.box.Meet(screen);
    if (last.box.empty()) {
      placed.pop_back();
      continue;
    }
    last.hash = HashOf(last.key);
  }
  HideCovered(placed, before);
}

void PixelCompositor::HideCovered(std::vector<Placed>& placed, std::size_t from) {
  // An item's rows under an opaque bar drawn later (the score's panel over the wall) show
  // nothing of it: they are neither drawn nor marked when the item moves under the bar.
  bars_.clear();
  for (std::size_t i = from; i < placed.size(); ++i) {
    const Placed& bar = placed[i];
    if (bar.key.how == Placed::How::kFill && bar.key.color.a == 255) bars_.push_back(i);
  }
  if (bars_.empty()) return;
  std::size_t kept = from;
  for (std::size_t i = from; i < placed.size(); ++i) {
    PixelBox& box = placed[i].box;
    for (auto bar = std::upper_bound(bars_.begin(), bars_.end(), i); bar != bars_.end(); ++bar) {
      const PixelBox& over = placed[*bar].box;
      if (over.x0 > box.x0 || over.x1 < box.x1 || over.y1 <= box.y0 || over.y0 >= box.y1) {
        continue;
      }
      if (over.y0 <= box.y0) box.y0 = std::min(over.y1, box.y1);
      if (over.y1 >= box.y1) box.y1 = std::max(over.y0, box.y0);
    }
    if (box.empty()) continue;
    if (kept != i) placed[kept] = placed[i];
    ++kept;
  }
  placed.resize(kept);
}

void PixelCompositor::PlaceQuad(const DrawItem& item, std::vector<Placed>& placed) {
  Placed result;
  result.key.color = item.color;
  const turned_picture::Placement exact{item.centreX, item.centreY, item.width, item.height,
                                        item.angle,   item.flipX,   item.flipY};
  const auto sampled = [&](const Copy* source) {
    result.key.how = Placed::How::kSampled;
    result.key.picture = item.image.get();
    result.key.sampled = exact;
    result.copy = source;
    result.image = item.image.get();
    result.box = source ? turned_picture::Bounds(exact, PixelsOf(*source), 1 << 30, 1 << 30)
                        : turned_picture::Bounds(exact, 1 << 30, 1 << 30);
    placed.push_back(result);
  };
  if (!item.image) {
    if (item.angle == 0) {
      // A plain rectangle: SDL's fill rounds its corners toward zero.
      const float left = item.centreX - item.width * 0.5f;
      const float top = item.centreY - item.height * 0.5f;
      const auto whole = [](float value) {
        return static_cast<int>(std::clamp(value, -1e9f, 1e9f));
      };
      result.key.how = Placed::How::kFill;
      result.box = {whole(std::max(left, 0.0f)), whole(std::max(top, 0.0f)),
                    whole(left + std::max(item.width, 1.0f)),
                    whole(top + std::max(item.height, 1.0f))};
      result.key.x = result.box.x0;
      result.key.y = result.box.y0;
      result.key.width = result.box.x1;
      result.key.height = result.box.y1;
      placed.push_back(result);
    } else {
      sampled(nullptr);
    }
    return;
  }
  if (!WellFormed(*item.image)) return;
  const PixelBox pixels = PixelRect(item);
  const int width = pixels.x1 - pixels.x0;
  const int height = pixels.y1 - pixels.y0;
  if (width <= 0 || height <= 0) return;
  const int turn = TurnOf(item.angle);
  // Clipped before anything is copied: only what the target shows is ever touched.
  const float reach = turn == 0 ? 0 : 0.5f * std::hypot(item.width, item.height) + 2;
  if (pixels.x0 - reach >= screen_.x1 || pixels.y0 - reach >= screen_.y1 ||
      pixels.x1 + reach <= 0 || pixels.y1 + reach <= 0) {
    return;
  }
  const long long screen = static_cast<long long>(screenWords_);
  const bool fits = static_cast<long long>(width) * height <= kLargestCopyScreens * screen;
  if (fits && turn != 0) {
    PlaceTurned(item, turn, placed);
    return;
  }
  // Of a large picture that reaches past the screen (the backdrop) only what shows is copied,
  // while it stays where it was first copied: one that moves (the camera shaking) is copied
  // whole, so that each place it passes through does not make a window of its own.
  PixelBox window;
  const PixelBox shown = pixels.Meet(screen_);
  if (static_cast<long long>(width) * height * kLargeCopyScreenParts >= screen && shown != pixels &&
      !shown.empty()) {
    const PixelBox asked{shown.x0 - pixels.x0, shown.y0 - pixels.y0, shown.x1 - pixels.x0,
                         shown.y1 - pixels.y0};
    const CopyKey picture{item.image.get(), width, height, item.flipX, item.flipY, 0, {}};
    auto [first, made] = firstWindows_.try_emplace(picture, FirstWindow{asked, 0});
    first->second.lastUsed = frame_;
    if (made || first->second.window == asked) window = asked;
  }
  const Copy* copy =
      fits ? CopyFor(item.image, width, height, item.flipX, item.flipY, window) : nullptr;
  if (copy) {
    result.key.how = Placed::How::kCopy;
    result.key.picture = item.image.get();
    result.key.width = width;
    result.key.height = height;
    result.key.flipX = item.flipX;
    result.key.flipY = item.flipY;
    result.key.x = pixels.x0;
    result.key.y = pixels.y0;
    result.copy = copy;
    result.box = ShownBox(*copy, result.key.x, result.key.y);
    placed.push_back(result);
    return;
  }
  const Copy* own = fits ? CopyFor(item.image, width, height) : nullptr;
  if (!own) own = CopyFor(item.image, item.image->width, item.image->height);
  sampled(own);
}

void PixelCompositor::PlaceTurned(const DrawItem& item, int turn, std::vector<Placed>& placed) {
  // Placed by its centre, a turned picture keeps one size wherever it lands.
  const auto size = [](float value) {
    return static_cast<int>(std::clamp<long>(std::lround(value), 1, 1L << 30));
  };
  const auto whole = [](float value) {
    return static_cast<int>(std::clamp<long>(std::lround(value), -(1L << 30), 1L << 30));
  };
  Placed result;
  Placed::Key& key = result.key;
  key.how = Placed::How::kCopy;
  key.picture = item.image.get();
  key.color = item.color;
  key.width = size(item.width);
  key.height = size(item.height);
  key.turn = turn;
  key.flipX = item.flipX;
  key.flipY = item.flipY;
  const TurnedSize turned = TurnedSizeOf(key.width, key.height, turn);
  // Centred on the item's centre rounded to whole pixels: drawn from a turned copy or turned
  // as it is drawn, the pixels are the same.
  key.x = whole(item.centreX - static_cast<float>(turned.halfWidth));
  key.y = whole(item.centreY - static_cast<float>(turned.halfHeight));
  key.sampled = {static_cast<float>(key.x + turned.halfWidth),
                 static_cast<float>(key.y + turned.halfHeight),
                 static_cast<float>(key.width),
                 static_cast<float>(key.height),
                 static_cast<float>(turn) / kTurnsPerDegree,
                 item.flipX,
                 item.flipY};
  // A picture drawn at no less than half its size (a shrinking chip) is turned from its own
  // pixels, so it needs no copy at every size it passes through; a smaller one from a copy at
  // its size, which keeps its detail.
  const Image& image = *item.image;
  const bool nearOwnSize = 2 * key.width >= image.width && 2 * key.height >= image.height;
  const Copy* upright = nearOwnSize ? nullptr : CopyFor(item.image, key.width, key.height);
  key.ownSize = !upright;
  if (!upright) upright = CopyFor(item.image, image.width, image.height);
  if (!upright) return;
  result.turnedFrom = upright;
  // Without room for the picture at its size it is turned from its own pixels, which look a
  // little different: the key tells them apart, and no turned copy is made from them.
  if (nearOwnSize || !key.ownSize) {
    result.copy =
        TurnedCopyFor(item.image, *upright, key.width, key.height, item.flipX, item.flipY, turn);
  }
  result.box =
      result.copy
          ? ShownBox(*result.copy, key.x, key.y)
          : turned_picture::Bounds(key.sampled, PixelsOf(*upright), 1 << 30, 1 << 30)
                .Meet({key.x, key.y, key.x + 2 * turned.halfWidth, key.y + 2 * turned.halfHeight});
  placed.push_back(result);
}

void PixelCompositor::PlaceText(const DrawItem& item, std::vector<Placed>& placed) {
  float scale = 1;
  CachedText* text = TextFor(item, scale);
  if (!text) return;
  const Copy* picture = text->picture.get();
  const float width = static_cast<float>(picture->width) * scale;
  const float height = static_cast<float>(picture->height) * scale;
  const float left = item.centreX - item.width * 0.5f;
  float x = item.centreX - width * 0.5f;
  if (item.alignment == TextAlignment::kLeft) x = left;
  if (item.alignment == TextAlignment::kRight) x = left + item.width - width;
  const float y = item.centreY - height * 0.5f;
  if (!std::isfinite(x) || std::abs(x) > 1e9f || std::abs(y) > 1e9f) return;
  Placed result;
  result.key.color = item.color;
  // Where the drawn picture's corner lies from the text's, in the picture's pixels.
  int cornerX = 0;
  int cornerY = 0;
  if (HasRim(item) && std::isfinite(item.outlineWidth) && item.outlineWidth < 1e4f) {
    // The text and its rim as one picture, drawn at the text's own alpha: the rim's moves are
    // whole pixels of the picture, the same wherever the text lands, so a rising pop-up keeps
    // one picture.
    RimKey key;
    key.rim = item.outline;
    key.text = {item.color.r, item.color.g, item.color.b, 255};
    for (std::size_t i = 0; i < kRimDirections.size(); ++i) {
      for (std::size_t axis = 0; axis < 2; ++axis) {
        key.moves[2 * i + axis] =
            static_cast<int>(std::lround(kRimDirections[i][axis] * item.outlineWidth / scale));
      }
    }
    const Rimmed& rimmed = RimmedText(*text, key);
    picture = rimmed.picture.get();
    cornerX = rimmed.left;
    cornerY = rimmed.top;
    result.key.color = {255, 255, 255, item.color.a};
  }
  result.key.picture = picture;
  result.copy = picture;
  if (scale != 1) {
    const float drawnWidth = static_cast<float>(picture->width) * scale;
    const float drawnHeight = static_cast<float>(picture->height) * scale;
    result.key.how = Placed::How::kSampled;
    result.key.sampled = {x + static_cast<float>(cornerX) * scale + drawnWidth * 0.5f,
                          y + static_cast<float>(cornerY) * scale + drawnHeight * 0.5f,
                          drawnWidth,
                          drawnHeight,
                          0,
                          false,
                          false};
    result.box = turned_picture::Bounds(result.key.sampled, PixelsOf(*picture), 1 << 30, 1 << 30);
    placed.push_back(result);
    return;
  }
  result.key.how = Placed::How::kCopy;
  result.key.x = static_cast<int>(std::round(x)) + cornerX;
  result.key.y = static_cast<int>(std::round(y)) + cornerY;
  result.box = ShownBox(*picture, result.key.x, result.key.y);
  placed.push_back(result);
}

void PixelCompositor::Compose(const std::vector<Placed>& placed, const Target& target,
                              const PixelBox& clip, bool fromLayer, Color32 clearColor) {
  // What the frame starts from (the layer or the clear colour) is laid down only where no
  // opaque middle of an item will cover it: under an egg it would only be drawn over. Rows go
  // in bands, each item sparing the stretch it covers on every row of the band.
  covers_.clear();
  for (const Placed& item : placed) {
    if (Covers(item) && !item.box.Meet(clip).empty()) covers_.push_back(&item);
  }
  const std::uint32_t clearWord = Pack(clearColor);
  const auto start = [&](int y0, int y1, int from, int to) {
    if (from >= to) return;
    for (int y = y0; y < y1; ++y) {
      if (fromLayer) {
        std::memcpy(target.Row(y) + from,
                    &layer_[static_cast<std::size_t>(y) * target.width + from],
                    static_cast<std::size_t>(to - from) * sizeof(std::uint32_t));
      } else {
        pixel_rows::Fill(target.Row(y) + from, to - from, clearWord);
      }
    }
  };
  for (int y0 = clip.y0; y0 < clip.y1; y0 += kCoverBandRows) {
    const int y1 = std::min(y0 + kCoverBandRows, clip.y1);
    covered_.clear();
    for (const Placed* cover : covers_) {
      if (cover->box.y0 > y0 || cover->box.y1 < y1) continue;
      const Span span = CoveredSpan(*cover, y0, y1);
      const int from = std::max(span.from, clip.x0);
      const int to = std::min(span.to, clip.x1);
      if (to - from >= kShortestCover) covered_.push_back({from, to});
    }
    std::sort(covered_.begin(), covered_.end(),
              [](const Span& a, const Span& b) { return a.from < b.from; });
    int x = clip.x0;
    for (const Span& span : covered_) {
      start(y0, y1, x, span.from);
      x = std::max(x, span.to);
    }
    start(y0, y1, x, clip.x1);
  }
  for (const Placed& item : placed) {
    const PixelBox meet = item.box.Meet(clip);
    if (!meet.empty()) DrawPlaced(item, target, meet);
  }
}

bool PixelCompositor::Covers(const Placed& placed) {
  if (placed.key.color.a != 255) return false;
  if (placed.key.how == Placed::How::kFill) return true;
  return placed.key.how == Placed::How::kCopy && placed.copy && placed.copy->covers;
}

PixelCompositor::Span PixelCompositor::CoveredSpan(const Placed& placed, int y0, int y1) {
  if (placed.key.how == Placed::How::kFill) return {placed.box.x0, placed.box.x1};
  Span span{placed.box.x0, placed.box.x1};
  const Copy& copy = *placed.copy;
  const int left = placed.key.x + copy.left;
  const int top = placed.key.y + copy.top;
  for (int y = y0; y < y1; ++y) {
    const Span& row = copy.coveredRows[static_cast<std::size_t>(y - top)];
    span.from = std::max(span.from, row.from + left);
    span.to = std::min(span.to, row.to + left);
  }
  return span;
}

void PixelCompositor::DrawPlaced(const Placed& placed, const Target& target, const PixelBox& clip) {
  const Placed::Key& key = placed.key;
  switch (key.how) {
    case Placed::How::kFill: {
      const std::uint32_t word = Pack(key.color);
      for (int y = clip.y0; y < clip.y1; ++y) {
        std::uint32_t* row = target.Row(y);
        if (key.color.a == 255) {
          pixel_rows::Fill(row + clip.x0, clip.x1 - clip.x0, word);
        } else {
          for (int x = clip.x0; x < clip.x1; ++x) row[x] = pixel_rows::Over(row[x], word);
        }
      }
      return;
    }
    case Placed::How::kCopy: {
      if (!placed.copy) {
        const Copy& from = *placed.turnedFrom;
        turned_picture::Draw(PixelsOf(from), key.sampled, key.color, target, clip);
        return;
      }
      const Copy& copy = *placed.copy;
      const bool copyOpaque = key.color.a == 255;
      const int left = key.x + copy.left;
      const int top = key.y + copy.top;
      for (int y = clip.y0; y < clip.y1; ++y) {
        const int sourceY = y - top;
        std::uint32_t* row = target.Row(y);
        const std::uint32_t* sourceRow =
            &copy.words[static_cast<std::size_t>(sourceY) * copy.width];
        for (int r = copy.rowStarts[sourceY]; r < copy.rowStarts[sourceY + 1]; ++r) {
          const Run& run = copy.runs[r];
          const int from = std::max(run.start + left, clip.x0);
          const int to = std::min(run.end + left, clip.x1);
          if (from >= to) continue;
          const std::uint32_t* source = sourceRow + (from - left);
          if (run.opaque && copyOpaque) {
            pixel_rows::CopyRow(row + from, source, to - from, key.color);
          } else {
            pixel_rows::BlendRow(row + from, source, to - from, key.color);
          }
        }
      }
      return;
    }
    case Placed::How::kSampled: {
      if (placed.copy) {
        turned_picture::Draw(PixelsOf(*placed.copy), key.sampled, key.color, target, clip);
      } else if (placed.image) {
        const std::vector<std::uint32_t> words = WordsOf(*placed.image);
        turned_picture::Draw({words.data(), placed.image->width, placed.image->height}, key.sampled,
                             key.color, target, clip);
      } else {
        static const std::uint32_t kWhite = 0xFFFFFFFF;
        turned_picture::Draw({&kWhite, 1, 1}, key.sampled, key.color, target, clip);
      }
      return;
    }
  }
}

const PixelCompositor::Copy& PixelCompositor::Keep(const CopyKey& key, Copy copy) {
  copyBytes_ += copy.bytes();
  if (key.turn != 0) {
    turnedBytes_ += copy.bytes();
  } else {
    ++sizesHeld_[key.image];
  }
  if (copy.words.size() * kLargeCopyScreenParts >= screenWords_) ++largeCopies_;
  copy.lastUsed = frame_;
  return copies_.emplace(key, std::move(copy)).first->second;
}

const PixelCompositor::Copy* PixelCompositor::Held(const CopyKey& key) {
  auto found = copies_.find(key);
  if (found == copies_.end()) return nullptr;
  // An expired entry at this address belonged to a picture that is gone; this one is new.
  if (found->second.source.expired()) {
    Forget(found->first, found->second);
    copies_.erase(found);
    return nullptr;
  }
  found->second.lastUsed = frame_;
  return &found->second;
}

std::vector<std::uint32_t> PixelCompositor::CopyWords(const Image& image, int width, int height,
                                                      bool flipX, bool flipY,
                                                      const PixelBox& window) {
  const int columns = window.x1 - window.x0;
  const int rows = window.y1 - window.y0;
  // The window of the picture before it is mirrored.
  const PixelBox from{flipX ? width - window.x1 : window.x0, flipY ? height - window.y1 : window.y0,
                      flipX ? width - window.x0 : window.x1,
                      flipY ? height - window.y0 : window.y1};
  std::vector<std::uint32_t> own = WordsOf(image);
  const bool ownSize = width == image.width && height == image.height;
  const bool whole = from == PixelBox{0, 0, width, height};
  std::vector<std::uint32_t> words;
  if (!ownSize && !whole) {
    // Only the window, without the whole picture stretched first.
    words.resize(static_cast<std::size_t>(columns) * rows);
    if (!smooth_stretch::Stretch(own.data(), image.width, image.height, width, height, from,
                                 words.data())) {
      words.clear();
    }
  }
  if (words.empty()) {
    std::vector<std::uint32_t> all;
    if (ownSize) {
      all = std::move(own);
    } else {
      all.resize(static_cast<std::size_t>(width) * height);
      SdlHandle<SDL_Surface> source(SDL_CreateRGBSurfaceWithFormatFrom(
          own.data(), image.width, image.height, 32, image.width * 4, SDL_PIXELFORMAT_ARGB8888));
      SdlHandle<SDL_Surface> to(SDL_CreateRGBSurfaceWithFormatFrom(
          all.data(), width, height, 32, width * 4, SDL_PIXELFORMAT_ARGB8888));
      if (!source || !to ||
          (SDL_SoftStretchLinear(source.get(), nullptr, to.get(), nullptr) != 0 &&
           SDL_SoftStretch(source.get(), nullptr, to.get(), nullptr) != 0)) {
        return {};
      }
    }
    if (whole) {
      words = std::move(all);
    } else {
      words.resize(static_cast<std::size_t>(columns) * rows);
      for (int y = 0; y < rows; ++y) {
        std::memcpy(&words[static_cast<std::size_t>(y) * columns],
                    &all[static_cast<std::size_t>(from.y0 + y) * width + from.x0],
                    static_cast<std::size_t>(columns) * sizeof(std::uint32_t));
      }
    }
  }
  if (flipX) {
    for (int y = 0; y < rows; ++y) {
      auto row = words.begin() + static_cast<std::ptrdiff_t>(y) * columns;
      std::reverse(row, row + columns);
    }
  }
  if (flipY) {
    for (int y = 0; y < rows / 2; ++y) {
      std::swap_ranges(words.begin() + static_cast<std::ptrdiff_t>(y) * columns,
                       words.begin() + static_cast<std::ptrdiff_t>(y + 1) * columns,
                       words.begin() + static_cast<std::ptrdiff_t>(rows - 1 - y) * columns);
    }
  }
  return words;
}

const PixelCompositor::Copy* PixelCompositor::CopyFor(const std::shared_ptr<const Image>& image,
                                                      int width, int height, bool flipX, bool flipY,
                                                      PixelBox window) {
  const CopyKey key{image.get(), width, height, flipX, flipY, 0, window};
  if (const Copy* held = Held(key)) return held;
  // A picture drawn at ever new sizes (one that grows or shrinks) is drawn from its own
  // pixels beyond a few sizes, rather than copied anew every frame; once it keeps a size
  // (a banner that has popped up), that size is copied.
  const bool ownSize = width == image->width && height == image->height;
  if (!ownSize && sizesHeld_[image.get()] >= kMostSizesPerPicture && !MakeRoomForSize(key)) {
    return nullptr;
  }
  const PixelBox kept = window.empty() ? PixelBox{0, 0, width, height} : window;
  const std::size_t bytes =
      static_cast<std::size_t>(kept.x1 - kept.x0) * (kept.y1 - kept.y0) * sizeof(std::uint32_t);
  if (!MakeRoom(bytes, false)) return nullptr;
  Copy copy;
  copy.source = image;
  copy.width = kept.x1 - kept.x0;
  copy.height = kept.y1 - kept.y0;
  copy.left = kept.x0;
  copy.top = kept.y0;
  copy.words = CopyWords(*image, width, height, flipX, flipY, kept);
  if (copy.words.empty()) return nullptr;
  FindRuns(copy);
  return &Keep(key, std::move(copy));
}

PixelCompositor::TurnedSize PixelCompositor::TurnedSizeOf(int width, int height, int turn) {
  // Room around the turned picture for the smooth edge, and a centre on a whole pixel.
  const float radians =
      static_cast<float>(turn) / kTurnsPerDegree * std::numbers::pi_v<float> / 180;
  const float reachX =
      std::abs(width * 0.5f * std::cos(radians)) + std::abs(height * 0.5f * std::sin(radians));
  const float reachY =
      std::abs(width * 0.5f * std::sin(radians)) + std::abs(height * 0.5f * std::cos(radians));
  return {static_cast<int>(std::ceil(reachX)) + 1, static_cast<int>(std::ceil(reachY)) + 1};
}

const PixelCompositor::Copy* PixelCompositor::TurnedCopyFor(
    const std::shared_ptr<const Image>& image, const Copy& upright, int width, int height,
    bool flipX, bool flipY, int turn) {
  const CopyKey key{image.get(), width, height, flipX, flipY, turn, {}};
  if (const Copy* held = Held(key)) return held;
  if (!TurnHolds(key)) return nullptr;
  const TurnedSize turned = TurnedSizeOf(width, height, turn);
  const int halfWidth = turned.halfWidth;
  const int halfHeight = turned.halfHeight;
  const float degrees = static_cast<float>(turn) / kTurnsPerDegree;
  const std::size_t bytes =
      static_cast<std::size_t>(4 * halfWidth) * halfHeight * sizeof(std::uint32_t);
  // Small enough to make before its room is made, with its runs counted.
  if (bytes > turnedBudget_) return nullptr;
  Copy copy;
  copy.source = image;
  copy.width = 2 * halfWidth;
  copy.height = 2 * halfHeight;
  copy.words.assign(static_cast<std::size_t>(copy.width) * copy.height, 0);
  const turned_picture::Placement placement{static_cast<float>(halfWidth),
                                            static_cast<float>(halfHeight),
                                            static_cast<float>(width),
                                            static_cast<float>(height),
                                            degrees,
                                            flipX,
                                            flipY};
  turned_picture::Paint(PixelsOf(upright), placement,
                        {copy.words.data(), copy.width, copy.height, copy.width});
  FindRuns(copy);
  if (!MakeRoom(copy.bytes(), true)) return nullptr;
  return &Keep(key, std::move(copy));
}

void PixelCompositor::Forget(const CopyKey& key, const Copy& copy) {
  copyBytes_ -= copy.bytes();
  if (copy.words.size() * kLargeCopyScreenParts >= screenWords_) --largeCopies_;
  if (key.turn != 0) {
    turnedBytes_ -= copy.bytes();
    return;
  }
  const auto held = sizesHeld_.find(key.image);
  if (held != sizesHeld_.end() && --held->second <= 0) sizesHeld_.erase(held);
}

bool PixelCompositor::MakeRoomForSize(const CopyKey& key) {
  auto [asked, first] = refusedSizes_.try_emplace(key, frame_);
  // Asked for again in the same frame (eggs of one kind), it counts from its first ask.
  if (first || asked->second == frame_) return false;
  if (asked->second != frame_ - 1) {
    asked->second = frame_;
    return false;
  }
  const Image& image = *key.image;
  // A size asked for two frames running is steady: it takes the place of the size longest
  // unused, or joins the others when every one is still drawn.
  refusedSizes_.erase(asked);
  auto oldest = copies_.end();
  for (auto it = copies_.begin(); it != copies_.end(); ++it) {
    if (it->first.image != &image || it->first.turn != 0 || it->second.lastUsed == frame_) {
      continue;
    }
    if (oldest == copies_.end() || it->second.lastUsed < oldest->second.lastUsed) oldest = it;
  }
  if (oldest != copies_.end()) {
    Forget(oldest->first, oldest->second);
    copies_.erase(oldest);
  }
  return true;
}

bool PixelCompositor::TurnHolds(const CopyKey& key) {
  auto [asked, first] = uncopiedTurns_.try_emplace(key, frame_);
  if (first) return false;
  const bool holds = asked->second >= frame_ - 1;
  if (holds) {
    uncopiedTurns_.erase(asked);
  } else {
    asked->second = frame_;
  }
  return holds;
}

bool PixelCompositor::MakeRoom(std::size_t bytes, bool turned) {
  if (bytes > copyBudget_ || (turned && bytes > turnedBudget_)) return false;
  const auto over = [&] {
    return copyBytes_ + bytes > copyBudget_ || (turned && turnedBytes_ + bytes > turnedBudget_);
  };
  while (over()) {
    // Room among the turned copies is made from them; room in the whole budget from any.
    const bool turnedOnly = copyBytes_ + bytes <= copyBudget_;
    auto oldest = copies_.end();
    for (auto it = copies_.begin(); it != copies_.end(); ++it) {
      if (it->second.lastUsed >= frame_) continue;  // drawn in this frame: still wanted
      if (turnedOnly && it->first.turn == 0) continue;
      if (oldest == copies_.end() || it->second.lastUsed < oldest->second.lastUsed) oldest = it;
    }
    if (oldest == copies_.end()) return false;
    Forget(oldest->first, oldest->second);
    copies_.erase(oldest);
  }
  return true;
}

PixelCompositor::CachedText* PixelCompositor::TextFor(const DrawItem& item, float& scale) {
  const TextSetting setting(item);
  auto found = texts_.find(setting.key);
  std::string family = item.text;
  family += '\0';
  family += item.bold ? 'b' : 'r';
  family += static_cast<char>('0' + static_cast<int>(item.alignment));
  TextSizes& sizes = textSizes_[family];
  if (found == texts_.end()) {
    // A text set at a new size every frame (a banner's as it pops up) is drawn from the size
    // it was set at, scaled; once its size holds for two frames, it is set at that size.
    if (sizes.askedFrame != frame_ || sizes.askedSize != setting.pixelSize) {
      const bool held = sizes.askedSize == setting.pixelSize && sizes.askedFrame == frame_ - 1;
      // Only a size drawn in the frame before and not in this one: two labels of one text
      // at two sizes in the same frame are set each at its own.
      sizes.scaled = !held && sizes.setSize != setting.pixelSize && sizes.setUsed == frame_ - 1 &&
                     texts_.contains(sizes.setKey);
      sizes.askedSize = setting.pixelSize;
      sizes.askedFrame = frame_;
    }
    if (sizes.scaled) {
      CachedText& set = texts_.at(sizes.setKey);
      if (set.picture) {
        set.lastUsed = frame_;
        sizes.setUsed = frame_;
        scale = static_cast<float>(setting.pixelSize) / static_cast<float>(sizes.setSize);
        return &set;
      }
    }
  }
  sizes.askedSize = setting.pixelSize;
  sizes.askedFrame = frame_;
  sizes.setKey = setting.key;
  sizes.setSize = setting.pixelSize;
  sizes.setUsed = frame_;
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
  return found->second.picture ? &found->second : nullptr;
}

const PixelCompositor::Rimmed& PixelCompositor::RimmedText(CachedText& text, const RimKey& key) {
  for (Rimmed& rimmed : text.rimmed) {
    if (rimmed.key == key) {
      rimmed.lastUsed = frame_;
      return rimmed;
    }
  }
  const Copy& glyphs = *text.picture;
  Rimmed made{key, std::make_unique<Copy>(), 0, 0, frame_};
  int right = 0;
  int bottom = 0;
  for (std::size_t i = 0; i < key.moves.size(); i += 2) {
    made.left = std::min(made.left, key.moves[i]);
    made.top = std::min(made.top, key.moves[i + 1]);
    right = std::max(right, key.moves[i]);
    bottom = std::max(bottom, key.moves[i + 1]);
  }
  Copy& picture = *made.picture;
  picture.width = glyphs.width + right - made.left;
  picture.height = glyphs.height + bottom - made.top;
  picture.words.assign(static_cast<std::size_t>(picture.width) * picture.height, 0);
  // The glyphs in `colour` laid over what the picture holds, moved by (dx, dy).
  const auto lay = [&](int dx, int dy, Color32 colour) {
    for (int y = 0; y < glyphs.height; ++y) {
      const std::uint32_t* from = &glyphs.words[static_cast<std::size_t>(y) * glyphs.width];
      std::uint32_t* to =
          &picture
               .words[static_cast<std::size_t>(y + dy - made.top) * picture.width + dx - made.left];
      for (int x = 0; x < glyphs.width; ++x) {
        const auto alpha =
            static_cast<std::uint8_t>(pixel_rows::Divide255((from[x] >> 24) * colour.a));
        if (alpha > 0)
          to[x] = pixel_rows::OverStraight(to[x], {colour.r, colour.g, colour.b, alpha});
      }
    }
  };
  for (std::size_t i = 0; i < key.moves.size(); i += 2)
    lay(key.moves[i], key.moves[i + 1], key.rim);
  lay(0, 0, {key.text.r, key.text.g, key.text.b, 255});
  FindRuns(picture);
  text.rimmed.push_back(std::move(made));
  return text.rimmed.back();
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
  for (auto& [key, text] : texts_) {
    std::erase_if(text.rimmed, [this](const Rimmed& rimmed) {
      return frame_ - rimmed.lastUsed > kTextKeepFrames;
    });
  }
  std::erase_if(textSizes_, [this](const auto& entry) {
    return frame_ - std::max(entry.second.setUsed, entry.second.askedFrame) > kTextKeepFrames;
  });
  std::erase_if(firstWindows_, [this](const auto& entry) {
    return frame_ - entry.second.lastUsed > kCopyKeepFrames;
  });
  std::erase_if(refusedSizes_, [this](const auto& entry) { return entry.second < frame_ - 1; });
  std::erase_if(uncopiedTurns_, [this](const auto& entry) { return entry.second < frame_ - 1; });
}

}  // namespace nestfall
