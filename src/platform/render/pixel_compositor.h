#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/damage_region.h"
#include "platform/render/draw_list.h"
#include "platform/render/font_cache.h"
#include "platform/render/pixel_target.h"
#include "platform/render/turned_picture.h"

namespace nestfall {

class Log;

/// Draws frames on the CPU into 32-bit pixels (0xAARRGGBB words: SDL's ARGB8888, or the
/// window surface of a 24-bit display).
///
/// Pictures are kept as copies at the size they are drawn, tinted as they are drawn, so a
/// pulsing colour costs no new copy; a turned picture is copied at its turn rounded to half a
/// degree. The copies stay within a fixed budget, checked before one is made, and anything
/// larger is drawn straight from its picture over the visible part only. The leading items that
/// stay the same from frame to frame (the backdrop, the walls) are composed once into a layer
/// that later frames start from. Into a target that still holds the last frame, only the pixels
/// that change are drawn again: each item is compared with the last frame's by the whole pixels
/// it lands on, and the screen tiles that an item left, reached or changed on are composed anew.
class PixelCompositor {
 public:
  using Target = PixelTarget;

  /// `fontFile` replaces the system font when not empty; `log` must outlive the compositor.
  PixelCompositor(std::filesystem::path fontFile, Log& log);
  ~PixelCompositor();
  PixelCompositor(const PixelCompositor&) = delete;
  PixelCompositor& operator=(const PixelCompositor&) = delete;

  /// Draws `frame` into `target`. A target that still holds the last frame drawn into it is
  /// drawn only where the frame changes it; false when nothing changed.
  bool Draw(const DrawList& frame, const Target& target);
  /// The rectangles the last Draw changed, within the target.
  [[nodiscard]] const std::vector<PixelBox>& changedRectangles() { return changed_.Rectangles(); }
  /// The next frame is drawn whole, whatever the target holds.
  void ForgetTarget();

  /// Picture copies and text pictures currently held, and the bytes the copies take.
  [[nodiscard]] std::size_t cachedPictureCount() const { return copies_.size(); }
  [[nodiscard]] std::size_t cachedTextCount() const { return texts_.size(); }
  [[nodiscard]] std::size_t cachedPictureBytes() const { return copyBytes_; }
  /// Most bytes the picture copies may take: a few screens of the last target drawn into.
  [[nodiscard]] std::size_t copyBudgetBytes() const { return copyBudget_; }
  /// Most bytes the turned copies among them may take: one screen.
  [[nodiscard]] std::size_t turnedCopyBudgetBytes() const { return turnedBudget_; }
  [[nodiscard]] std::size_t turnedCopyBytes() const { return turnedBytes_; }
  static constexpr std::size_t kLeastCopyBudgetBytes = 8u << 20;
  static constexpr std::size_t kLeastTurnedBudgetBytes = 1u << 20;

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
  /// A copy: the picture at a size, mirrored, turned by `turn` half degrees (0 upright).
  struct CopyKey {
    const Image* image;
    int width;
    int height;
    bool flipX;
    bool flipY;
    int turn;
    bool operator==(const CopyKey&) const = default;
  };
  struct CopyKeyHash {
    std::size_t operator()(const CopyKey& key) const;
  };
  struct CachedText {
    std::unique_ptr<Copy> picture;  // none when the text cannot be set
    long lastUsed = 0;
  };

  /// How one item of the frame is drawn, worked out once a frame, and what decides its pixels.
  struct Placed {
    enum class How : std::uint8_t { kFill, kCopy, kSampled };
    /// Equal keys draw equal pixels.
    struct Key {
      How how = How::kFill;
      const void* picture = nullptr;  // the item's picture, or its text's
      int x = 0;                      // a copy's corner, or a fill's box
      int y = 0;
      int width = 0;
      int height = 0;
      int turn = 0;
      bool flipX = false;
      bool flipY = false;
      Color32 color;
      turned_picture::Placement sampled;  // a picture drawn from its own pixels
      bool operator==(const Key&) const = default;
    };
    Key key;
    std::size_t hash = 0;
    PixelBox box;                  // every pixel it may change, within the target
    const Copy* copy = nullptr;    // what a copy draws, or a sampled picture's pixels
    const Image* image = nullptr;  // a sampled picture with no copy at its own size
  };

  static std::size_t HashOf(const Placed::Key& key);
  static void FindRuns(Copy& copy);
  /// Adds `run` of `row`, split into its opaque middles and the rest.
  static void AddRun(std::vector<Run>& runs, const std::uint32_t* row, Run run);
  /// Works out how the items from `from` on are drawn, skipping those that draw nothing.
  void Place(const DrawList& frame, std::size_t from, std::vector<Placed>& placed);
  void PlaceQuad(const DrawItem& item, std::vector<Placed>& placed);
  void PlaceText(const DrawItem& item, std::vector<Placed>& placed);
  /// Marks where `placed_` differs from `previousPlaced_`.
  void MarkChanges();
  /// Draws `placed` within `clip`, over the layer, the clear colour, or what is there.
  void Compose(const std::vector<Placed>& placed, const Target& target, const PixelBox& clip,
               bool fromLayer, Color32 clearColor);
  static void DrawPlaced(const Placed& placed, const Target& target, const PixelBox& clip);
  /// The copy held under `key`, marked as used in this frame, or nullptr.
  const Copy* Held(const CopyKey& key);
  /// The picture at `width` x `height`, mirrored as asked, or nullptr when the budget cannot
  /// hold it.
  const Copy* CopyFor(const std::shared_ptr<const Image>& image, int width, int height,
                      bool flipX = false, bool flipY = false);
  /// The picture at `width` x `height` turned by `turn` half degrees, or nullptr.
  const Copy* TurnedCopyFor(const std::shared_ptr<const Image>& image, int width, int height,
                            bool flipX, bool flipY, int turn);
  bool MakeRoom(std::size_t bytes, bool turned);
  /// Whether a picture that holds its most sizes may take one more: only a size asked for in
  /// the frame before as well, which then takes the place of the size longest unused.
  bool MakeRoomForSize(const CopyKey& key);
  /// Books a copy that is about to go out of the cache.
  void Forget(const CopyKey& key, const Copy& copy);
  const Copy& Keep(const CopyKey& key, Copy copy);
  /// The text's picture, set at the item's size or, while the text grows or shrinks, the one
  /// set at another size with the scale to draw it at; nullptr when it cannot be set.
  const Copy* TextFor(const DrawItem& item, float& scale);
  void DropUnused();

  Log& log_;
  FontCache fonts_;
  std::unordered_map<CopyKey, Copy, CopyKeyHash> copies_;
  std::unordered_map<std::string, CachedText> texts_;
  /// One text (its words, weight and alignment) at whatever size: the size it was last set at
  /// and the size asked for last.
  struct TextSizes {
    std::string setKey;
    int setSize = 0;
    long setUsed = 0;
    int askedSize = 0;
    long askedFrame = 0;
    bool scaled = false;
  };
  std::unordered_map<std::string, TextSizes> textSizes_;
  std::unordered_map<const Image*, int> sizesHeld_;
  // Sizes refused, with the frame they were last asked for in.
  std::unordered_map<CopyKey, long, CopyKeyHash> refusedSizes_;
  std::size_t copyBytes_ = 0;
  std::size_t turnedBytes_ = 0;
  std::size_t copyBudget_ = kLeastCopyBudgetBytes;
  std::size_t turnedBudget_ = kLeastTurnedBudgetBytes;
  std::size_t screenWords_ = 0;
  PixelBox screen_;
  int largeCopies_ = 0;
  // The frame being drawn: copies and texts used in it are marked with it.
  long frame_ = 1;

  // What the target held after the last frame: the items, and how they were drawn.
  DrawList previous_;
  std::vector<Placed> previousPlaced_;
  std::vector<Placed> placed_;
  const std::uint32_t* previousPixels_ = nullptr;
  std::size_t previousFromLayer_ = 0;
  DamageRegion changed_;
  // The layer: the leading items of `layerFrame_`, composed.
  std::vector<std::uint32_t> layer_;
  DrawList layerFrame_;
};

}  // namespace nestfall
