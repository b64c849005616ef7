#pragma once

#include <array>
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
#include "platform/render/text_setting.h"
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
  /// A stretch of one row, columns `from` to `to`.
  struct Span {
    int from;
    int to;
  };
  /// A picture as words at one size, with the runs of each row: the whole picture, or of one
  /// far larger than the screen only the part that shows.
  struct Copy {
    std::weak_ptr<const Image> source;
    int width = 0;
    int height = 0;
    int left = 0;  // where its words lie within the picture at its size
    int top = 0;
    std::vector<std::uint32_t> words;
    std::vector<Run> runs;
    std::vector<int> rowStarts;     // runs of row y: rowStarts[y] to rowStarts[y + 1]
    std::vector<Span> coveredRows;  // the longest opaque run of each row
    PixelBox content;               // where it is not transparent
    bool covers = false;            // some row's is long enough to spare what lies under it
    bool opaque = false;
    long lastUsed = 0;
    [[nodiscard]] std::size_t bytes() const {
      return words.size() * sizeof(std::uint32_t) + runs.size() * sizeof(Run) +
             rowStarts.size() * sizeof(int) + coveredRows.size() * sizeof(Span);
    }
  };
  /// A copy: the picture at a size, mirrored, turned by `turn` half degrees (0 upright), of
  /// which `window` is kept (empty: the whole).
  struct CopyKey {
    const Image* image;
    int width;
    int height;
    bool flipX;
    bool flipY;
    int turn;
    PixelBox window;
    bool operator==(const CopyKey&) const = default;
  };
  struct CopyKeyHash {
    std::size_t operator()(const CopyKey& key) const;
  };
  /// A text with its rim, as one picture: the rim's eight moves in whole pixels and its colour,
  /// and the text's own colour.
  struct RimKey {
    std::array<int, 2 * kRimDirections.size()> moves{};
    Color32 rim;
    Color32 text;
    bool operator==(const RimKey&) const = default;
  };
  struct Rimmed {
    RimKey key;
    std::unique_ptr<Copy> picture;
    int left = 0;  // where its corner lies from the text's
    int top = 0;
    long lastUsed = 0;
  };
  struct CachedText {
    std::unique_ptr<Copy> picture;  // none when the text cannot be set
    std::vector<Rimmed> rimmed;     // the text with rims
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
      bool ownSize = false;  // turned from the picture at its own size, not a copy at its size
      Color32 color;
      turned_picture::Placement sampled;  // a picture drawn from its own pixels, or turned
      bool operator==(const Key&) const = default;
    };
    Key key;
    std::size_t hash = 0;
    PixelBox box;                      // every pixel it may change, within the target
    const Copy* copy = nullptr;        // what a copy draws, or a sampled picture's pixels
    const Copy* turnedFrom = nullptr;  // a turn with no copy: the upright picture it turns
    const Image* image = nullptr;      // a sampled picture with no copy at its own size
  };

  static std::size_t HashOf(const Placed::Key& key);
  static turned_picture::Pixels PixelsOf(const Copy& copy);
  /// What the copy shows, its corner at (x, y).
  static PixelBox ShownBox(const Copy& copy, int x, int y);
  static void FindRuns(Copy& copy);
  /// Adds `run` of `row`, split into its opaque middles and the rest.
  static void AddRun(std::vector<Run>& runs, const std::uint32_t* row, Run run);
  /// Works out how the items from `from` on are drawn, skipping those that draw nothing.
  void Place(const DrawList& frame, std::size_t from, std::vector<Placed>& placed);
  void PlaceQuad(const DrawItem& item, std::vector<Placed>& placed);
  /// Leaves out of the items from `from` on what opaque bars drawn after them hide.
  void HideCovered(std::vector<Placed>& placed, std::size_t from);
  /// A picture turned by `turn` half degrees: from a copy of the turn, or turned as it is drawn.
  void PlaceTurned(const DrawItem& item, int turn, std::vector<Placed>& placed);
  void PlaceText(const DrawItem& item, std::vector<Placed>& placed);
  /// Marks where `placed_` differs from `previousPlaced_`.
  void MarkChanges();
  /// Draws `placed` within `clip`, over the layer, the clear colour, or what is there.
  void Compose(const std::vector<Placed>& placed, const Target& target, const PixelBox& clip,
               bool fromLayer, Color32 clearColor);
  static void DrawPlaced(const Placed& placed, const Target& target, const PixelBox& clip);
  /// Whether the item draws opaque stretches over whatever lies under them.
  static bool Covers(const Placed& placed);
  /// The columns that the covering item draws opaque on every row from `y0` to `y1`, which
  /// lie within its box.
  static Span CoveredSpan(const Placed& placed, int y0, int y1);
  /// The copy held under `key`, marked as used in this frame, or nullptr.
  const Copy* Held(const CopyKey& key);
  /// The picture at `width` x `height`, mirrored as asked, or nullptr when the budget cannot
  /// hold it. Only `window` of it is kept when that is not empty.
  const Copy* CopyFor(const std::shared_ptr<const Image>& image, int width, int height,
                      bool flipX = false, bool flipY = false, PixelBox window = {});
  /// The pixels of a copy of `width` x `height`, mirrored as asked: `window` of it.
  static std::vector<std::uint32_t> CopyWords(const Image& image, int width, int height, bool flipX,
                                              bool flipY, const PixelBox& window);
  /// Makes the layer out of the leading items' first copy when that alone covers the whole
  /// screen, opaque and as it is: the copy is needed for nothing else while the layer holds,
  /// and a screen-sized copy beside the layer would double what the backdrop takes.
  bool TakeForLayer(const std::vector<Placed>& leading, int width, int height);
  /// Half the size of a turned copy of a `width` x `height` picture, whole pixels.
  struct TurnedSize {
    int halfWidth;
    int halfHeight;
  };
  static TurnedSize TurnedSizeOf(int width, int height, int turn);
  /// The picture at `width` x `height` turned by `turn` half degrees, painted from `upright`,
  /// or nullptr.
  const Copy* TurnedCopyFor(const std::shared_ptr<const Image>& image, const Copy& upright,
                            int width, int height, bool flipX, bool flipY, int turn);
  bool MakeRoom(std::size_t bytes, bool turned);
  /// Whether a turn not yet copied holds: asked for in this frame or the one before as well.
  /// A tumbling chip turns on every frame, and a copy made for one frame costs more than
  /// drawing it turned straight from its picture.
  bool TurnHolds(const CopyKey& key);
  /// Whether a picture that holds its most sizes may take one more: only a size asked for in
  /// the frame before as well, which then takes the place of the size longest unused.
  bool MakeRoomForSize(const CopyKey& key);
  /// Books a copy that is about to go out of the cache.
  void Forget(const CopyKey& key, const Copy& copy);
  const Copy& Keep(const CopyKey& key, Copy copy);
  /// The text's picture, set at the item's size or, while the text grows or shrinks, the one
  /// set at another size with the scale to draw it at; nullptr when it cannot be set.
  CachedText* TextFor(const DrawItem& item, float& scale);
  /// The text's picture with the rim `key` asks for, made when first asked.
  const Rimmed& RimmedText(CachedText& text, const RimKey& key);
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
  // The window of each large picture (at a size, mirrored as drawn) first copied in part, with
  // the frame it was last asked for in.
  struct FirstWindow {
    PixelBox window;
    long lastUsed = 0;
  };
  std::unordered_map<CopyKey, FirstWindow, CopyKeyHash> firstWindows_;
  // Sizes refused, with the frame they were last asked for in.
  std::unordered_map<CopyKey, long, CopyKeyHash> refusedSizes_;
  // Turns not copied, with the frame they were last asked for in.
  std::unordered_map<CopyKey, long, CopyKeyHash> uncopiedTurns_;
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
  // Scratch for MarkChanges: the last frame's items by hash, this frame's hashes, and counts
  // of the last frame's items drawn again.
  std::vector<std::pair<std::size_t, std::size_t>> beforeByHash_;
  std::vector<std::size_t> nowHashes_;
  std::vector<std::size_t> kept_;
  // Scratch for Compose: the items that cover, and the covered stretches of a row.
  std::vector<const Placed*> covers_;
  std::vector<Span> covered_;
  // Scratch for HideCovered: the opaque bars among the items.
  std::vector<std::size_t> bars_;
  // The layer: the leading items of `layerFrame_`, composed.
  std::vector<std::uint32_t> layer_;
  DrawList layerFrame_;
};

}  // namespace nestfall
