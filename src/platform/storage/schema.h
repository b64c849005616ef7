#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace nestfall {

class Database;

/// The game's tables, declared once: the migrations below make them, version by version, and
/// the check at open compares a stored file with what those migrations make.
///
///   prefs (key TEXT PRIMARY KEY, value)   integers stored as INTEGER, texts as TEXT
///   leaderboard (id INTEGER PRIMARY KEY, leaderboard_id TEXT, player TEXT, score INTEGER,
///                reported_at TEXT)        one row per score report; time in UTC, ISO 8601
///   analytics_events (id INTEGER PRIMARY KEY, name TEXT, logged_at TEXT)
///                                         one row per event; time in UTC, ISO 8601
///   online_outbox (id INTEGER PRIMARY KEY, kind TEXT, body TEXT, queued_at TEXT)   (version 2)
///                                         what the online client has still to send: a "score"
///                                         (its request's JSON) or an "event" (its name)
///
/// A table added later is a new migration with the next version number: the check then covers
/// it too, and files of the version before are brought up to it at their next open. The number
/// a file has reached is its PRAGMA user_version.
struct Schema {
  /// The version the last migration brings a file to.
  static constexpr int kVersion = 2;

  struct Migration {
    /// The version the file has once this has run.
    int version;
    std::string_view sql;
  };

  /// Every migration in order; the last one brings a file to kVersion.
  static std::span<const Migration> Migrations();
  /// The names of the tables and indexes the migrations make.
  static std::vector<std::string> ObjectNames();

  /// Every table the migrations make, in the order a damaged file gives up its rows: the
  /// preferences first, then the others by name.
  static std::vector<std::string> TablesBySalvageOrder();

  /// How the tables and indexes of `stored`, a file at `version`, differ from what the
  /// migrations up to that version make; empty when they agree. A file from a later version only
  /// needs the tables and columns this build knows, in their places.
  static std::string Difference(Database& stored, int version);

  /// The columns of `table` as this version makes it, in their order; none for a table it does
  /// not make.
  static std::vector<std::string> Columns(std::string_view table);

  /// The statement that makes `table` as the migrations up to `version` leave it; empty when
  /// they make no such table.
  static std::string CreateStatement(std::string_view table, int version);
};

}  // namespace nestfall
