/*
 * Keeps scores in the database and answers through the main-thread queue. ReportScore inserts a
 * row, and ShowLeaderboardUI reads the best rows through TopScores and passes them to the screen.
 * Both statements are prepared once and must be reset after each use.
 */
#include "platform/services/local_games_services.h"

#include "platform/services/main_thread_queue.h"

namespace nestfall {

// In the query behind top_, the fourth column is 1 for the row with the leaderboard's highest id,
// the latest report, and 0 for the others. That row may fall outside the limit, and then no row is
// highlighted.
LocalGamesServices::LocalGamesServices(Database& database, MainThreadQueue& mainThread,
                                       LeaderboardScreen& screen, std::string playerName)
    : database_(database),
      mainThread_(mainThread),
      screen_(screen),
      playerName_(std::move(playerName)),
      insert_(database.Prepare(
          "INSERT INTO leaderboard (leaderboard_id, player, score) VALUES (?1, ?2, ?3)")),
      top_(database.Prepare(
          "SELECT player, score, substr(reported_at, 1, 10), "
          "id = (SELECT max(id) FROM leaderboard WHERE leaderboard_id = ?1) FROM leaderboard "
          "WHERE leaderboard_id = ?1 ORDER BY score DESC, id ASC LIMIT ?2")) {}

void LocalGamesServices::AuthenticateLocalUser(ResultCallback done) {
  signedIn_ = true;
  Answer(std::move(done), true);
}

void LocalGamesServices::ReportScore(std::int64_t score, std::string_view leaderboardId,
                                     ResultCallback done) {
  insert_.Bind(1, leaderboardId).Bind(2, playerName_).Bind(3, score);
  const bool stored = insert_.Step() == Database::Statement::Result::kDone;
  insert_.Reset();
  if (!stored) database_.ReportFailure("write");
  Answer(std::move(done), stored);
}

void LocalGamesServices::ShowLeaderboardUI(std::string_view leaderboardId) {
  screen_.Open(TopScores(leaderboardId, LeaderboardScreen::kShownScores));
}

std::vector<LeaderboardRow> LocalGamesServices::TopScores(std::string_view leaderboardId,
                                                          int count) {
  std::vector<LeaderboardRow> rows;
  top_.Bind(1, leaderboardId).Bind(2, static_cast<std::int64_t>(count));
  Database::Statement::Result result;
  // The loop ends on kDone or on kError; after an error the rows read so far are still returned.
  while ((result = top_.Step()) == Database::Statement::Result::kRow) {
    rows.push_back(
        {top_.ColumnText(0), top_.ColumnInt(1), top_.ColumnText(2), top_.ColumnInt(3) != 0});
  }
  top_.Reset();
  if (result == Database::Statement::Result::kError) database_.ReportFailure("read");
  return rows;
}

// Posting keeps the callback from running inside the caller's own call. An empty callback is
// dropped here, because calling an empty std::function throws.
void LocalGamesServices::Answer(ResultCallback done, bool success) {
  if (!done) return;
  mainThread_.Post([done = std::move(done), success] { done(success); });
}

}  // namespace nestfall
