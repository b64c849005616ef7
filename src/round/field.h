#pragma once

#include "board/lattice.h"

namespace nestfall {

/// The inner faces of the side walls, at the outer edges of a wide row's end cells, in world
/// units either side of the middle.
inline constexpr float kFieldHalfWidth = kColumnPitch * (kWideRowCells - 1) / 2 + kOddRowOffset;

}  // namespace nestfall
