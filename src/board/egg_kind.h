#pragma once

namespace nestfall {

// An egg's kind is the 32-bit `eggIndex` of its EggState: 0 to 7 a colour, 50 the multicolour
// egg, 100 and above a grenade.

/// Colours run from 0 to kColourCount - 1; every per-colour template array holds this many.
inline constexpr int kColourCount = 8;
/// Matches every colour; the endless round only.
inline constexpr int kMultiColorEgg = 50;
/// The kind the endless cannon loads as a grenade; every kind from it up is a grenade.
inline constexpr int kGrenadeEgg = 100;

[[nodiscard]] constexpr bool IsGrenade(int eggIndex) { return eggIndex >= kGrenadeEgg; }

}  // namespace nestfall
