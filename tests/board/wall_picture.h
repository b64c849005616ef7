#pragma once

#include <cctype>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/board_fixture.h"
#include "board/egg_cell.h"
#include "board/egg_kind.h"

namespace nestfall::testing {

/// A wall drawn as text, one string per row counted down from world y `top`: each cell takes two
/// characters and odd rows start one character in, so the picture shows the lattice.
///   R B G Y   red, blue, green and yellow eggs (colours 0 to 3)
///   r b g y   the same colours carrying an armed bomb
///   M         a multicolour egg
///   .         an empty cell
using Picture = std::vector<std::string>;

inline constexpr float kPictureTop = 5;

[[nodiscard]] inline Vector3 PictureCell(int row, int col, float top = kPictureTop) {
  return CellAt(row, col, top);
}

[[nodiscard]] inline int KindOf(char letter) {
  switch (letter) {
    case 'R':
    case 'r':
      return 0;
    case 'B':
    case 'b':
      return 1;
    case 'G':
    case 'g':
      return 2;
    case 'Y':
    case 'y':
      return 3;
    case 'M':
      return kMultiColorEgg;
    default:
      return -1;
  }
}

[[nodiscard]] inline char LetterOf(int kind, bool bomb) {
  const char letter = kind == kMultiColorEgg ? 'M' : "RBGYCPOW"[kind];
  return bomb ? static_cast<char>(letter - 'A' + 'a') : letter;
}

/// A readable test name from a table case's `name`: "a pair does not burst" gives
/// "APairDoesNotBurst".
template <class Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  std::string name;
  bool upper = true;
  for (const char c : info.param.name) {
    if (std::isalnum(static_cast<unsigned char>(c))) {
      name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
      upper = false;
    } else {
      upper = true;
    }
  }
  return name;
}

/// The eggs of a picture as the board's rules see them, row by row and left to right.
[[nodiscard]] inline EggCells CellsOfPicture(const Picture& picture, float top = kPictureTop) {
  EggCells cells;
  for (int row = 0; row < static_cast<int>(picture.size()); ++row) {
    const std::string& line = picture[static_cast<std::size_t>(row)];
    for (int at = row % 2; at < static_cast<int>(line.size()); at += 2) {
      const int kind = KindOf(line[static_cast<std::size_t>(at)]);
      if (kind < 0) continue;
      const bool bomb =
          std::islower(static_cast<unsigned char>(line[static_cast<std::size_t>(at)]));
      cells.push_back({PictureCell(row, (at - row % 2) / 2, top), kind, bomb});
    }
  }
  return cells;
}

/// The picture of `cells` with the eggs of `removal` gone, in the rows of `like`.
[[nodiscard]] inline Picture PictureWithout(const Picture& like, const Removal& removal) {
  Picture after = like;
  std::size_t index = 0;
  std::size_t next = 0;
  for (std::size_t row = 0; row < after.size(); ++row) {
    for (std::size_t at = row % 2; at < after[row].size(); at += 2) {
      if (KindOf(after[row][at]) < 0) continue;
      if (next < removal.eggs.size() && removal.eggs[next] == index) {
        after[row][at] = '.';
        ++next;
      }
      ++index;
    }
  }
  return after;
}

}  // namespace nestfall::testing
