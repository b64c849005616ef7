#pragma once

#include <string>
#include <vector>

#include "platform/services/games_services.h"
#include "platform/services/leaderboard_screen.h"
#include "platform/storage/database.h"

namespace nestfall {

class MainThreadQueue;

/// Games services on this device: the local user signs in at once, scores go to the
/// `leaderboard` table, and the leaderboard screen lists the best of them. Results are handed
/// back at the start of the next frame.
class LocalGamesServices : public GamesServices {
 public:
  /// None of the three is owned; all must outlive this.
  LocalGamesServices(Database& database, MainThreadQueue& mainThread, LeaderboardScreen& screen,
                     std::string playerName);

  void Activate() override { activated_ = true; }
  void AuthenticateLocalUser(ResultCallback done) override;
  void ReportScore(std::int64_t score, std::string_view leaderboardId,
                   ResultCallback done) override;
  void ShowLeaderboardUI(std::string_view leaderboardId) override;

  /// The best `count` scores of a leaderboard, best first; equal scores in the order reported.
  [[nodiscard]] std::vector<LeaderboardRow> TopScores(std::string_view leaderboardId, int count);

  /// The name new reports are kept under.
  void SetPlayerName(std::string name) { playerName_ = std::move(name); }

  [[nodiscard]] bool activated() const { return activated_; }
  [[nodiscard]] bool signedIn() const { return signedIn_; }

 private:
  void Answer(ResultCallback done, bool success);

  Database& database_;
  MainThreadQueue& mainThread_;
  LeaderboardScreen& screen_;
  std::string playerName_;
  Database::Statement insert_;
  Database::Statement top_;
  bool activated_ = false;
  bool signedIn_ = false;
};

}  // namespace nestfall
