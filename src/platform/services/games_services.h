#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace nestfall {

/// The games-services client: the local player's sign-in, score reports to leaderboards and the
/// leaderboard screen. Every result callback is called exactly once, on the main thread, at a
/// later frame.
class GamesServices {
 public:
  using ResultCallback = std::function<void(bool success)>;

  virtual ~GamesServices() = default;

  /// Makes this client the platform's social interface.
  virtual void Activate() = 0;
  virtual void AuthenticateLocalUser(ResultCallback done) = 0;
  virtual void ReportScore(std::int64_t score, std::string_view leaderboardId,
                           ResultCallback done) = 0;
  /// Shows the client's own leaderboard screen over the game.
  virtual void ShowLeaderboardUI(std::string_view leaderboardId) = 0;
};

}  // namespace nestfall
