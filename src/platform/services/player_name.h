#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace nestfall {

/// The most characters a player's name may have.
inline constexpr std::size_t kLongestPlayerName = 16;

/// A player's name as the online leaderboard keeps it: `text` with spaces trimmed from both
/// ends, then 1 to kLongestPlayerName characters, each a letter of any script, a digit, a space,
/// "-" or "_". Nothing when `text` is not valid UTF-8 or breaks the rule.
[[nodiscard]] std::optional<std::string> PlayerName(std::string_view text);

}  // namespace nestfall
