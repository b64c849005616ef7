#pragma once

#include "board/egg_cell.h"
#include "board/lattice.h"

namespace nestfall {

/// Points for each egg a blast takes.
inline constexpr int kBlastPoints = 10;
/// A grenade explodes on an egg this close (inclusive): half a column pitch.
inline constexpr float kGrenadeContact = kOddRowOffset;
/// Eggs strictly closer than this to the blast point are blasted.
inline constexpr float kBlastRadius = 3;

/// Whether a grenade at `at` touches an egg, so that it explodes there.
[[nodiscard]] bool GrenadeTouches(const EggCells& cells, Vector3 at);

/// The eggs a grenade exploding at `at` takes: those closer than kBlastRadius and below
/// kUpperPlayLimit, in board order, kBlastPoints each.
[[nodiscard]] Removal GrenadeBlast(const EggCells& cells, Vector3 at);

}  // namespace nestfall
