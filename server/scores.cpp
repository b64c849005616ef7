// POST /v1/scores: a round's score with its replay, proven by playing the replay.
#include <chrono>

#include "api.h"

namespace nestfall::server {
namespace {

// The unknown case leaves the switch to share the last return, which also covers a value outside
// the enum.
std::string Refusal(TicketRefusal refusal) {
  switch (refusal) {
    case TicketRefusal::kUsed:
      return "this round's ticket was already used";
    case TicketRefusal::kExpired:
      return "this round's ticket has expired";
    case TicketRefusal::kUnknown:
      break;
  }
  return "there is no such round of this player";
}

// Answers 422 for a well-formed claim that is not accepted; a malformed body gets 400 from the
// handler instead.
void Refuse(httplib::Response& response, const std::string& reason) {
  Api::Reply(response, 422, {{"accepted", false}, {"reason", reason}});
}

}  // namespace

void AddScores(httplib::Server& http, Api& api) {
  api.Route(
      http, "POST", "/v1/scores",
      [&api](const httplib::Request& request, httplib::Response& response) {
        const auto player = api.Authorise(request, response);
        if (!player) return;
        const auto body = api.Body(request, response, kLargestScoreBody);
        if (!body) return;
        const auto round = body->find("round");
        const auto score = body->find("score");
        const auto replay = body->find("replay");
        // find gives end() for a missing key and also for a body that is not an object, so each
        // end() test must come before the type test that dereferences it. A score of 12.0 or "12"
        // fails as well, since neither is a JSON integer.
        if (round == body->end() || !round->is_number_integer() || score == body->end() ||
            !score->is_number_integer() || replay == body->end() || !replay->is_string()) {
          Api::Error(
              response, 400,
              "a score is {\"round\": ID, \"score\": N, \"replay\": TEXT}, with whole numbers");
          return;
        }
        const auto points = score->get<std::int64_t>();
        if (points < 0) {
          Api::Error(response, 400, "a score is never below 0");
          return;
        }

        // One reading of the clock serves the ticket's age, the replay's length test and the
        // recorded time, so waiting for a slot and playing the replay do not stretch the time
        // allowed.
        const std::int64_t now = Api::Now();
        // The ticket is taken before the replay is played, and nothing below gives it back: a
        // refused replay has spent its round, and the player needs a new ticket to try again.
        const auto taken = api.storage().TakeRound(round->get<std::int64_t>(), player->id,
                                                   now - kTicketSeconds, now);
        if (!taken.ticket) {
          Refuse(response, Refusal(taken.refusal));
          return;
        }
        // Times the whole of Check, including its wait for a free slot.
        const auto start = std::chrono::steady_clock::now();
        const ReplayVerdict verdict =
            api.replays().Check(replay->get<std::string>(), *taken.ticket, points, now,
                                api.settings().allowFastReplays);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const std::string said = "player " + std::to_string(player->id) + " round " +
                                 std::to_string(taken.ticket->id) + " score " +
                                 std::to_string(points);
        if (!verdict.accepted) {
          api.metrics().CountVerification("refused", seconds);
          Api::Log("score refused: " + said + ": " + verdict.reason);
          Refuse(response, verdict.reason);
          return;
        }
        api.metrics().CountVerification("accepted", seconds);
        // Reached only with an accepted verdict, so the board holds no score from here that its
        // replay did not prove.
        const std::int64_t rank =
            api.storage().RecordScore(player->id, taken.ticket->id, points, now);
        // The cast drops the fraction: 0.0425 seconds is logged as 42 ms.
        Api::Log("score accepted: " + said + ", rank " + std::to_string(rank) + " (" +
                 std::to_string(static_cast<int>(seconds * 1000)) + " ms to play)");
        Api::Reply(response, 201, {{"accepted", true}, {"rank", rank}});
      });
}

}  // namespace nestfall::server
