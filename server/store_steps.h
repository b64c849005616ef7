#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "board_queries.h"
#include "storage.h"

namespace nestfall::server {

/// A migration statement with "{ID}" replaced by the store's own generated key.
inline std::string WithKeyType(std::string_view statement, std::string_view keyType) {
  std::string text(statement);
  for (std::size_t at; (at = text.find("{ID}")) != std::string::npos;) {
    text.replace(at, 4, keyType);
  }
  return text;
}

/// Keeps an accepted score and moves the player's best (and the count of players per best
/// score) when it beats it, inside the caller's transaction. `query` runs SQL with whole-number
/// values and returns its rows of whole numbers. Returns the rank of the player's best.
template <class Query>
std::int64_t KeepScore(Query&& query, std::int64_t player, std::int64_t round, std::int64_t score,
                       std::int64_t now) {
  query(sql::kInsertScore, {round, player, score, now});
  const auto best = query(sql::kBestOf, {player});
  std::int64_t kept = score;
  if (best.empty()) {
    query(sql::kInsertBest, {player, score, now});
    query(sql::kCountScore, {score});
    query(sql::kCountBucket, {score});
  } else if (score > best[0][0]) {
    query(sql::kUncountScore, {best[0][0]});
    query(sql::kUncountBucket, {best[0][0]});
    query(sql::kUpdateBest, {player, score, now});
    query(sql::kCountScore, {score});
    query(sql::kCountBucket, {score});
  } else {
    kept = best[0][0];
  }
  return query(sql::kRankOf, {kept}).at(0).at(0);
}

/// Ranks a list that starts at the top of the board: equal scores share a rank.
inline void RankInOrder(std::vector<BoardEntry>& entries) {
  for (std::size_t i = 0; i < entries.size(); ++i) {
    entries[i].rank = i > 0 && entries[i].score == entries[i - 1].score
                          ? entries[i - 1].rank
                          : static_cast<std::int64_t>(i) + 1;
  }
}

/// The players above (nearest first) and below (nearest first) in board order, each ranked.
inline std::vector<BoardEntry> JoinAround(std::vector<BoardEntry> above,
                                          std::vector<BoardEntry> below,
                                          const std::function<std::int64_t(std::int64_t)>& rankOf) {
  std::vector<BoardEntry> around(above.rbegin(), above.rend());
  around.insert(around.end(), below.begin(), below.end());
  for (BoardEntry& entry : around) entry.rank = rankOf(entry.score);
  return around;
}

}  // namespace nestfall::server
