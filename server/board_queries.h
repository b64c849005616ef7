#pragma once

#include <vector>

// The SQL both stores share, written once. Every value is a parameter $1, $2, ...: PostgreSQL
// numbers them so; the SQLite store binds each by that name.

namespace nestfall::server::sql {

/// Migrations, in order: migration N takes the schema from version N-1 to N.
/// Types are the ones both databases read (BIGINT, TEXT); "{ID}" stands for each store's own
/// generated key.
inline const std::vector<std::vector<const char*>> kMigrations = {
    {
        "CREATE TABLE players (id {ID}, name TEXT NOT NULL, "
        "token_digest TEXT NOT NULL UNIQUE, created_at BIGINT NOT NULL)",
        "CREATE TABLE rounds (id {ID}, player_id BIGINT NOT NULL REFERENCES players(id), "
        "seed BIGINT NOT NULL, issued_at BIGINT NOT NULL, used_at BIGINT)",
        // Every accepted score, one per round.
        "CREATE TABLE scores (round_id BIGINT PRIMARY KEY REFERENCES rounds(id), "
        "player_id BIGINT NOT NULL REFERENCES players(id), score BIGINT NOT NULL, "
        "played_at BIGINT NOT NULL)",
        // Each player's best: what the board lists.
        "CREATE TABLE best_scores (player_id BIGINT PRIMARY KEY REFERENCES players(id), "
        "score BIGINT NOT NULL, played_at BIGINT NOT NULL)",
        "CREATE INDEX best_scores_by_rank ON best_scores (score DESC, played_at, player_id)",
        // How many players hold each best score: a rank is one plus the players above, summed over
        // the distinct scores above instead of counted over the players.
        "CREATE TABLE score_counts (score BIGINT PRIMARY KEY, players BIGINT NOT NULL)",
        "CREATE TABLE events (id {ID}, player_id BIGINT NOT NULL REFERENCES "
        "players(id), name TEXT NOT NULL, logged_at BIGINT NOT NULL)",
    },
    {
        // The players per thousand points as well: a rank then sums a few hundred buckets above and
        // the scores within its own bucket, however many players and scores the board holds.
        "CREATE TABLE score_buckets (bucket BIGINT PRIMARY KEY, players BIGINT NOT NULL)",
        "INSERT INTO score_buckets (bucket, players) "
        "SELECT score / 1000, SUM(players) FROM score_counts GROUP BY score / 1000",
    }};

inline constexpr const char* kCreateMigrations =
    "CREATE TABLE IF NOT EXISTS schema_migrations (version BIGINT PRIMARY KEY, "
    "applied_at BIGINT NOT NULL)";
inline constexpr const char* kSchemaVersion =
    "SELECT COALESCE(MAX(version), 0) FROM schema_migrations";
inline constexpr const char* kMigrated =
    "INSERT INTO schema_migrations (version, applied_at) VALUES ($1, $2)";

inline constexpr const char* kInsertPlayer =
    "INSERT INTO players (name, token_digest, created_at) VALUES ($1, $2, $3) RETURNING id";
inline constexpr const char* kInsertRound =
    "INSERT INTO rounds (player_id, seed, issued_at) VALUES ($1, $2, $3) RETURNING id";
/// Followed by one "($1, $N, $2)" per event (see EventsInsert).
inline constexpr const char* kInsertEvents =
    "INSERT INTO events (player_id, name, logged_at) VALUES";
inline constexpr const char* kFindPlayer =
    "SELECT id, name, token_digest FROM players WHERE token_digest = $1";
inline constexpr const char* kRenamePlayer = "UPDATE players SET name = $2 WHERE id = $1";
inline constexpr const char* kTakeRound =
    "UPDATE rounds SET used_at = $3 WHERE id = $1 AND player_id = $2 AND used_at IS NULL "
    "RETURNING seed, issued_at";
inline constexpr const char* kRoundState =
    "SELECT used_at IS NOT NULL FROM rounds WHERE id = $1 AND player_id = $2";
inline constexpr const char* kInsertScore =
    "INSERT INTO scores (round_id, player_id, score, played_at) VALUES ($1, $2, $3, $4)";
inline constexpr const char* kBestOf = "SELECT score FROM best_scores WHERE player_id = $1";
inline constexpr const char* kInsertBest =
    "INSERT INTO best_scores (player_id, score, played_at) VALUES ($1, $2, $3)";
inline constexpr const char* kUpdateBest =
    "UPDATE best_scores SET score = $2, played_at = $3 WHERE player_id = $1";
inline constexpr const char* kCountScore =
    "INSERT INTO score_counts (score, players) VALUES ($1, 1) "
    "ON CONFLICT (score) DO UPDATE SET players = score_counts.players + 1";
inline constexpr const char* kUncountScore =
    "UPDATE score_counts SET players = players - 1 WHERE score = $1";
inline constexpr const char* kCountBucket =
    "INSERT INTO score_buckets (bucket, players) VALUES ($1 / 1000, 1) "
    "ON CONFLICT (bucket) DO UPDATE SET players = score_buckets.players + 1";
inline constexpr const char* kUncountBucket =
    "UPDATE score_buckets SET players = players - 1 WHERE bucket = $1 / 1000";
/// One plus the players whose best is above $1: whole buckets above its own, then the scores
/// above it within its bucket.
inline constexpr const char* kRankOf =
    "SELECT 1 + COALESCE((SELECT SUM(players) FROM score_buckets WHERE bucket > $1 / 1000), 0) + "
    "COALESCE((SELECT SUM(players) FROM score_counts WHERE score > $1 AND "
    "score < ($1 / 1000 + 1) * 1000), 0)";
/// What one leaderboard read shows, in one statement (one round trip, one snapshot), each row
/// tagged with its `part`: 0 for the best $1 players; 1 for player $2 themselves, 2 for the $3
/// players just above and 3 for the $3 just below them (nothing when $2 has no best). The rows
/// of the player and their neighbours carry their rank (the best are ranked by their order). The
/// rows come in no order: the caller sorts them (an order here would keep SQLite from walking the
/// board's index for the neighbours). Each neighbour's "score >=" or "score <=" starts its walk at
/// the player's own score.
inline constexpr const char* kBoard =
    "WITH me AS (SELECT player_id, score, played_at FROM best_scores WHERE player_id = $2), "
    "shown AS ("
    "SELECT 0 AS part, player_id, score, played_at FROM (SELECT player_id, score, played_at "
    "FROM best_scores ORDER BY score DESC, played_at, player_id LIMIT $1) AS best "
    "UNION ALL SELECT 1, player_id, score, played_at FROM me "
    "UNION ALL SELECT 2, player_id, score, played_at FROM (SELECT player_id, score, played_at "
    "FROM best_scores WHERE score >= (SELECT score FROM me) AND (score > (SELECT score FROM me) "
    "OR played_at < (SELECT played_at FROM me) OR (played_at = (SELECT played_at FROM me) AND "
    "player_id < $2)) ORDER BY score, played_at DESC, player_id DESC LIMIT $3) AS above "
    "UNION ALL SELECT 3, player_id, score, played_at FROM (SELECT player_id, score, played_at "
    "FROM best_scores WHERE score <= (SELECT score FROM me) AND (score < (SELECT score FROM me) "
    "OR played_at > (SELECT played_at FROM me) OR (played_at = (SELECT played_at FROM me) AND "
    "player_id > $2)) ORDER BY score DESC, played_at, player_id LIMIT $3) AS below) "
    "SELECT s.part, s.player_id, p.name, s.score, s.played_at, CASE WHEN s.part = 0 THEN 0 ELSE "
    "1 + COALESCE((SELECT SUM(players) FROM score_buckets WHERE bucket > s.score / 1000), 0) + "
    "COALESCE((SELECT SUM(players) FROM score_counts WHERE score > s.score AND "
    "score < (s.score / 1000 + 1) * 1000), 0) END "
    "FROM shown s JOIN players p ON p.id = s.player_id";

}  // namespace nestfall::server::sql
