// POST /v1/players, PUT /v1/players/me: a player and their name.
#include "api.h"
#include "platform/services/player_name.h"
#include "tokens.h"

namespace nestfall::server {
namespace {

/// The body's "name" as the board keeps it; answers 400 and gives nothing when it breaks the
/// rule.
std::optional<std::string> NameIn(const nlohmann::json& body, httplib::Response& response) {
  const auto found = body.find("name");
  std::optional<std::string> name;
  // The type is tested first because get throws on a value that is not a string. A missing name, a
  // number and a name that breaks the rule all leave the optional empty and end in the same 400.
  if (found != body.end() && found->is_string()) name = PlayerName(found->get<std::string>());
  if (!name) {
    Api::Error(response, 400,
               "a name is 1 to " + std::to_string(kLongestPlayerName) +
                   " letters, digits, spaces, \"-\" or \"_\"");
  }
  return name;
}

}  // namespace

void AddPlayers(httplib::Server& http, Api& api) {
  api.Route(http, "POST", "/v1/players",
            [&api](const httplib::Request& request, httplib::Response& response) {
              const auto body = api.Body(request, response);
              if (!body) return;
              const auto name = NameIn(*body, response);
              if (!name) return;
              const std::string token = NewToken();
              const std::int64_t player =
                  api.storage().CreatePlayer(*name, TokenDigest(token), Api::Now());
              Api::Reply(response, 201, {{"player", player}, {"token", token}});
            });

  api.Route(http, "PUT", "/v1/players/me",
            [&api](const httplib::Request& request, httplib::Response& response) {
              // The player to rename comes from the request's authorisation, not from its body, so
              // callers can rename only themselves.
              const auto player = api.Authorise(request, response);
              if (!player) return;
              const auto body = api.Body(request, response);
              if (!body) return;
              const auto name = NameIn(*body, response);
              if (!name) return;
              api.storage().RenamePlayer(player->id, *name);
              // Sends back the name as PlayerName returned it, which is the form stored.
              Api::Reply(response, 200, {{"player", player->id}, {"name", *name}});
            });
}

}  // namespace nestfall::server
