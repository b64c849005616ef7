#pragma once

#include <optional>

#include "round/aim_view.h"

namespace nestfall {

/// What the live puzzle round shows whoever aims at it, or nothing when none is running. It is
/// ready for a shot only once the last one has landed, as a careful player aims.
[[nodiscard]] std::optional<AimView> LookAtPuzzleRound(Engine& engine);

}  // namespace nestfall
