#pragma once

#include <array>
#include <cstddef>

namespace nestfall {

/// The row of a table by colour count that holds for `colours`: the first whose `upToColours`
/// the count does not exceed. Every such table ends with a row for any count.
template <class Row, std::size_t N>
[[nodiscard]] constexpr const Row& RowForColours(const std::array<Row, N>& rows, int colours) {
  for (const Row& row : rows) {
    if (colours <= row.upToColours) return row;
  }
  return rows.back();
}

}  // namespace nestfall
