// GET /v1/leaderboard: the world's best, and a player's place among them.
#include <charconv>

#include "api.h"

namespace nestfall::server {
namespace {

constexpr int kDefaultLimit = 10;
constexpr int kLargestLimit = 100;
/// Players shown on each side of the asking player.
constexpr int kNeighbours = 2;

// Rows of "entries" and of "around" both pass through here, so they have the same fields.
nlohmann::json Shown(const BoardEntry& entry) {
  return {{"rank", entry.rank},
          {"player", entry.player},
          {"name", entry.name},
          {"score", entry.score},
          {"at", Api::Iso8601(entry.at)}};
}

// Reads the whole text as a signed decimal or gives nothing. from_chars takes a leading minus but
// no plus or spaces; "12x" fails because the end is not reached, and empty text and values beyond
// 64 bits fail through the error code.
std::optional<std::int64_t> WholeNumber(const std::string& text) {
  std::int64_t number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return number;
}

}  // namespace

void AddLeaderboard(httplib::Server& http, Api& api) {
  api.Route(http, "GET", "/v1/leaderboard",
            [&api](const httplib::Request& request, httplib::Response& response) {
              int limit = kDefaultLimit;
              if (request.has_param("limit")) {
                const auto asked = WholeNumber(request.get_param_value("limit"));
                // The range is checked on the 64-bit value, so the cast to int below cannot cut
                // anything off.
                if (!asked || *asked < 1 || *asked > kLargestLimit) {
                  Api::Error(response, 400,
                             "limit is a whole number from 1 to " + std::to_string(kLargestLimit));
                  return;
                }
                limit = static_cast<int>(*asked);
              }
              // Stays empty when no player is asked for, which is not an error; text that is no
              // number is.
              std::optional<std::int64_t> player;
              if (request.has_param("player")) {
                player = WholeNumber(request.get_param_value("player"));
                if (!player) {
                  Api::Error(response, 400, "player is a player's number");
                  return;
                }
              }

              const BoardView read = api.storage().ReadBoard(limit, player, kNeighbours);
              // All three keys are set from the start, so without a standing the reply still has
              // "you" as null and "around" as an empty list.
              nlohmann::json board = {{"entries", nlohmann::json::array()},
                                      {"you", nullptr},
                                      {"around", nlohmann::json::array()}};
              for (const BoardEntry& entry : read.top) board["entries"].push_back(Shown(entry));
              if (read.standing) {
                board["you"] = {{"rank", read.standing->rank}, {"score", read.standing->score}};
                for (const BoardEntry& entry : read.around) board["around"].push_back(Shown(entry));
              }
              Api::Reply(response, 200, board);
            });
}

}  // namespace nestfall::server
