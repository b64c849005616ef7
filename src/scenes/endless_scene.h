#pragma once

#include <optional>

#include "shooter/autoplayer.h"

namespace nestfall {

class Engine;

/// What the autoplayer sees of the live endless round, or nothing when none is running.
[[nodiscard]] std::optional<AutoplayView> LookAtEndlessRound(Engine& engine);

}  // namespace nestfall
