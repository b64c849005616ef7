#pragma once

#include <optional>

#include "round/aim_view.h"

namespace nestfall {

/// What the live endless round shows whoever aims at it, or nothing when none is running.
[[nodiscard]] std::optional<AimView> LookAtEndlessRound(Engine& engine);

}  // namespace nestfall
