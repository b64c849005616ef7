#pragma once

namespace nestfall {

/// One cell of a level as the level reader collects it before placing it: the row counted from
/// the top, the column counted from the left, and the egg kind.
struct Egg {
  Egg(int row, int col, int type) : row(row), col(col), type(type) {}

  int row;
  int col;
  int type;
};

}  // namespace nestfall
