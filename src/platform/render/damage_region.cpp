/*
 * Tracks which parts of a screen changed, as a grid of tiles, and turns the marks into rectangles.
 * Reset must come first, since it sizes the grid the other methods index. Add and AddAll mark
 * tiles and drop the cached result; Rectangles rebuilds it on the next call and otherwise hands
 * back the same list.
 */
#include "platform/render/damage_region.h"

#include <algorithm>

namespace nestfall {

void DamageRegion::Reset(int width, int height) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  // Rounds up so a partial tile at the edge counts: 20 pixels give (20 + 7) / 8 = 3 columns.
  columns_ = (width_ + kTilePixels - 1) / kTilePixels;
  rows_ = (height_ + kTilePixels - 1) / kTilePixels;
  tiles_.assign(static_cast<std::size_t>(columns_) * rows_, 0);
  // An empty range: the first Add on a row replaces both ends through min and max, and an unmarked
  // row is skipped in Rectangles.
  marked_.assign(static_cast<std::size_t>(rows_), {columns_, 0});
  any_ = false;
  whole_ = false;
  rectanglesMade_ = false;
}

void DamageRegion::Add(const PixelBox& box) {
  const PixelBox clipped = box.Meet({0, 0, width_, height_});
  if (clipped.empty() || whole_) return;
  const int column0 = clipped.x0 / kTilePixels;
  // x1 is exclusive, so a box ending at 16 stops at column 15 / 8 = 1.
  const int column1 = (clipped.x1 - 1) / kTilePixels;
  for (int row = clipped.y0 / kTilePixels; row <= (clipped.y1 - 1) / kTilePixels; ++row) {
    std::uint8_t* tile = &tiles_[static_cast<std::size_t>(row) * columns_];
    std::fill(tile + column0, tile + column1 + 1, std::uint8_t{1});
    Columns& marked = marked_[static_cast<std::size_t>(row)];
    marked.first = std::min(marked.first, column0);
    marked.end = std::max(marked.end, column1 + 1);
  }
  any_ = true;
  rectanglesMade_ = false;
}

void DamageRegion::AddAll() {
  if (width_ == 0 || height_ == 0) return;
  std::fill(tiles_.begin(), tiles_.end(), std::uint8_t{1});
  std::fill(marked_.begin(), marked_.end(), Columns{0, columns_});
  any_ = true;
  whole_ = true;
  rectanglesMade_ = false;
}

const std::vector<PixelBox>& DamageRegion::Rectangles() {
  if (rectanglesMade_) return rectangles_;
  rectanglesMade_ = true;
  rectangles_.clear();
  if (whole_) {
    rectangles_.push_back({0, 0, width_, height_});
    return rectangles_;
  }
  if (!any_) return rectangles_;
  // The rectangles that reach down to the row above, left to right: a run of the same columns
  // on this row carries one further down.
  std::vector<std::size_t> open;
  std::vector<std::size_t> stillOpen;
  for (int row = 0; row < rows_; ++row) {
    const std::uint8_t* tile = &tiles_[static_cast<std::size_t>(row) * columns_];
    const int top = row * kTilePixels;
    const int bottom = std::min(top + kTilePixels, height_);
    stillOpen.clear();
    std::size_t next = 0;
    const Columns& marked = marked_[static_cast<std::size_t>(row)];
    for (int column = marked.first; column < marked.end;) {
      if (!tile[column]) {
        ++column;
        continue;
      }
      const int start = column;
      while (column < marked.end && tile[column]) ++column;
      const int x0 = start * kTilePixels;
      const int x1 = std::min(column * kTilePixels, width_);
      while (next < open.size() && rectangles_[open[next]].x0 < x0) ++next;
      // Only an identical span continues a rectangle; a wider or narrower run starts a new one, so
      // rectangles never overlap.
      if (next < open.size() && rectangles_[open[next]].x0 == x0 &&
          rectangles_[open[next]].x1 == x1) {
        rectangles_[open[next]].y1 = bottom;
        stillOpen.push_back(open[next++]);
      } else {
        stillOpen.push_back(rectangles_.size());
        rectangles_.push_back({x0, top, x1, bottom});
      }
    }
    // A rectangle not extended on this row is dropped here, so it cannot resume below a gap.
    open.swap(stillOpen);
  }
  return rectangles_;
}

}  // namespace nestfall
