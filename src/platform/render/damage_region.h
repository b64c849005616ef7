#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/pixel_target.h"

namespace nestfall {

/// The part of a screen that changed between two frames, kept as square tiles so that many
/// small changes (a falling egg, a ticking score) add up to a few rectangles to draw and show.
class DamageRegion {
 public:
  static constexpr int kTilePixels = 8;

  /// Forgets what was marked; the screen is `width` x `height` pixels.
  void Reset(int width, int height);
  /// Marks the tiles `box` touches (clipped to the screen).
  void Add(const PixelBox& box);
  void AddAll();
  [[nodiscard]] bool empty() const { return !any_; }
  [[nodiscard]] bool whole() const { return whole_; }
  /// The marked tiles as rectangles within the screen: runs of tiles along a row, runs of equal
  /// width and place in the rows below joined to them. Top to bottom, left to right.
  [[nodiscard]] const std::vector<PixelBox>& Rectangles();

 private:
  int width_ = 0;
  int height_ = 0;
  int columns_ = 0;
  int rows_ = 0;
  bool any_ = false;
  bool whole_ = false;
  bool rectanglesMade_ = false;
  std::vector<std::uint8_t> tiles_;
  /// The marked tiles of each row lie from column `first` up to `end`.
  struct Columns {
    int first;
    int end;
  };
  std::vector<Columns> marked_;
  std::vector<PixelBox> rectangles_;
};

}  // namespace nestfall
