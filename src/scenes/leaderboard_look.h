#pragma once

#include "platform/services/leaderboard_screen.h"

namespace nestfall {

/// The leaderboard screen in the game's own look: the wooden-framed panel, a golden bar behind
/// the latest score and the game's pill button.
[[nodiscard]] LeaderboardStyle LeaderboardLook();

}  // namespace nestfall
