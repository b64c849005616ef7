/*
 * Plays whole rounds with the real game binary against a real server process and checks what ends
 * up on the leaderboard. A game or a direct request first gets a player token and a round ticket
 * with a seed; the round is played headless on that seed, and its score goes back together with
 * the replay that has to prove it. The tests read the outcome from the HTTP answers, the logs, the
 * state dumps and both SQLite files. Each fixture test works in its own temporary directory, and
 * the PostgreSQL test at the end brings its own cluster.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <tuple>

#include "e2e/run_binary.h"
#include "server/server_process.h"

namespace nestfall::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

/// Frames enough for an endless round with a few shots to end in game over.
constexpr int kRoundFrames = 9000;

/// A scripted round: the endless round from the home screen, then shots across the field.
std::string Shots(bool fromHome, std::uint32_t seed = 1) {
  std::string text = fromHome ? "120 click PlayGame\n" : "";
  // The standard fixes the output of mt19937 for a given seed, so the script is the same on every
  // platform; the plain modulo keeps that, where a standard distribution need not.
  std::mt19937 draw(seed);
  // Forty shots, one every 40 frames: the first goes down at frame 300 and up at 305, the last
  // down at 300 + 39 * 40 = 1860. The x values run from 100 to 439.
  for (int i = 0, frame = 300; i < 40; ++i, frame += 40) {
    const int x = 100 + static_cast<int>(draw() % 340);
    text += std::to_string(frame) + " down " + std::to_string(x) + " 600\n";
    text += std::to_string(frame + 5) + " up " + std::to_string(x) + " 600\n";
  }
  return text;
}

/// Rows of one column of a query on an SQLite file.
std::vector<std::string> Column(const fs::path& file, const std::string& sql) {
  std::vector<std::string> values;
  sqlite3* db = nullptr;
  // Read-only, so that looking never creates a missing file or changes one. A failed open or query
  // gives an empty list, which the callers' comparisons then report.
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK) {
      while (sqlite3_step(statement) == SQLITE_ROW) {
        // SQL NULL arrives as a null pointer and becomes an empty string. The text belongs to
        // SQLite and is gone after the next step, so it is copied here.
        const auto* text = sqlite3_column_text(statement, 0);
        values.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
      }
    }
    sqlite3_finalize(statement);
  }
  // SQLite hands out a handle even when opening fails, so the close is outside the check.
  sqlite3_close(db);
  return values;
}

// Gives each test a temporary directory for its scripts, saves, replays, logs and server database.
// Servers are locals of the test body, so they have ended before TearDown deletes the directory
// under them.
class OnlineRoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = MakeTempDir("nestfall-online");
    std::ofstream(dir_ / "home-round.txt") << Shots(true);
    std::ofstream(dir_ / "round.txt") << Shots(false);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Single quotes for the shell: this form is for command lines only, while files are opened
  // through dir_ directly.
  std::string Path(const std::string& name) const { return "'" + (dir_ / name).string() + "'"; }
  fs::path Board() const { return dir_ / "board.sqlite3"; }
  // The given options replace the default ones, so a test with its own options has to repeat
  // --allow-fast-replays if it sends rounds played faster than real time. Port 0 leaves the port
  // open, and server->port() tells which it became.
  std::unique_ptr<ServerProcess> StartServer(
      std::vector<std::string> options = {"--allow-fast-replays"}, int port = 0) {
    auto server = std::make_unique<ServerProcess>("sqlite:" + Board().string(), options,
                                                  dir_ / "server.log", port);
    EXPECT_GT(server->port(), 0) << server->log();
    return server;
  }

  /// A headless game on `server`, with its own saves in `data`.
  RunResult Play(const ServerProcess& server, const std::string& data, const std::string& rest) {
    return RunGame("--headless --server " + server.url() + " --data-dir " + Path(data) + " " +
                   rest);
  }

  // With exceptions off, text that is not JSON gives a discarded value instead of throwing at the
  // parse.
  json Dump(const std::string& name) const {
    return json::parse(ReadFile(dir_ / name), nullptr, false);
  }

  /// A replay of a round played headless on `seed`, as the game records it.
  std::string Recorded(std::uint32_t seed, const std::string& extra = "",
                       int frames = kRoundFrames) {
    // RecordedScore builds the same name from the same seed and frames; seed 7 with 9000 frames
    // gives round-79000.replay. A change here has to be made there too.
    const std::string name = "round-" + std::to_string(seed) + std::to_string(frames) + ".replay";
    const auto run =
        RunGame("--headless --scene 1 --seed " + std::to_string(seed) + " --input " +
                Path("round.txt") + " --frames " + std::to_string(frames) + " --record " +
                Path(name) + " --dump-state " + Path(name + ".json") + " " + extra);
    EXPECT_EQ(run.exitStatus, 0) << run.output;
    return ReadFile(dir_ / name);
  }
  // Plays nothing itself: it reads the dump that Recorded left, so Recorded must have run first
  // with the same seed and frames. A dump without a score gives -1.
  std::int64_t RecordedScore(std::uint32_t seed, int frames = kRoundFrames) {
    const std::string name = "round-" + std::to_string(seed) + std::to_string(frames) + ".replay";
    return Dump(name + ".json").value("currScore", std::int64_t{-1});
  }

  fs::path dir_;
};

TEST_F(OnlineRoundTest, AHeadlessRoundOnAFetchedTicketIsProvenAndListedOnce) {
  auto server = StartServer();
  const auto run = Play(*server, "data",
                        "--input " + Path("home-round.txt") + " --frames " +
                            std::to_string(kRoundFrames) + " --dump-state " + Path("end.json"));
  ASSERT_EQ(run.exitStatus, 0) << run.output;
  EXPECT_NE(run.output.find("Login Sucess"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("Reported score successfully"), std::string::npos) << run.output;
  const json end = Dump("end.json");
  ASSERT_TRUE(end.value("isGameOver", false)) << end.dump();
  const auto score = end.value("currScore", std::int64_t{-1});
  EXPECT_GT(score, 0);

  const Answer board = Request(server->url(), "GET", "/v1/leaderboard?limit=10&player=1");
  ASSERT_EQ(board.status, 200);
  ASSERT_EQ(board.body["entries"].size(), 1u) << board.body.dump();
  EXPECT_EQ(board.body["entries"][0]["score"], score);
  EXPECT_EQ(board.body["entries"][0]["rank"], 1);
  EXPECT_EQ(board.body["you"]["rank"], 1);
  EXPECT_TRUE(board.body["entries"][0]["name"].get<std::string>().starts_with("Player "))
      << "a plain default until the player names themselves, never the login name";

  // The events of the run reached the server, in order.
  const auto events = Column(Board(), "SELECT name FROM events ORDER BY id");
  EXPECT_EQ(events, (std::vector<std::string>{"Click_Play_Challenger_Mode", "Play_Challenge_Mode",
                                              "Complete_Challenge"}));

  // The token stays in the saves: never in the log, the dump or what the server logs.
  const auto tokens = Column(dir_ / "data" / "nestfall.sqlite3",
                             "SELECT value FROM prefs WHERE key = 'online_token'");
  ASSERT_EQ(tokens.size(), 1u);
  // Checked before the searches below, because an empty token would be found in every text.
  ASSERT_EQ(tokens[0].size(), 32u);
  EXPECT_EQ(run.output.find(tokens[0]), std::string::npos);
  EXPECT_EQ(ReadFile(dir_ / "end.json").find(tokens[0]), std::string::npos);
  EXPECT_EQ(server->log().find(tokens[0]), std::string::npos);
  EXPECT_EQ(
      Column(Board(), "SELECT count(*) FROM players WHERE token_digest = '" + tokens[0] + "'"),
      std::vector<std::string>{"0"})
      << "the server keeps only the token's digest";

  // A second start signs in with the same player and sends nothing twice; the replay it records
  // carries the progress, never the token.
  ASSERT_EQ(Play(*server, "data", "--frames 200 --record " + Path("again.replay")).exitStatus, 0);
  EXPECT_NE(ReadFile(dir_ / "again.replay").find("progress int best_score"), std::string::npos);
  EXPECT_EQ(ReadFile(dir_ / "again.replay").find(tokens[0]), std::string::npos);
  EXPECT_EQ(Column(Board(), "SELECT count(*) FROM players"), std::vector<std::string>{"1"});
  EXPECT_EQ(Column(Board(), "SELECT count(*) FROM scores"), std::vector<std::string>{"1"});
}

TEST_F(OnlineRoundTest, ScoresThatTheirReplaysDoNotProveAreRefused) {
  auto server = StartServer();
  const Answer player = SendJson(server->url(), "POST", "/v1/players", json{{"name", "Ada"}});
  ASSERT_EQ(player.status, 201);
  const std::string token = player.body["token"];
  struct Ticket {
    std::int64_t round;
    std::uint32_t seed;
  };
  // Each call takes a new round for the one player of this test, with the seed that round must be
  // played on.
  auto ticket = [&] {
    const Answer round = Request(server->url(), "POST", "/v1/rounds", std::string(), token);
    EXPECT_EQ(round.status, 201);
    return Ticket{round.body.value("round", std::int64_t{0}),
                  round.body.value("seed", std::uint32_t{0})};
  };
  auto send = [&](std::int64_t round, std::int64_t score, const std::string& replay) {
    return SendJson(server->url(), "POST", "/v1/scores",
                    json{{"round", round}, {"score", score}, {"replay", replay}}, token);
  };
  struct Attempt {
    std::string replay;
    std::int64_t score;
  };
  // The order matters: Recorded writes the dump that RecordedScore reads. Braces evaluate their
  // parts from left to right, which the arguments of a plain function call do not promise.
  auto honest = [&](std::uint32_t seed) { return Attempt{Recorded(seed), RecordedScore(seed)}; };
  // Stays unused as a ticket; its seed only provides an honest replay that belongs to a different
  // round of the same player.
  const Ticket other = ticket();

  // make gets the seed of a fresh ticket and returns what to send for it; reason is a piece of the
  // text the server must answer with.
  struct Case {
    const char* what;
    std::function<Attempt(std::uint32_t seed)> make;
    const char* reason;
  };
  const std::vector<Case> refused{
      {"a score one point higher",
       [&](std::uint32_t seed) {
         Attempt attempt = honest(seed);
         ++attempt.score;
         return attempt;
       },
       "scores"},
      {"another round's replay", [&](std::uint32_t) { return honest(other.seed); },
       "another round's seed"},
      {"a replay of another seed", [&](std::uint32_t seed) { return honest(seed ^ 1); },
       "another round's seed"},
      {"a truncated replay",
       [&](std::uint32_t seed) {
         Attempt attempt = honest(seed);
         // Cuts the text from its last "end " on, so all that comes before it is still intact.
         attempt.replay.resize(attempt.replay.rfind("end "));
         return attempt;
       },
       "cut short"},
      {"a damaged replay",
       [&](std::uint32_t seed) {
         Attempt attempt = honest(seed);
         // Position 7 is the second character after the six of " down ". Flipping its lowest bit
         // turns a digit into another digit, such as 4 into 5, so the text still looks well
         // formed.
         attempt.replay[attempt.replay.find(" down ") + 7] ^= 1;
         return attempt;
       },
       "not a whole replay"},
      {"a round that has not ended",
       [&](std::uint32_t seed) {
         // By frame 600 the script has sent only 8 of its 40 shots, and the round is still
         // running.
         return Attempt{Recorded(seed, "", 600), RecordedScore(seed, 600)};
       },
       "does not end in game over"},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.what);
    const Ticket round = ticket();
    const Attempt attempt = c.make(round.seed);
    const Answer answer = send(round.round, attempt.score, attempt.replay);
    EXPECT_EQ(answer.status, 422) << answer.body.dump();
    // The default is true, so an answer without the field fails too.
    EXPECT_EQ(answer.body.value("accepted", true), false);
    EXPECT_NE(answer.body.value("reason", std::string()).find(c.reason), std::string::npos)
        << answer.body.dump();
  }
  EXPECT_EQ(Request(server->url(), "GET", "/v1/leaderboard").body["entries"].size(), 0u);

  const Ticket good = ticket();
  const Attempt proven = honest(good.seed);
  const Answer accepted = send(good.round, proven.score, proven.replay);
  EXPECT_EQ(accepted.status, 201) << accepted.body.dump();
  EXPECT_EQ(accepted.body.value("rank", 0), 1);
  // The replay sent here has already been proven, so only the ticket can be the reason for the
  // refusal.
  for (const auto& [what, round, reason] :
       {std::tuple{"the same ticket again", good.round, "already used"},
        std::tuple{"a round never issued", std::int64_t{999999}, "no such round"}}) {
    SCOPED_TRACE(what);
    const Answer again = send(round, proven.score, proven.replay);
    EXPECT_EQ(again.status, 422);
    EXPECT_NE(again.body.value("reason", std::string()).find(reason), std::string::npos)
        << again.body.dump();
  }
  const Answer board = Request(server->url(), "GET", "/v1/leaderboard?limit=10");
  ASSERT_EQ(board.body["entries"].size(), 1u) << board.body.dump();
  EXPECT_EQ(board.body["entries"][0]["score"], proven.score);
  EXPECT_EQ(board.body["entries"][0]["name"], "Ada");

  // Metrics are plain text and not the JSON that Request answers with. If the call fails, the
  // empty string makes both searches below fail.
  const std::string metrics = [&] {
    httplib::Client client(server->url());
    auto result = client.Get("/metrics");
    return result ? result->body : std::string();
  }();
  EXPECT_NE(metrics.find("nestfall_requests_total{route=\"/v1/scores\",status=\"201\"} 1"),
            std::string::npos)
      << metrics;
  // Eight scores were refused, but the two with a used or unknown ticket add nothing here: only
  // the six replays that were refused count.
  EXPECT_NE(metrics.find("nestfall_verifications_total{outcome=\"refused\"} 6"), std::string::npos)
      << metrics;
}

TEST_F(OnlineRoundTest, AReplayLongerThanTheTimeSinceItsTicketIsRefused) {
  // No options, so replays faster than real time are not allowed. The score and replay are honest,
  // and 9000 frames are 150 seconds at 60 a second, more than the headless run takes.
  auto server = StartServer({});
  const Answer player = SendJson(server->url(), "POST", "/v1/players", json{{"name", "Ada"}});
  const std::string token = player.body.value("token", "");
  const Answer round = Request(server->url(), "POST", "/v1/rounds", std::string(), token);
  const auto seed = round.body.value("seed", std::uint32_t{0});
  const std::string replay = Recorded(seed);
  const Answer answer = SendJson(
      server->url(), "POST", "/v1/scores",
      json{{"round", round.body["round"]}, {"score", RecordedScore(seed)}, {"replay", replay}},
      token);
  EXPECT_EQ(answer.status, 422);
  EXPECT_NE(answer.body.value("reason", std::string()).find("longer than the time"),
            std::string::npos)
      << answer.body.dump();
}

TEST_F(OnlineRoundTest, BadRequestsGetTheirOwnStatus) {
  auto server = StartServer({"--allow-fast-replays", "--web-origin", "https://play.example"});
  const Answer player =
      SendJson(server->url(), "POST", "/v1/players", json{{"name", "  Zoë 李-_9 "}});
  ASSERT_EQ(player.status, 201) << player.body.dump();
  const std::string token = player.body["token"];
  EXPECT_EQ(player.body["token"].get<std::string>().size(), 32u) << "128 random bits";

  struct Case {
    const char* what;
    const char* method;
    const char* path;
    std::string body;
    std::string token;
    int status;
  };
  // 2 MiB, past the limit of 1 MiB, as 20 << 10 = 20480 bytes are past 16384 for events. Neither
  // body is JSON, so the 413 shows that size is judged before content.
  const std::string huge(2 << 20, 'x');
  // The cases share one server and run in order. The rename turns the first player into Eve and
  // the name of 16 letters adds a second player, which the query after the loop relies on. Pairs
  // such as 16 and 17 letters or 100 and 101 events test both sides of a limit.
  const std::vector<Case> cases{
      {"not JSON", "POST", "/v1/players", "{\"name\": ", "", 400},
      {"JSON but not an object", "POST", "/v1/players", "[1]", "", 400},
      {"no name", "POST", "/v1/players", "{}", "", 400},
      {"an empty name", "POST", "/v1/players", R"({"name": "   "})", "", 400},
      {"a name of 17 letters", "POST", "/v1/players", R"({"name": "abcdefghijklmnopq"})", "", 400},
      {"a name with a sign", "POST", "/v1/players", R"({"name": "a<b"})", "", 400},
      {"a name that is not UTF-8", "POST", "/v1/players", "{\"name\": \"a\xff\"}", "", 400},
      {"a name of 16 letters", "POST", "/v1/players", R"({"name": "abcdefghijklmnop"})", "", 201},
      {"a body past 16 KiB", "POST", "/v1/events", std::string(20 << 10, ' '), token, 413},
      {"a score past 1 MiB", "POST", "/v1/scores", huge, token, 413},
      {"no token", "POST", "/v1/rounds", "{}", "", 401},
      {"an unknown token", "POST", "/v1/rounds", "{}", std::string(32, 'a'), 401},
      {"a rename without a token", "PUT", "/v1/players/me", R"({"name": "Eve"})", "", 401},
      {"a rename to a bad name", "PUT", "/v1/players/me", R"({"name": ""})", token, 400},
      {"a rename", "PUT", "/v1/players/me", R"({"name": "Eve"})", token, 200},
      {"a score with the fields wrong", "POST", "/v1/scores", R"({"round": "1"})", token, 400},
      {"a score below 0", "POST", "/v1/scores", R"({"round": 1, "score": -5, "replay": ""})", token,
       400},
      {"events that are not a list", "POST", "/v1/events", R"({"events": "Click"})", token, 400},
      {"an event name with a dot", "POST", "/v1/events", R"({"events": ["a.b"]})", token, 400},
      {"101 events", "POST", "/v1/events",
       json{{"events", std::vector<std::string>(101, "Click_Ranking")}}.dump(), token, 400},
      {"100 events", "POST", "/v1/events",
       json{{"events", std::vector<std::string>(100, "Click_Ranking")}}.dump(), token, 202},
      {"events without a token", "POST", "/v1/events", R"({"events": []})", "", 401},
      {"a limit past 100", "GET", "/v1/leaderboard?limit=101", "", "", 400},
      {"a player that is not a number", "GET", "/v1/leaderboard?player=1;x", "", "", 400},
      {"no such resource", "GET", "/v1/nothing", "", "", 404},
      {"the health check", "GET", "/healthz", "", "", 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Answer answer = Request(server->url(), c.method, c.path, c.body, c.token);
    EXPECT_EQ(answer.status, c.status) << answer.body.dump();
    if (c.status >= 400) {
      EXPECT_TRUE(answer.body.is_object() && answer.body.contains("error")) << answer.body.dump();
    }
  }
  const Answer board = Request(server->url(), "GET", "/v1/leaderboard");
  EXPECT_EQ(board.body["entries"].size(), 0u);
  // Two rows only: a refused name must not leave a player behind.
  EXPECT_EQ(Column(Board(), "SELECT name FROM players ORDER BY id"),
            (std::vector<std::string>{"Eve", "abcdefghijklmnop"}));

  // The browser game's origin, and only it, may call from a page.
  httplib::Client client(server->url());
  auto preflight = client.Options("/v1/scores", {{"Origin", "https://play.example"}});
  ASSERT_TRUE(preflight);
  EXPECT_EQ(preflight->status, 204);
  EXPECT_EQ(preflight->get_header_value("Access-Control-Allow-Origin"), "https://play.example");
  EXPECT_EQ(preflight->get_header_value_count("Access-Control-Allow-Origin"), 1u)
      << "a browser refuses the origin said twice";
  auto other = client.Get("/v1/leaderboard", {{"Origin", "https://elsewhere.example"}});
  ASSERT_TRUE(other);
  // The request itself is answered; without the header it is the browser that keeps the answer
  // from the page.
  EXPECT_FALSE(other->has_header("Access-Control-Allow-Origin"));
}

TEST_F(OnlineRoundTest, RequestsPastTheRateOfATokenOrAnAddressWait) {
  // Rate 0 switches the limit by address off, so that the first pass can only meet the one by
  // token. The second pass sends no token, so its requests can only be counted by address.
  for (const auto& [what, options, byToken] :
       {std::tuple{"per token",
                   std::vector<std::string>{"--rate-per-token", "1", "--rate-per-address", "0"},
                   true},
        std::tuple{"per address", std::vector<std::string>{"--rate-per-address", "1"}, false}}) {
    SCOPED_TRACE(what);
    // The server of the pass before has ended with its scope, so the file is free to go and each
    // pass starts with an empty board.
    fs::remove(Board());
    auto server = StartServer(options);
    const std::string token =
        byToken ? SendJson(server->url(), "POST", "/v1/players", json{{"name", "Ada"}})
                      .body.value("token", "")
                : "";
    std::vector<int> statuses;
    for (int i = 0; i < 4; ++i) {
      statuses.push_back(
          Request(server->url(), "POST", "/v1/rounds", std::string("{}"), token).status);
    }
    // Only the last status is checked. In the second pass an empty token would earn 401, so 429
    // also shows that the address is limited before the token is looked at.
    EXPECT_EQ(statuses.back(), 429) << ::testing::PrintToString(statuses);
    EXPECT_EQ(Request(server->url(), "GET", "/healthz").status, 200) << "health is never limited";
  }
}

TEST_F(OnlineRoundTest, AScoreMadeWhileTheServerIsDownIsDeliveredOnceItIsBack) {
  auto server = StartServer();
  const int port = server->port();
  // A first start signs in and takes the next round's ticket.
  ASSERT_EQ(Play(*server, "data", "--frames 200").exitStatus, 0);
  server->Stop();

  // The stopped ServerProcess still knows its address, so the game calls a port where nobody
  // answers.
  const auto offline = Play(*server, "data",
                            "--input " + Path("home-round.txt") + " --frames " +
                                std::to_string(kRoundFrames) + " --dump-state " + Path("end.json"));
  ASSERT_EQ(offline.exitStatus, 0) << offline.output;
  EXPECT_NE(offline.output.find("Failed to report score"), std::string::npos) << offline.output;
  const auto score = Dump("end.json").value("currScore", std::int64_t{-1});
  EXPECT_EQ(Column(dir_ / "data" / "nestfall.sqlite3",
                   "SELECT count(*) FROM online_outbox WHERE kind = 'score'"),
            std::vector<std::string>{"1"});

  // The new process starts before the assignment destroys the old object, so the Stop above is
  // what frees the port.
  server = StartServer({"--allow-fast-replays"}, port);
  for (int start = 0; start < 2; ++start) {
    const auto back = Play(*server, "data", "--frames 200");
    ASSERT_EQ(back.exitStatus, 0) << back.output;
    // The first start must report the delivery and the second must not, which one comparison with
    // start == 0 covers.
    EXPECT_EQ(back.output.find("a kept score was delivered") != std::string::npos, start == 0)
        << back.output;
  }
  const Answer board = Request(server->url(), "GET", "/v1/leaderboard");
  ASSERT_EQ(board.body["entries"].size(), 1u) << board.body.dump();
  EXPECT_EQ(board.body["entries"][0]["score"], score);
  EXPECT_EQ(Column(Board(), "SELECT count(*) FROM scores"), std::vector<std::string>{"1"});
  EXPECT_EQ(Column(dir_ / "data" / "nestfall.sqlite3", "SELECT count(*) FROM online_outbox"),
            std::vector<std::string>{"0"});
}

TEST_F(OnlineRoundTest, ThePlayerNamesThemselvesOnTheirFirstLookAtTheBoard) {
  auto server = StartServer();
  struct Case {
    const char* what;
    const char* script;
    const char* name;  // nullptr: the plain default stays
  };
  // The first script step by step: A<dx leaves Adx, as the sign is not taken; one erase gives Ad;
  // a Lo makes it Ada Lo; three erases leave Ada.
  const Case cases[] = {
      {"typed, corrected and kept",
       "90 click ButtonRanking\n100 type A<dx\n101 key erase\n102 type a Lo\n103 key erase\n"
       "104 key erase\n105 key erase\n110 key confirm\n",
       "Ada"},
      {"kept with the OK button",
       "90 click ButtonRanking\n100 type Zoë_2\n110 click ButtonNameOk\n", "Zoë_2"},
      {"put off with the back key", "90 click ButtonRanking\n100 type Eve\n110 key escape\n",
       nullptr},
  };
  // Also the expected player id: each case has a fresh save folder, so it signs in as a new
  // player, and an empty database numbers them 1, 2, 3.
  int data = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string folder = "data" + std::to_string(++data);
    std::ofstream(dir_ / (folder + ".txt")) << c.script;
    const auto run = Play(*server, folder,
                          "--input " + Path(folder + ".txt") + " --frames 200 --dump-state " +
                              Path(folder + ".json"));
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    const json labels = Dump(folder + ".json").value("labels", json::object());
    EXPECT_FALSE(labels.contains("NamePromptField")) << "the prompt has closed";
    // This also guards the check above, which a dump without labels would pass.
    EXPECT_EQ(labels.value("LeaderboardSource", ""), "World")
        << labels.dump() << "the world's board opens after the prompt";
    const auto names =
        Column(Board(), "SELECT name FROM players WHERE id = " + std::to_string(data));
    ASSERT_EQ(names.size(), 1u);
    if (c.name) {
      EXPECT_EQ(names[0], c.name);
    } else {
      EXPECT_TRUE(names[0].starts_with("Player ")) << names[0];
    }
  }
}

TEST_F(OnlineRoundTest, ServesHttpsWithTheCertificateItIsGiven) {
  // Kept without shell quotes, since both paths also go to the server options and the client; the
  // openssl command adds its own.
  const std::string cert = (dir_ / "server.pem").string();
  const std::string key = (dir_ / "server.key").string();
  ASSERT_EQ(std::system(("openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 "
                         "-keyout '" +
                         key + "' -out '" + cert + "' > /dev/null 2>&1")
                            .c_str()),
            0);
  ServerProcess server("sqlite:" + Board().string(), {"--cert", cert, "--key", key},
                       dir_ / "server.log");
  ASSERT_GT(server.port(), 0) << server.log();
  EXPECT_NE(server.log().find("listening on https://"), std::string::npos);
  httplib::SSLClient client("127.0.0.1", server.port());
  // The certificate is self-signed, so the client accepts it only when it is given as its own
  // authority.
  client.set_ca_cert_path(cert.c_str());
  client.enable_server_certificate_verification(true);
  const auto health = client.Get("/healthz");
  ASSERT_TRUE(health) << httplib::to_string(health.error());
  EXPECT_EQ(health->status, 200);
  httplib::Client plain(server.url());
  EXPECT_FALSE(plain.Get("/healthz")) << "no plain HTTP on a TLS port";
}

TEST(PostgresqlServerTest, TwoServersOnOneDatabaseServeOneBoard) {
  const fs::path dir = MakeTempDir("nestfall-postgres");
  {
    // Declared before the servers and inside a block: the servers end first, then the cluster, and
    // only then is the directory deleted.
    PostgresCluster cluster(dir / "cluster");
    if (!cluster.running()) {
      // Without PostgreSQL the test is skipped on a developer's machine but fails where CI is set,
      // so it cannot drop out there unnoticed.
      if (std::getenv("CI")) FAIL() << cluster.why();
      GTEST_SKIP() << cluster.why();
    }
    ServerProcess first(cluster.address(), {"--allow-fast-replays"}, dir / "first.log");
    ServerProcess second(cluster.address(), {"--allow-fast-replays"}, dir / "second.log");
    ASSERT_GT(first.port(), 0) << first.log();
    ASSERT_GT(second.port(), 0) << second.log();

    // A player made on one server plays a round on a ticket of the other.
    const Answer player = SendJson(first.url(), "POST", "/v1/players", json{{"name", "Ada"}});
    ASSERT_EQ(player.status, 201) << player.body.dump();
    const std::string token = player.body["token"];
    const Answer round = Request(second.url(), "POST", "/v1/rounds", std::string(), token);
    ASSERT_EQ(round.status, 201);
    const auto seed = round.body["seed"].get<std::uint32_t>();
    std::ofstream(dir / "round.txt") << Shots(false);
    const std::string replay = (dir / "round.replay").string();
    ASSERT_EQ(RunGame("--headless --scene 1 --seed " + std::to_string(seed) + " --input '" +
                      (dir / "round.txt").string() + "' --frames " + std::to_string(kRoundFrames) +
                      " --record '" + replay + "' --dump-state '" + replay + ".json'")
                  .exitStatus,
              0);
    const auto score = json::parse(ReadFile(replay + ".json")).value("currScore", std::int64_t{0});
    const Answer sent = SendJson(
        first.url(), "POST", "/v1/scores",
        json{{"round", round.body["round"]}, {"score", score}, {"replay", ReadFile(replay)}},
        token);
    EXPECT_EQ(sent.status, 201) << sent.body.dump();
    // The ticket is spent on both.
    EXPECT_EQ(
        SendJson(
            second.url(), "POST", "/v1/scores",
            json{{"round", round.body["round"]}, {"score", score}, {"replay", ReadFile(replay)}},
            token)
            .status,
        422);
    for (const ServerProcess* server : {&first, &second}) {
      const Answer board = Request(
          server->url(), "GET",
          "/v1/leaderboard?player=" + std::to_string(player.body["player"].get<std::int64_t>()));
      ASSERT_EQ(board.body["entries"].size(), 1u) << board.body.dump();
      EXPECT_EQ(board.body["entries"][0]["score"], score);
      EXPECT_EQ(board.body["you"]["rank"], 1);
    }
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace nestfall::testing
