#pragma once

#include <httplib.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "metrics.h"
#include "rate_limiter.h"
#include "replay_check.h"
#include "storage.h"

namespace nestfall::server {

struct ApiSettings {
  /// Requests a second (and the burst) allowed per token and per address; 0 turns a limit off.
  double tokenRate = 20;
  double tokenBurst = 40;
  double addressRate = 100;
  double addressBurst = 200;
  /// The web page's origin allowed to call the API from a browser; empty allows none.
  std::string webOrigin;
  /// Turns off the check that a replay lasts no longer than the time since its ticket.
  bool allowFastReplays = false;
  /// Write one log line per request.
  bool logRequests = false;
};

/// The biggest body of a score report (its replay), and of every other request.
inline constexpr std::size_t kLargestScoreBody = std::size_t{1} << 20;
inline constexpr std::size_t kLargestBody = 16 << 10;
/// How long a round ticket can be used.
inline constexpr std::int64_t kTicketSeconds = 24 * 60 * 60;

/// What the handlers of every resource share: the store, the replay check, the limits and the
/// counters, and the steps each request goes through (authorisation, JSON in and out, errors as
/// {"error": "..."}).
class Api {
 public:
  Api(Storage& storage, ReplayCheck& replays, ApiSettings settings);

  using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;
  /// Serves `route` (as written in the API table) with `handler`, counting and timing each call;
  /// a storage failure answers 500 and is logged.
  void Route(httplib::Server& http, const std::string& method, const std::string& route,
             Handler handler);
  /// Sets the server's limits, CORS answers and JSON error bodies.
  void Install(httplib::Server& http);

  /// The caller's player, from "Authorization: Bearer TOKEN"; answers 401 (or 429 past the
  /// token's rate) and gives nothing when there is none.
  std::optional<PlayerRecord> Authorise(const httplib::Request& request,
                                        httplib::Response& response);
  /// The request's JSON object; answers 400 (413 past the size cap) and gives nothing otherwise.
  std::optional<nlohmann::json> Body(const httplib::Request& request, httplib::Response& response,
                                     std::size_t largest = kLargestBody);

  static void Reply(httplib::Response& response, int status, const nlohmann::json& body);
  static void Error(httplib::Response& response, int status, const std::string& message);
  /// Seconds since 1970, UTC.
  static std::int64_t Now();
  /// "2027-01-02T03:04:05Z".
  static std::string Iso8601(std::int64_t seconds);
  static void Log(const std::string& line);

  Storage& storage() { return storage_; }
  ReplayCheck& replays() { return replays_; }
  Metrics& metrics() { return metrics_; }
  [[nodiscard]] const ApiSettings& settings() const { return settings_; }

 private:
  Storage& storage_;
  ReplayCheck& replays_;
  ApiSettings settings_;
  Metrics metrics_;
  RateLimiter perToken_;
  RateLimiter perAddress_;
};

// One resource per file, each adding its routes.
void AddPlayers(httplib::Server& http, Api& api);
void AddRounds(httplib::Server& http, Api& api);
void AddScores(httplib::Server& http, Api& api);
void AddLeaderboard(httplib::Server& http, Api& api);
void AddEvents(httplib::Server& http, Api& api);

}  // namespace nestfall::server
