/*
 * Keeps the player's session with the leaderboard server: an identity, at most one spare round
 * ticket, and stored scores and events. Signing in yields the token that ticket, score and event
 * requests need; loading the scored scene turns the spare ticket into the round being played, and
 * Report joins that round to its replay. Scores and events are written to the outbox before they
 * are sent, and leave it once an answer settles them. Callbacks run from the transport's Deliver,
 * called by OnFrame and the destructor, and in-flight flags hold sign-in, tickets, scores and
 * events to one request each at a time.
 */
#include "platform/services/online_client.h"

#include <algorithm>
#include <chrono>
#include <nlohmann/json.hpp>

#include "platform/core/engine.h"
#include "platform/services/local_games_services.h"
#include "platform/services/player_name.h"
#include "platform/services/services.h"

namespace nestfall {
namespace {

using nlohmann::json;

// The identity, in the plain store beside the progress.
constexpr const char* kServerKey = "online_server";
constexpr const char* kPlayerKey = "online_player";
constexpr const char* kTokenKey = "online_token";
constexpr const char* kNameKey = "player_name";
constexpr const char* kNameChosenKey = "player_name_chosen";
// The ticket in hand, kept so that a round played offline after a restart is still proven.
constexpr const char* kTicketRoundKey = "online_ticket_round";
constexpr const char* kTicketSeedKey = "online_ticket_seed";
constexpr const char* kTicketTakenKey = "online_ticket_at";
/// A ticket serves for a day on the server; one kept longer than this is let go at start.
constexpr std::int64_t kTicketKeptSeconds = 23 * 60 * 60;

std::int64_t SecondsNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

constexpr int kCreated = 201;
constexpr int kAccepted = 202;
constexpr int kOk = 200;
constexpr int kUnauthorised = 401;
constexpr int kRefused = 422;

// Parsing is told not to throw: malformed text gives a discarded value, which is not an object, so
// it becomes an empty one. Callers can therefore look up keys without first checking the body's
// shape.
json Parsed(const HttpAnswer& answer) {
  auto body = json::parse(answer.body, nullptr, false);
  return body.is_object() ? body : json::object();
}

/// An answer that says the request itself is at fault, so sending it again cannot help.
bool Final(int status) { return status >= 400 && status < 500 && status != 429 && status != 408; }

// Keeps the first ten characters, the length of a YYYY-MM-DD date; a shorter or empty text comes
// back whole.
std::string Day(const std::string& at) { return at.substr(0, 10); }

}  // namespace

OnlineClient::OnlineClient(Engine& engine, Services& services, LocalGamesServices& local,
                           Settings settings, std::unique_ptr<HttpTransport> transport,
                           std::unique_ptr<RoundRecorder> recorder)
    : engine_(engine),
      services_(services),
      local_(local),
      settings_(std::move(settings)),
      transport_(std::move(transport)),
      recorder_(std::move(recorder)),
      outbox_(services.database()) {
  LoadIdentity();
  // Counts events left by an earlier run, so OnFrame sends them even if nothing new is logged.
  eventsWaiting_ = outbox_.EventCount();
  engine_.log().Line("Online: the leaderboard is at " + settings_.serverUrl);
}

// Deliver has to run here, while the members still exist: the callbacks remove delivered rows from
// the outbox, and a row left behind would be sent again in the next run. Requests started by those
// callbacks are not waited for.
OnlineClient::~OnlineClient() {
  if (signedIn()) {
    SendScores();
    if (eventsWaiting_ > 0) SendEvents();
  }
  transport_->Drain(kExitWaitSeconds);
  transport_->Deliver();
}

// The name is read whatever the server, but player, token and ticket only when the stored address
// matches the one in use.
void OnlineClient::LoadIdentity() {
  PreferenceStore& store = services_.store();
  // The services have made sure of a name (a plain default until the player chooses one).
  name_ = store.GetString(kNameKey);
  nameChosen_ = store.GetInt(kNameChosenKey) != 0;
  // A token is good only on the server that issued it.
  if (store.GetString(kServerKey) == settings_.serverUrl) {
    player_ = store.GetInt(kPlayerKey);
    token_ = store.GetString(kTokenKey);
    // The limit is 82,800 seconds: a ticket aged 82,799 is kept and one aged 82,800 is not. A
    // negative age, from a clock set back, also drops it.
    const std::int64_t age = SecondsNow() - store.GetInt(kTicketTakenKey);
    if (const std::int64_t round = store.GetInt(kTicketRoundKey);
        round > 0 && !token_.empty() && age >= 0 && age < kTicketKeptSeconds) {
      ticket_ = Ticket{round, static_cast<std::uint32_t>(store.GetInt(kTicketSeedKey)),
                       store.GetInt(kTicketTakenKey)};
    }
  }
  local_.SetPlayerName(name_);
}

// Everything goes in one write, so the token stays paired with the server it belongs to. An absent
// ticket is stored as zeros, which LoadIdentity reads as none because it requires a round above 0.
void OnlineClient::SaveIdentity() {
  const std::vector<PreferenceEntry> entries{
      {kServerKey, settings_.serverUrl},
      {kPlayerKey, player_},
      {kTokenKey, token_},
      {kNameKey, name_},
      {kNameChosenKey, nameChosen_ ? 1 : 0},
      {kTicketRoundKey, ticket_ ? ticket_->round : 0},
      {kTicketSeedKey, static_cast<std::int64_t>(ticket_ ? ticket_->seed : 0)},
      {kTicketTakenKey, ticket_ ? ticket_->takenAt : 0}};
  services_.store().Write(entries);
}

void OnlineClient::Send(HttpRequest request, HttpTransport::Done done) {
  transport_->Send(std::move(request), std::move(done));
}

// A player with a token is reported as signed in without asking the server. The answer is posted
// to the queue, so the caller never gets it from inside this call. Otherwise a new player is
// created first.
void OnlineClient::SignIn(GamesServices::ResultCallback done) {
  if (signedIn()) {
    services_.mainThread().Post([done = std::move(done)] {
      if (done) done(true);
    });
    FetchTicket();
    SendScores();
    return;
  }
  CreatePlayer(std::move(done));
}

// Creates a player under the current name. A call made while another is in flight does not wait
// for it: its callback gets false through the queue. `done` may be null, as when FetchTicket
// starts over.
void OnlineClient::CreatePlayer(GamesServices::ResultCallback done) {
  if (signingIn_) {
    if (done) services_.mainThread().Post([done = std::move(done)] { done(false); });
    return;
  }
  signingIn_ = true;
  Send({"POST", "/v1/players", json{{"name", name_}}.dump(), ""},
       [this, done = std::move(done)](HttpAnswer answer) {
         signingIn_ = false;
         const json body = Parsed(answer);
         // Presence and type are both checked, because reading a value of the wrong type would
         // throw in the JSON library.
         const bool created = answer.status == kCreated && body.contains("player") &&
                              body["player"].is_number_integer() && body.contains("token") &&
                              body["token"].is_string();
         if (created) {
           player_ = body["player"].get<std::int64_t>();
           token_ = body["token"].get<std::string>();
           SaveIdentity();
         } else {
           engine_.log().Line("Online: could not sign in (" +
                              (answer.status == 0 ? std::string("no answer")
                                                  : "status " + std::to_string(answer.status)) +
                              ")");
         }
         if (done) done(created);
         if (created) {
           FetchTicket();
           SendScores();
         }
       });
}

// Holds at most one spare ticket: the call does nothing while one is in hand or on its way, so
// callers need not check first.
void OnlineClient::FetchTicket() {
  if (!signedIn() || ticket_ || fetchingTicket_) return;
  fetchingTicket_ = true;
  Send({"POST", "/v1/rounds", "{}", token_}, [this](HttpAnswer answer) {
    fetchingTicket_ = false;
    const json body = Parsed(answer);
    // A negative seed is turned down here, since the library parses only non-negative whole
    // numbers as unsigned.
    if (answer.status == kCreated && body.contains("round") && body["round"].is_number_integer() &&
        body.contains("seed") && body["seed"].is_number_unsigned()) {
      ticket_ = Ticket{body["round"].get<std::int64_t>(), body["seed"].get<std::uint32_t>(),
                       SecondsNow()};
      SaveIdentity();
    } else if (answer.status == kUnauthorised) {
      // The server no longer knows the token (a new board): the player starts afresh there.
      token_.clear();
      player_ = 0;
      ticket_.reset();
      SaveIdentity();
      // name_ is kept, so the new player gets the same name. Success there calls FetchTicket again
      // with the new token.
      CreatePlayer(nullptr);
    }
  });
}

void OnlineClient::OnSceneLoaded() {
  // A round left without a game over is not reported; its replay goes with it.
  if (recorder_->recording()) static_cast<void>(recorder_->Finish(engine_));
  playing_.reset();
  if (engine_.scenes().activeSceneIndex() != settings_.scoredScene || !ticket_) return;
  // The ticket is moved out and the store updated before the round begins, so a restart cannot
  // load the same ticket for a second round. With ticket_ empty, the FetchTicket below can ask for
  // the next one during play.
  playing_ = ticket_;
  ticket_.reset();
  SaveIdentity();
  recorder_->Begin(engine_, playing_->seed);
  FetchTicket();
}

// Stores the score before sending it, so an exit before the answer does not lose it. `done(false)`
// means the server has not accepted the score so far; it may still be waiting in the outbox.
void OnlineClient::Report(std::int64_t score, std::string_view leaderboardId,
                          GamesServices::ResultCallback done) {
  // This device's board keeps every score, online or not.
  local_.ReportScore(score, leaderboardId, nullptr);
  std::optional<std::string> replay =
      recorder_->recording() ? recorder_->Finish(engine_) : std::nullopt;
  // The first report asks for a name too, and goes at once under the one the player has now.
  AskName(nullptr);
  if (!replay || !playing_) {
    engine_.log().Line("Online: this round had no ticket, so its score stays on this device");
    if (done) services_.mainThread().Post([done = std::move(done)] { done(false); });
    return;
  }
  const std::int64_t kept = outbox_.AddScore(
      json{{"round", playing_->round}, {"score", score}, {"replay", *replay}}.dump());
  playing_.reset();
  // AddScore returns 0 when the row could not be stored. No waiting item has that id, so the
  // search ends at end() and nothing is sent.
  const auto waiting = outbox_.Scores();
  const auto item = std::find_if(waiting.begin(), waiting.end(),
                                 [kept](const Outbox::Item& each) { return each.id == kept; });
  if (!signedIn() || sendingScores_ || item == waiting.end()) {
    // It goes from the outbox once the server answers.
    if (done) services_.mainThread().Post([done = std::move(done)] { done(false); });
    return;
  }
  sendingScores_ = true;
  Send({"POST", "/v1/scores", item->body, token_},
       [this, id = item->id, done = std::move(done)](HttpAnswer answer) {
         sendingScores_ = false;
         const json result = Parsed(answer);
         const bool accepted = answer.status == kCreated && result.value("accepted", false);
         // No answer, a 5xx, 408 or 429 keeps the row for another try.
         if (accepted || Final(answer.status)) outbox_.Remove(id);
         if (answer.status == kRefused) {
           engine_.log().Line("Online: the server refused the score: " +
                              result.value("reason", std::string("no reason given")));
         }
         if (done) done(accepted);
         // The server is answering, so older scores get their turn now. After silence or a 5xx,
         // the retry in OnFrame takes over instead.
         if (answer.status != 0 && answer.status < 500) SendScores();
       });
}

// Sends the oldest kept score and calls itself again once that one is settled, so the outbox
// empties one request at a time. With three kept scores and answers 201, 422 and 503, the first
// two rows are removed and the third waits for the retry in OnFrame.
void OnlineClient::SendScores() {
  if (!signedIn() || sendingScores_) return;
  const auto waiting = outbox_.Scores();
  if (waiting.empty()) return;
  lastScoreTry_ = engine_.time().frameCount();
  sendingScores_ = true;
  const Outbox::Item first = waiting.front();
  Send({"POST", "/v1/scores", first.body, token_}, [this, id = first.id](HttpAnswer answer) {
    sendingScores_ = false;
    const json result = Parsed(answer);
    if (answer.status == kCreated || Final(answer.status)) {
      outbox_.Remove(id);
      engine_.log().Line(answer.status == kCreated
                             ? "Online: a kept score was delivered"
                             : "Online: a kept score was refused: " +
                                   result.value("reason", result.value("error", std::string())));
      SendScores();
    }
  });
}

// The count in memory spares OnFrame a database query every frame.
void OnlineClient::LogEvent(std::string_view name) {
  outbox_.AddEvent(name);
  ++eventsWaiting_;
}

void OnlineClient::SendEvents() {
  if (!signedIn() || sendingEvents_) return;
  const auto batch = outbox_.Events(kLargestEventBatch);
  // Recounted from the rows actually read, since the outbox may have trimmed some. An empty batch
  // sets it to 0, which stops OnFrame from asking again.
  eventsWaiting_ = static_cast<int>(batch.size());
  if (batch.empty()) return;
  json names = json::array();
  for (const Outbox::Item& item : batch) names.push_back(item.body);
  sendingEvents_ = true;
  lastEventSend_ = engine_.time().frameCount();
  Send({"POST", "/v1/events", json{{"events", names}}.dump(), token_},
       [this, batch](HttpAnswer answer) {
         sendingEvents_ = false;
         if (answer.status == kAccepted || Final(answer.status)) {
           outbox_.Remove(batch);
           // Events logged while the request was in flight stay counted: a batch of 20 with 3
           // logged meanwhile gives 23 - 20 = 3. The captured batch ensures that only the rows
           // sent are removed.
           eventsWaiting_ = std::max(0, eventsWaiting_ - static_cast<int>(batch.size()));
         }
       });
}

// Answers come first because they clear the in-flight flags, letting the next request leave in the
// same frame.
void OnlineClient::OnFrame() {
  transport_->Deliver();
  // Kept scores are tried again now and then while the server does not answer.
  const long frame = engine_.time().frameCount();
  if (frame - lastScoreTry_ >= kRetryFrames) {
    // Set even when SendScores finds nothing to do, so the outbox is not queried again on the next
    // frame.
    lastScoreTry_ = frame;
    SendScores();
  }
  // A full batch of 20 goes without waiting; a smaller one goes 300 frames after the last send.
  // Three events with a last send at frame 1000 are due at frame 1300.
  if (eventsWaiting_ >= kEventBatch ||
      (eventsWaiting_ > 0 && engine_.time().frameCount() - lastEventSend_ >= kEventFrames)) {
    SendEvents();
  }
}

// A name that PlayerName turns down is ignored. The checked form is saved locally first; a player
// not signed in yet needs no request, because CreatePlayer sends name_ later.
void OnlineClient::Rename(const std::string& name) {
  const auto checked = PlayerName(name);
  if (!checked) return;
  name_ = *checked;
  nameChosen_ = true;
  SaveIdentity();
  local_.SetPlayerName(name_);
  if (signedIn()) Send({"PUT", "/v1/players/me", json{{"name", name_}}.dump(), token_}, nullptr);
}

void OnlineClient::ShowLeaderboard(std::string_view leaderboardId) {
  // The id is copied because the callback may run long after the caller's view has gone.
  AskName([this, board = std::string(leaderboardId)] { OpenBoard(board); });
}

void OnlineClient::AskName(std::function<void()> next) {
  if (nameChosen_ || askedName_) {
    if (next) next();
    return;
  }
  // Set before the prompt opens, so a second call while it is showing runs `next` at once instead
  // of replacing the prompt and losing its callback.
  askedName_ = true;
  services_.namePrompt().Open(name_,
                              [this, next = std::move(next)](std::optional<std::string> name) {
                                if (name) Rename(*name);
                                if (next) next();
                              });
}

void OnlineClient::OpenBoard(std::string_view leaderboardId) {
  LeaderboardScreen& screen = services_.leaderboardScreen();
  LeaderboardView local;
  local.source = "On this device";
  local.top = local_.TopScores(leaderboardId, LeaderboardScreen::kShownScores);
  screen.Show(local);
  if (!signedIn()) return;
  std::string path = "/v1/leaderboard?limit=" + std::to_string(LeaderboardScreen::kShownScores);
  if (player_ > 0) path += "&player=" + std::to_string(player_);
  // Read after Show, so it identifies this opening; a screen closed and reopened before the answer
  // comes has another number and is left alone.
  const std::uint64_t opened = screen.openings();
  Send({"GET", path, "", ""}, [this, opened](HttpAnswer answer) {
    LeaderboardScreen& board = services_.leaderboardScreen();
    // Only the screen still open from this request is filled in.
    if (!board.isOpen() || board.openings() != opened || answer.status != kOk) return;
    const json body = Parsed(answer);
    // Turns a JSON list into rows: anything but an array gives none, entries that are not objects
    // are skipped, and absent fields get an empty text or 0.
    auto rows = [this](const json& entries) {
      std::vector<LeaderboardRow> shown;
      if (!entries.is_array()) return shown;
      for (const json& entry : entries) {
        if (!entry.is_object()) continue;
        LeaderboardRow row;
        row.player = entry.value("name", std::string());
        row.score = entry.value("score", std::int64_t{0});
        row.date = Day(entry.value("at", std::string()));
        row.rank = entry.value("rank", std::int64_t{0});
        row.latest = entry.value("player", std::int64_t{0}) == player_;
        shown.push_back(std::move(row));
      }
      return shown;
    };
    LeaderboardView world;
    world.source = "World";
    world.top = rows(body.value("entries", json::array()));
    world.around = rows(body.value("around", json::array()));
    if (const json you = body.value("you", json()); you.is_object()) {
      world.yourRank = you.value("rank", std::int64_t{0});
    }
    bool youInTop = false;
    for (const LeaderboardRow& row : world.top) youInTop = youInTop || row.latest;
    // The player's own row is already in the top list, so the neighbouring rows are not shown as
    // well.
    if (youInTop) world.around.clear();
    board.Show(world);
  });
}

}  // namespace nestfall
