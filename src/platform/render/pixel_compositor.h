#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/draw_list.h"
#include "platform/render/font_cache.h"

namespace nestfall {

class Log;

/// Draws frames on the CPU into 32-bit pixels (0xAARRGGBB words: SDL's ARGB8888, or the
/// window surface of a 24-bit display).
///
/// Pictures are kept as copies at the size they are drawn, tinted as they are drawn, so a
/// pulsing colour costs no new copy; the copies stay within a fixed budget, checked before one
/// is made, and anything larger is drawn straight from its picture over the visible part only.
/// The leading items that stay the same from frame to frame (the backdrop, the walls) are
/// composed once into a layer that later frames start from, and a frame identical to the last
/// one is not drawn at all.
class PixelCompositor {
 public:
  /// Where to draw: `pitch` words from one row to the next.
  struct Target {
    std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0;
  };

  /// `fontFile` replaces the system font when not empty; `log` must outlive the compositor.
  PixelCompositor(std::filesystem::path fontFile, Log& log);
  ~PixelCompositor();
  PixelCompositor(const PixelCompositor&) = delete;
  PixelCompositor& operator=(const PixelCompositor&) = delete;

  /// Draws `frame` into `target`. A target that still holds the last frame drawn into it is
  /// left alone when `frame` shows the same; false then.
  bool Draw(const DrawList& frame, const Target& target);
  /// The next frame is drawn whole, whatever the target holds.
  void ForgetTarget();

  /// Picture copies and text pictures currently held, and the bytes the copies take.
  [[nodiscard]] std::size_t cachedPictureCount() const { return copies_.size(); }
  [[nodiscard]] std::size_t cachedTextCount() const { return texts_.size(); }
  [[nodiscard]] std::size_t cachedPictureBytes() const { return copyBytes_; }
  /// Most bytes the picture copies may take: a few screens of the last target drawn into.
  [[nodiscard]] std::size_t copyBudgetBytes() const { return copyBudget_; }
  static constexpr std::size_t kLeastCopyBudgetBytes = 8u << 20;

 private:
  /// A stretch of one row: transparent pixels between runs are skipped, opaque runs copied.
  struct Run {
    int start;
    int end;
    bool opaque;
  };
  /// A picture as words at one size, with the runs of each row.
  struct Copy {
    std::weak_ptr<const Image> source;
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> words;
    std::vector<Run> runs;
    std::vector<int> rowStarts;  // runs of row y: rowStarts[y] to rowStarts[y + 1]
    bool opaque = false;
    long lastUsed = 0;
    [[nodiscard]] std::size_t bytes() const {
      return words.size() * sizeof(std::uint32_t) + runs.size() * sizeof(Run);
    }
  };
  struct CopyKey {
    const Image* image;
    int width;
    int height;
    bool flipX;
    bool flipY;
    bool operator==(const CopyKey&) const = default;
  };
  struct CopyKeyHash {
    std::size_t operator()(const CopyKey& key) const;
  };
  struct CachedText {
    std::unique_ptr<Copy> picture;  // none when the text cannot be set
    long lastUsed = 0;
  };

  static void FindRuns(Copy& copy);
  void DrawItems(const std::vector<DrawItem>& items, std::size_t from, std::size_t to,
                 const Target& target, Color32 clearColor);
  void DrawQuad(const DrawItem& item, const Target& target);
  void DrawText(const DrawItem& item, const Target& target);
  /// The picture at `width` x `height`, mirrored as asked, or nullptr when the budget cannot
  /// hold it.
  const Copy* CopyFor(const std::shared_ptr<const Image>& image, int width, int height,
                      bool flipX = false, bool flipY = false);
  bool MakeRoom(std::size_t bytes);
  /// Whether a picture that holds its most sizes may take one more: only a size asked for in
  /// the frame before as well, which then takes the place of the size longest unused.
  bool MakeRoomForSize(const Image& image, int width, int height);
  /// Books a copy that is about to go out of the cache.
  void Forget(const CopyKey& key, const Copy& copy);
  const Copy* TextFor(const DrawItem& item);
  [[nodiscard]] bool CoversTarget(const DrawItem& item, const Target& target);
  void DropUnused();

  Log& log_;
  FontCache fonts_;
  std::unordered_map<CopyKey, Copy, CopyKeyHash> copies_;
  std::unordered_map<std::string, CachedText> texts_;
  std::unordered_map<const Image*, int> sizesHeld_;
  struct RefusedSize {
    int width;
    int height;
    long frame;
  };
  std::unordered_map<const Image*, RefusedSize> refusedSizes_;
  std::size_t copyBytes_ = 0;
  std::size_t copyBudget_ = kLeastCopyBudgetBytes;
  std::size_t screenWords_ = 0;
  long frame_ = 0;

  // What the target held after the last frame.
  DrawList previous_;
  const std::uint32_t* previousPixels_ = nullptr;
  // The layer: the leading items of `layerFrame_`, composed.
  std::vector<std::uint32_t> layer_;
  DrawList layerFrame_;
};

}  // namespace nestfall
