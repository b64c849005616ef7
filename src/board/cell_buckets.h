#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "board/egg_cell.h"

namespace nestfall {

/// The cells sorted into squares a little wider than `radius`, so that every cell closer than
/// `radius` to a point lies in the point's square or one of the eight around it: a search of the
/// whole wall looks at a few neighbours per egg instead of every egg.
class CellBuckets {
 public:
  CellBuckets(const EggCells& cells, float radius) : side_(radius * kSideOverRadius) {
    entries_.reserve(cells.size());
    for (std::size_t i = 0; i < cells.size(); ++i) {
      entries_.emplace_back(KeyOf(Square(cells[i].position.x), Square(cells[i].position.y)), i);
    }
    std::sort(entries_.begin(), entries_.end());
    for (std::size_t begin = 0; begin < entries_.size();) {
      std::size_t end = begin;
      while (end < entries_.size() && entries_[end].first == entries_[begin].first) ++end;
      squares_.emplace(entries_[begin].first, std::pair{begin, end});
      begin = end;
    }
  }

  /// Calls `visit(index)` for every cell in the nine squares around `at`.
  template <class Visit>
  void ForEachNear(Vector3 at, Visit&& visit) const {
    const std::int64_t column = Square(at.x);
    const std::int64_t row = Square(at.y);
    for (std::int64_t r = row - 1; r <= row + 1; ++r) {
      for (std::int64_t c = column - 1; c <= column + 1; ++c) {
        const auto square = squares_.find(KeyOf(c, r));
        if (square == squares_.end()) continue;
        for (std::size_t e = square->second.first; e < square->second.second; ++e) {
          visit(entries_[e].second);
        }
      }
    }
  }

 private:
  // Wider than the radius by a margin that no rounding of a distance can cross.
  static constexpr float kSideOverRadius = 1.01f;
  // Squares are counted from far enough out that a wall never reaches the edge of the key.
  static constexpr std::int64_t kSquaresPerRow = std::int64_t{1} << 24;

  [[nodiscard]] std::int64_t Square(float coordinate) const {
    const float square = std::floor(coordinate / side_);
    // Far-off or broken positions all share the outermost square; they are still compared.
    return static_cast<std::int64_t>(std::clamp(square, -1.0e6f, 1.0e6f));
  }
  [[nodiscard]] static std::int64_t KeyOf(std::int64_t column, std::int64_t row) {
    return row * kSquaresPerRow + column;
  }

  float side_;
  std::vector<std::pair<std::int64_t, std::size_t>> entries_;
  // Where each square's cells stand in `entries_`.
  std::unordered_map<std::int64_t, std::pair<std::size_t, std::size_t>> squares_;
};

}  // namespace nestfall
