#pragma once

#include <optional>

#include "autoplay/autoplayer.h"

namespace nestfall {

class Engine;

/// What the autoplayer sees of the live endless round, or nothing when none is running.
[[nodiscard]] std::optional<AutoplayView> LookAtEndlessRound(Engine& engine);

/// What the autoplayer sees of the live puzzle round, or nothing when none is running.
[[nodiscard]] std::optional<AutoplayView> LookAtPuzzleRound(Engine& engine);

/// What the autoplayer sees of whichever round is running.
[[nodiscard]] std::optional<AutoplayView> LookAtLiveRound(Engine& engine);

}  // namespace nestfall
