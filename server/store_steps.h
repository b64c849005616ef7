#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <tuple>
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

/// A player number no player has: a board read with it shows no one's own place.
inline constexpr std::int64_t kNoPlayer = -1;

/// The most events one statement stores; a bigger batch takes several.
inline constexpr std::size_t kLargestEventsInsert = 100;

/// The statement storing `count` (1 to kLargestEventsInsert) events of one player ($1) at one
/// time ($2), their names being $3, $4, ...: one statement per batch instead of one per event.
/// Each text is made once and kept, so the stores' prepared statements (found by the text's
/// address) stay few.
inline const char* EventsInsert(std::size_t count) {
  static const std::vector<std::string> statements = [] {
    std::vector<std::string> made{""};
    std::string text = sql::kInsertEvents;
    for (std::size_t n = 1; n <= kLargestEventsInsert; ++n) {
      text += (n == 1 ? " ($1, $" : ", ($1, $") + std::to_string(n + 2) + ", $2)";
      made.push_back(text);
    }
    return made;
  }();
  return statements.at(count).c_str();
}

/// Calls `insert(statement, names)` for each run of at most kLargestEventsInsert of `names`.
template <class Insert>
void InsertEvents(const std::vector<std::string>& names, Insert&& insert) {
  for (std::size_t first = 0; first < names.size(); first += kLargestEventsInsert) {
    const std::size_t count = std::min(kLargestEventsInsert, names.size() - first);
    insert(EventsInsert(count), std::vector<std::string_view>(
                                    names.begin() + static_cast<std::ptrdiff_t>(first),
                                    names.begin() + static_cast<std::ptrdiff_t>(first + count)));
  }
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

/// A leaderboard read from the rows of sql::kBoard, each with its part (0 the best, 1 the player,
/// 2 above them, 3 below them) and, for the player and their neighbours, its rank; the best are
/// ranked by their order, equal scores sharing a rank. The rows may come in any order.
inline BoardView ShownBoard(std::vector<std::pair<std::int64_t, BoardEntry>> rows) {
  std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
    return std::tuple(a.first, -a.second.score, a.second.at, a.second.player) <
           std::tuple(b.first, -b.second.score, b.second.at, b.second.player);
  });
  BoardView board;
  for (auto& [part, entry] : rows) {
    if (part == 0) {
      const bool tied = !board.top.empty() && board.top.back().score == entry.score;
      entry.rank = tied ? board.top.back().rank : static_cast<std::int64_t>(board.top.size()) + 1;
      board.top.push_back(std::move(entry));
    } else if (part == 1) {
      board.standing = std::move(entry);
    } else {
      board.around.push_back(std::move(entry));
    }
  }
  return board;
}

}  // namespace nestfall::server
