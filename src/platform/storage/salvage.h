#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace nestfall {

class Database;
class Log;

/// How many rows of each table a damaged file gave up.
struct SalvageCount {
  std::vector<std::pair<std::string, int>> rows;

  /// "rows of it that still read (prefs 14, leaderboard 2, analytics_events 0)".
  [[nodiscard]] std::string Describe() const;
};

/// Copies every row of the game's tables that still reads in the damaged store at `copy`, a
/// private copy of it (see ScratchCopy), into `into`, table by table in the order the schema
/// gives (preferences first), in one transaction. A table whose schema text was changed is read
/// as the game makes it; rows on pages that cannot be read are stepped over. Rows `into`
/// already holds under the same key stay.
SalvageCount Salvage(const std::filesystem::path& copy, Database& into, Log& log);

}  // namespace nestfall
