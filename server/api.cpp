/*
 * Gives every route of the HTTP server the same treatment, from limits on the way in to JSON
 * errors on the way out. Install sets hooks that run around routing: the address limit, preflight
 * answers and an early size check come first, and a default JSON error body comes last. Route
 * wraps a handler so that exceptions become a 500 and the call is timed and counted. Inside a
 * handler, Authorise and Body return nothing once they have written the error answer, so the
 * caller just returns.
 */
#include "api.h"

#include <ctime>
#include <iostream>
#include <mutex>

#include "tokens.h"

namespace nestfall::server {
namespace {

using Clock = std::chrono::steady_clock;

// The trailing space is part of the prefix, as Authorise cuts the token out by this length.
constexpr std::string_view kBearer = "Bearer ";
/// How many requests one connection may carry, and how long it may idle between them.
constexpr std::size_t kRequestsPerConnection = 100000;
constexpr time_t kIdleSeconds = 5;

// Score reports carry a replay, so they are left to the server-wide limit that Install sets.
bool CapsBody(const std::string& path) { return path != "/v1/scores"; }

}  // namespace

// The limiters read settings_, not the parameter, which has been moved from by then; this relies
// on settings_ being declared before them.
Api::Api(Storage& storage, ReplayCheck& replays, ApiSettings settings)
    : storage_(storage),
      replays_(replays),
      settings_(std::move(settings)),
      perToken_(settings_.tokenRate, settings_.tokenBurst),
      perAddress_(settings_.addressRate, settings_.addressBurst) {}

void Api::Log(const std::string& line) {
  // One lock for the whole process keeps lines from different request threads from mixing.
  static std::mutex mutex;
  std::lock_guard lock(mutex);
  std::cerr << "nestfall-server: " << line << '\n';
}

std::int64_t Api::Now() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

std::string Api::Iso8601(std::int64_t seconds) {
  const auto time = static_cast<std::time_t>(seconds);
  std::tm parts{};
  gmtime_r(&time, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
  return text;
}

void Api::Reply(httplib::Response& response, int status, const nlohmann::json& body) {
  response.status = status;
  response.set_content(body.dump(), "application/json");
}

void Api::Error(httplib::Response& response, int status, const std::string& message) {
  Reply(response, status, {{"error", message}});
}

// A method other than GET or POST is registered as PUT. The wrapper keeps `this`, so the Api must
// outlive the server.
void Api::Route(httplib::Server& http, const std::string& method, const std::string& route,
                Handler handler) {
  auto served = [this, route, handler = std::move(handler)](const httplib::Request& request,
                                                            httplib::Response& response) {
    const Clock::time_point start = Clock::now();
    try {
      handler(request, response);
    } catch (const StorageError& error) {
      // The details go to the log alone; the client gets a general message.
      Log(request.method + " " + route + ": " + error.what());
      Error(response, 500, "the server's store failed; try again later");
    } catch (const std::exception& error) {
      Log(request.method + " " + route + ": " + error.what());
      Error(response, 500, "the server failed; try again later");
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    // Counted under the route's pattern, not the requested path, and after the catches, so a
    // failure counts as 500.
    metrics_.CountRequest(route, response.status, seconds);
    if (settings_.logRequests) {
      Log(request.method + " " + route + " " + std::to_string(response.status) + " " +
          std::to_string(static_cast<int>(seconds * 1000)) + " ms");
    }
  };
  if (method == "GET") {
    http.Get(route, served);
  } else if (method == "POST") {
    http.Post(route, served);
  } else {
    http.Put(route, served);
  }
}

void Api::Install(httplib::Server& http) {
  // This has to be the largest cap of all routes; smaller ones are applied on top of it.
  http.set_payload_max_length(kLargestScoreBody);
  http.set_keep_alive_max_count(kRequestsPerConnection);
  http.set_keep_alive_timeout(kIdleSeconds);
  // Answers go out at once, not held back for the client's acknowledgement (Nagle).
  http.set_tcp_nodelay(true);
  const std::string origin = settings_.webOrigin;
  auto allowOrigin = [origin](const httplib::Request& request, httplib::Response& response) {
    // Said once: the answers to a preflight pass here twice, and a browser refuses two.
    if (origin.empty() || request.get_header_value("Origin") != origin ||
        response.has_header("Access-Control-Allow-Origin")) {
      return;
    }
    response.set_header("Access-Control-Allow-Origin", origin);
    response.set_header("Vary", "Origin");
  };
  http.set_pre_routing_handler([this, allowOrigin](const httplib::Request& request,
                                                   httplib::Response& response) {
    using Handled = httplib::Server::HandlerResponse;
    if (request.path != "/healthz" && request.path != "/metrics" &&
        !perAddress_.Allow(request.remote_addr)) {
      Error(response, 429, "too many requests from this address; slow down");
      // Route's wrapper is not reached from here, so the refusal is counted by hand.
      metrics_.CountRequest("limited", 429, 0);
      return Handled::Handled;
    }
    if (request.method == "OPTIONS") {
      allowOrigin(request, response);
      response.set_header("Access-Control-Allow-Methods", "GET, POST, PUT");
      response.set_header("Access-Control-Allow-Headers", "Authorization, Content-Type");
      response.set_header("Access-Control-Max-Age", "86400");
      response.status = 204;
      return Handled::Handled;
    }
    // Refuses by the declared length, before the body is read. Without that header the value is 0
    // and passes, and Body then measures what arrived.
    if (CapsBody(request.path) &&
        request.get_header_value<std::uint64_t>("Content-Length") > kLargestBody) {
      Error(response, 413, "the body is larger than " + std::to_string(kLargestBody) + " bytes");
      return Handled::Handled;
    }
    return Handled::Unhandled;
  });
  http.set_post_routing_handler(allowOrigin);
  http.set_error_handler([](const httplib::Request&, httplib::Response& response) {
    // A body already written by Error stays; only the library's own bare failures are filled in.
    if (!response.body.empty()) return;
    Error(response, response.status,
          response.status == 404 ? std::string("no such resource")
          : response.status == 413
              ? "the body is larger than " + std::to_string(kLargestScoreBody) + " bytes"
              : "the request failed with status " + std::to_string(response.status));
  });
}

std::optional<PlayerRecord> Api::Authorise(const httplib::Request& request,
                                           httplib::Response& response) {
  const std::string header = request.get_header_value("Authorization");
  if (!header.starts_with(kBearer) || header.size() == kBearer.size()) {
    Error(response, 401, "this needs \"Authorization: Bearer TOKEN\"");
    return std::nullopt;
  }
  const std::string digest = TokenDigest(std::string_view(header).substr(kBearer.size()));
  // The rate is checked before the store is asked, so a token over its limit costs no lookup.
  // Unknown tokens use up a rate too.
  if (!perToken_.Allow(digest)) {
    Error(response, 429, "too many requests for this player; slow down");
    return std::nullopt;
  }
  auto player = storage_.FindPlayer(digest);
  if (!player || !SameSecret(player->tokenDigest, digest)) {
    Error(response, 401, "the token is not known here");
    return std::nullopt;
  }
  return player;
}

std::optional<nlohmann::json> Api::Body(const httplib::Request& request,
                                        httplib::Response& response, std::size_t largest) {
  if (request.body.size() > largest) {
    Error(response, 413, "the body is larger than " + std::to_string(largest) + " bytes");
    return std::nullopt;
  }
  // With exceptions turned off, a parse failure, an empty body included, gives a discarded value.
  auto body = nlohmann::json::parse(request.body, nullptr, false);
  if (body.is_discarded()) {
    Error(response, 400, "the body is not JSON");
    return std::nullopt;
  }
  // Arrays, numbers and null are valid JSON too, but handlers may count on looking up keys.
  if (!body.is_object()) {
    Error(response, 400, "the body must be a JSON object");
    return std::nullopt;
  }
  return body;
}

}  // namespace nestfall::server
