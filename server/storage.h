#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace nestfall::server {

/// What went wrong below the storage interface (a lost connection, a full disk); the request that
/// met it answers 500, and the server goes on.
class StorageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct PlayerRecord {
  std::int64_t id = 0;
  std::string name;
  std::string tokenDigest;
};

/// A round ticket as taken: the seed the round must be played on and when it was issued.
struct RoundTicket {
  std::int64_t id = 0;
  std::uint32_t seed = 0;
  /// Seconds since 1970, UTC.
  std::int64_t issuedAt = 0;
};

/// Why a ticket could not be taken.
enum class TicketRefusal { kUnknown, kUsed, kExpired };

/// One player's best on the board. The rank counts the players with a strictly higher best, plus
/// one, so equal scores share a rank.
struct BoardEntry {
  std::int64_t rank = 0;
  std::int64_t player = 0;
  std::string name;
  std::int64_t score = 0;
  /// When the best was played, seconds since 1970, UTC.
  std::int64_t at = 0;
};

/// What a leaderboard read shows.
struct BoardView {
  /// The best players, best first.
  std::vector<BoardEntry> top;
  /// The asking player's best; nothing before their first accepted score.
  std::optional<BoardEntry> standing;
  /// The players just above and just below the asking player, in board order.
  std::vector<BoardEntry> around;
};

/// The server's one store: players and their token digests, round tickets, accepted scores with
/// each player's best, and analytics events. Every implementation keeps one schema, built by its
/// numbered migrations, and binds every value (nothing is pasted into SQL). Safe to call from any
/// number of threads at once; each call is one transaction. Failures throw StorageError.
class Storage {
 public:
  /// The schema version the migrations build.
  static constexpr int kSchemaVersion = 2;

  virtual ~Storage() = default;

  /// A new player named `name`, found later by the digest of their token.
  virtual std::int64_t CreatePlayer(std::string_view name, std::string_view tokenDigest,
                                    std::int64_t now) = 0;
  [[nodiscard]] virtual std::optional<PlayerRecord> FindPlayer(std::string_view tokenDigest) = 0;
  virtual void RenamePlayer(std::int64_t player, std::string_view name) = 0;

  /// A new unused ticket of `player` for a round on `seed`.
  virtual std::int64_t CreateRound(std::int64_t player, std::uint32_t seed, std::int64_t now) = 0;
  /// Marks the player's ticket used, once: a second take, another player's ticket or one older
  /// than `oldestIssued` is refused.
  struct Taken {
    std::optional<RoundTicket> ticket;
    TicketRefusal refusal = TicketRefusal::kUnknown;
  };
  virtual Taken TakeRound(std::int64_t round, std::int64_t player, std::int64_t oldestIssued,
                          std::int64_t now) = 0;

  /// Keeps an accepted score; it becomes the player's best when it beats it. Returns the rank
  /// of the player's best after it.
  virtual std::int64_t RecordScore(std::int64_t player, std::int64_t round, std::int64_t score,
                                   std::int64_t now) = 0;
  /// One leaderboard read, as one consistent look at the board: the best `limit` players, and
  /// when `player` is given, their standing and up to `each` players on either side of them.
  [[nodiscard]] virtual BoardView ReadBoard(int limit, std::optional<std::int64_t> player,
                                            int each) = 0;
  /// The best `limit` players, best first; equal scores in the order they were played.
  [[nodiscard]] std::vector<BoardEntry> Top(int limit) { return ReadBoard(limit, {}, 0).top; }
  /// The player's best and rank; nothing before their first accepted score.
  [[nodiscard]] std::optional<BoardEntry> Standing(std::int64_t player) {
    return ReadBoard(0, player, 0).standing;
  }
  /// Up to `each` players just above the player and `each` just below, in board order.
  [[nodiscard]] std::vector<BoardEntry> Around(std::int64_t player, int each) {
    return ReadBoard(0, player, each).around;
  }

  virtual void AddEvents(std::int64_t player, const std::vector<std::string>& names,
                         std::int64_t now) = 0;
};

/// Opens "sqlite:PATH" or "postgresql://..." (also "postgres://"), migrating its schema to
/// kSchemaVersion; `connections` is how many requests may use it at once. Throws StorageError
/// with a one-line reason.
std::unique_ptr<Storage> OpenStorage(const std::string& address, int connections);

}  // namespace nestfall::server
