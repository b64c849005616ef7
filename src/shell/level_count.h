#pragma once

namespace nestfall {

/// The puzzle round's levels are numbered 1 to kLevelCount.
inline constexpr int kLevelCount = 25;

}  // namespace nestfall
