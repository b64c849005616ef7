#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/games_services.h"
#include "platform/services/http_transport.h"
#include "platform/services/leaderboard_screen.h"
#include "platform/services/outbox.h"
#include "platform/services/round_recorder.h"

namespace nestfall {

class Engine;
class LocalGamesServices;
class Services;

/// The game's side of nestfall-server: it signs the player in (creating them on first use), keeps
/// a round ticket in hand so a round never waits for one, records each round played on a ticket
/// and sends its replay with the score at game over, batches analytics events, and fills the
/// leaderboard screen with the world's board (or this device's when the server cannot be
/// reached). What cannot be sent waits in the outbox and goes once the server answers.
///
/// The identity (player number, token, name) is kept in the plain preference store beside the
/// progress: never in the guarded progress (so never in a replay), the log or the state dump.
/// Everything runs on the main thread; answers arrive through the transport's Deliver.
class OnlineClient {
 public:
  struct Settings {
    /// "http://host:port", without a trailing "/".
    std::string serverUrl;
    /// The scene whose rounds are scored (the endless round).
    int scoredScene = 1;
  };

  /// `services` and `local` (this device's board, kept as well) are not owned and must outlive
  /// this.
  OnlineClient(Engine& engine, Services& services, LocalGamesServices& local, Settings settings,
               std::unique_ptr<HttpTransport> transport, std::unique_ptr<RoundRecorder> recorder);
  /// Sends what the outbox holds and waits at most kExitWaitSeconds for answers.
  ~OnlineClient();

  static constexpr double kExitWaitSeconds = 2;
  /// Events wait for a batch of this many, or for kEventFrames frames.
  static constexpr int kEventBatch = 20;
  static constexpr long kEventFrames = 300;
  static constexpr int kLargestEventBatch = 100;
  /// Kept scores are tried again this often while the server does not answer.
  static constexpr long kRetryFrames = 600;

  void SignIn(GamesServices::ResultCallback done);
  void Report(std::int64_t score, std::string_view leaderboardId,
              GamesServices::ResultCallback done);
  void ShowLeaderboard(std::string_view leaderboardId);
  void LogEvent(std::string_view name);
  /// Renames the player, here and on the server.
  void Rename(const std::string& name);

  /// Start of every frame: answers, then what is due to be sent.
  void OnFrame();
  void OnSceneLoaded();

  [[nodiscard]] bool signedIn() const { return !token_.empty(); }
  [[nodiscard]] std::int64_t player() const { return player_; }
  [[nodiscard]] const std::string& playerName() const { return name_; }
  [[nodiscard]] bool nameChosen() const { return nameChosen_; }
  [[nodiscard]] bool holdsTicket() const { return ticket_.has_value(); }
  [[nodiscard]] const std::string& serverUrl() const { return settings_.serverUrl; }

 private:
  struct Ticket {
    std::int64_t round = 0;
    std::uint32_t seed = 0;
    /// When it was fetched, seconds since 1970.
    std::int64_t takenAt = 0;
  };

  void LoadIdentity();
  void SaveIdentity();
  void CreatePlayer(GamesServices::ResultCallback done);
  void FetchTicket();
  void SendScores();
  void SendEvents();
  void Send(HttpRequest request, HttpTransport::Done done);
  /// Shows the world's board once it has come; this device's until then, or if it never does.
  void OpenBoard(std::string_view leaderboardId);
  /// Asks the player's name once per run until they have chosen one; then runs `next`.
  void AskName(std::function<void()> next);

  Engine& engine_;
  Services& services_;
  LocalGamesServices& local_;
  Settings settings_;
  std::unique_ptr<HttpTransport> transport_;
  std::unique_ptr<RoundRecorder> recorder_;
  Outbox outbox_;

  std::int64_t player_ = 0;
  std::string token_;
  std::string name_;
  bool nameChosen_ = false;
  /// The name prompt has been shown in this run (a player who puts it off is asked again at
  /// the next start).
  bool askedName_ = false;
  bool signingIn_ = false;
  std::optional<Ticket> ticket_;
  bool fetchingTicket_ = false;
  /// The ticket of the round being recorded.
  std::optional<Ticket> playing_;
  bool sendingScores_ = false;
  bool sendingEvents_ = false;
  int eventsWaiting_ = 0;
  long lastEventSend_ = 0;
  long lastScoreTry_ = 0;
};

}  // namespace nestfall
