// POST /v1/rounds: a ticket for one round, on a seed the server draws.
#include "api.h"
#include "tokens.h"

namespace nestfall::server {

void AddRounds(httplib::Server& http, Api& api) {
  api.Route(http, "POST", "/v1/rounds",
            [&api](const httplib::Request& request, httplib::Response& response) {
              const auto player = api.Authorise(request, response);
              if (!player) return;
              const std::uint32_t seed = NewSeed();
              const std::int64_t round = api.storage().CreateRound(player->id, seed, Api::Now());
              Api::Reply(response, 201, {{"round", round}, {"seed", seed}});
            });
}

}  // namespace nestfall::server
