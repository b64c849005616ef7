// nestfall-load: many players at once against one or more nestfall-servers, for a set time:
// leaderboard reads, analytics batches and verified scores in the shares asked for. Prints each
// kind's latencies (p50, p99, the slowest), the throughput and the server errors.
//
// The scores are real: before the timed part each client takes round tickets and the game
// (--game) plays and records a short round on each ticket's seed, so every score sent during
// the run is one the server must prove by playing its replay.
#include <httplib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using nlohmann::json;

// The shares are fractions of 1, though the command line takes percent (9 becomes 0.09). What the
// two shares leave over is leaderboard reads.
struct Options {
  std::vector<std::string> servers;
  std::string game;
  int clients = 500;
  int seconds = 60;
  /// Each client's mean pause between two requests.
  int thinkMs = 100;
  double eventShare = 0.09;
  double scoreShare = 0.01;
  int recorders = 8;
};

const char* const kHelp =
    "Usage: nestfall-load --server URL [--server URL...] --game PATH [options]\n"
    "  --clients N       players at once (default 500)\n"
    "  --seconds N       length of the timed run (default 60)\n"
    "  --think-ms N      each player's mean pause between requests (default 100)\n"
    "  --events PERCENT  share of analytics batches (default 9)\n"
    "  --scores PERCENT  share of verified scores (default 1); the rest are leaderboard reads\n"
    "  --recorders N     games recording rounds at once before the run (default 8)\n"
    "The servers must run with --allow-fast-replays (the rounds are played faster than real\n"
    "time) and with rate limits above the load (--rate-per-token 0 --rate-per-address 0).\n";

/// A round ready to report: its ticket, its replay and the score the replay ends with.
struct Round {
  std::int64_t round = 0;
  std::uint32_t seed = 0;
  std::int64_t score = 0;
  std::string replay;
};

// One simulated player. During the run only its own client thread touches it, taking rounds from
// the back of the list, so it needs no lock.
struct Player {
  std::string server;
  std::int64_t id = 0;
  std::string token;
  std::vector<Round> rounds;
};

// kKinds is not a kind but their number: it sizes the name and tally arrays and ends the report's
// loop.
enum Kind { kRead, kEvents, kScore, kKinds };
const char* const kKindNames[kKinds] = {"leaderboard reads", "event batches", "verified scores"};

// Each client thread fills its own set of tallies, one for each kind; main adds them up after the
// threads are joined.
struct Tally {
  std::vector<double> milliseconds;
  /// Answers of 500 and above.
  long serverErrors = 0;
  /// Requests whose connection failed before an answer came.
  long unanswered = 0;
  long refused = 0;  // 4xx: the load's own fault, counted apart
};

// The whole text must be a number. On "12x" this returns false though number already holds 12, so
// callers must not use it after a failure.
bool ParseInt(const std::string& text, int& number) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  return error == std::errc() && end == text.data() + text.size();
}

httplib::Headers Bearer(const std::string& token) { return {{"Authorization", "Bearer " + token}}; }

/// Plays an endless round on `seed` headless, with a few early shots, and records it.
bool RecordRound(const Options& options, const fs::path& folder, Round& round) {
  // All recorders share one folder; the round's id in the names keeps the files of different
  // rounds apart.
  const fs::path replay = folder / ("r" + std::to_string(round.round) + ".replay");
  const fs::path dump = folder / ("r" + std::to_string(round.round) + ".json");
  const fs::path input = folder / ("r" + std::to_string(round.round) + ".input");
  {
    // The block closes the stream, so the shots are flushed to disk before the game starts and
    // reads them. The generator takes the round's seed, so a seed gives the same shots each time.
    std::ofstream shots(input);
    std::mt19937 draw(round.seed);
    // 25 shots, at frames 60, 105 and so on up to 1140, each released 5 frames after it is
    // pressed, with x from 100 to 439.
    for (int i = 0, frame = 60; i < 25; ++i, frame += 45) {
      const int x = 100 + static_cast<int>(draw() % 340);
      shots << frame << " down " << x << " 600\n" << frame + 5 << " up " << x << " 600\n";
    }
  }
  const pid_t child = fork();
  if (child == 0) {
    const std::string seed = std::to_string(round.seed);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    freopen("/dev/null", "w", stderr);
    // execl returns only when it fails. The child then leaves through _exit, which skips the exit
    // handlers and stdio buffers copied from the parent, and the status 127 makes the round count
    // as failed.
    execl(options.game.c_str(), options.game.c_str(), "--headless", "--scene", "1", "--seed",
          seed.c_str(), "--input", input.c_str(), "--frames", "6000", "--record", replay.c_str(),
          "--dump-state", dump.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  // A game killed by a signal has no exit status, so WIFEXITED is asked first; either way the
  // round fails.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
  std::ifstream dumpFile(dump);
  // With exceptions off, a missing or broken dump parses to a discarded value, which is not an
  // object and so fails the next test. A round not over after its 6000 frames fails there too.
  const json state = json::parse(dumpFile, nullptr, false);
  if (!state.is_object() || !state.value("isGameOver", false)) return false;
  round.score = state.value("currScore", std::int64_t{0});
  std::ifstream replayFile(replay, std::ios::binary);
  std::ostringstream text;
  text << replayFile.rdbuf();
  round.replay = text.str();
  // The files of a good round go as soon as they are read; those of a failed one stay until main
  // removes the folder.
  fs::remove(replay), fs::remove(dump), fs::remove(input);
  return true;
}

// Nearest-rank percentile: of 5 values the share 0.50 gives ceil(2.5) = 3, the third smallest, at
// index 2. No values give 0. The list is sorted in place, and main relies on that to find the
// slowest.
double Percentile(std::vector<double>& values, double share) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const auto at = static_cast<std::size_t>(std::ceil(share * static_cast<double>(values.size())));
  return values[std::min(values.size() - 1, at == 0 ? 0 : at - 1)];
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  std::vector<std::string> words(argv + 1, argv + argc);
  for (std::size_t at = 0; at < words.size(); ++at) {
    // The reference stays on the option's name even after at moves on to its value, so the
    // messages below name the option.
    const std::string& word = words[at];
    const bool hasValue = at + 1 < words.size();
    int number = 0;
    if (word == "--help") {
      std::cout << kHelp;
      return 0;
    } else if (word == "--server" && hasValue) {
      options.servers.push_back(words[++at]);
    } else if (word == "--game" && hasValue) {
      // From here on an option needs a whole number of 0 or more. A missing, negative or
      // non-numeric value ends in the last branch, while a good number after an unknown name is
      // reported as an unknown option.
      options.game = words[++at];
    } else if (hasValue && ParseInt(words[at + 1], number) && number >= 0) {
      ++at;
      if (word == "--clients")
        options.clients = std::max(1, number);
      else if (word == "--seconds")
        options.seconds = std::max(1, number);
      else if (word == "--think-ms")
        options.thinkMs = number;
      else if (word == "--events")
        options.eventShare = number / 100.0;
      else if (word == "--scores")
        options.scoreShare = number / 100.0;
      else if (word == "--recorders")
        options.recorders = std::max(1, number);
      else {
        std::cerr << "nestfall-load: unknown option " << word << " (see --help)\n";
        return 2;
      }
    } else {
      std::cerr << "nestfall-load: bad option " << word << " (see --help)\n";
      return 2;
    }
  }
  if (options.servers.empty() || options.game.empty()) {
    std::cerr << kHelp;
    return 2;
  }

  // The players, spread over the servers.
  std::vector<Player> players(static_cast<std::size_t>(options.clients));
  for (std::size_t i = 0; i < players.size(); ++i) {
    Player& player = players[i];
    // Players are dealt out in turn: five players on two servers make three and two.
    player.server = options.servers[i % options.servers.size()];
    httplib::Client client(player.server);
    auto made = client.Post("/v1/players", json{{"name", "Load " + std::to_string(i)}}.dump(),
                            "application/json");
    // A result is empty when no answer came, so it is tested before its status is read.
    if (!made || made->status != 201) {
      std::cerr << "nestfall-load: cannot make players on " << player.server << '\n';
      return 1;
    }
    const json body = json::parse(made->body);
    player.id = body["player"];
    player.token = body["token"];
  }

  // Rounds enough for the share of scores, recorded before the timed part.
  const double perClient =
      options.seconds * 1000.0 / std::max(1, options.thinkMs + 2) * options.scoreShare;
  // With the defaults a client makes about 60000 / 102 = 588 requests, 5.9 of them scores; half as
  // many again is 8.8, rounded up to 9, plus one makes 10 rounds. The surplus covers clients whose
  // random draws bring more scores than the mean.
  const int roundsEach = static_cast<int>(std::ceil(perClient * 1.5)) + 1;
  // The process id keeps two load runs on one machine out of each other's files.
  const fs::path folder = fs::temp_directory_path() / ("nestfall-load-" + std::to_string(getpid()));
  fs::create_directories(folder);
  std::vector<Round*> toRecord;
  for (Player& player : players) {
    httplib::Client client(player.server);
    for (int i = 0; i < roundsEach; ++i) {
      auto ticket = client.Post("/v1/rounds", Bearer(player.token), "{}", "application/json");
      if (!ticket || ticket->status != 201) {
        std::cerr << "nestfall-load: cannot take round tickets\n";
        return 1;
      }
      const json body = json::parse(ticket->body);
      player.rounds.push_back({body["round"], body["seed"], 0, ""});
    }
  }
  // The pointers are taken only once every ticket is in: adding to a player's rounds can move the
  // earlier ones in memory and would leave pointers to them dangling.
  for (Player& player : players) {
    for (Round& round : player.rounds) toRecord.push_back(&round);
  }
  std::cerr << "nestfall-load: recording " << toRecord.size() << " rounds...\n";
  std::atomic<std::size_t> next{0};
  std::atomic<int> failed{0};
  {
    std::vector<std::thread> recorders;
    for (int i = 0; i < options.recorders; ++i) {
      recorders.emplace_back([&] {
        // Each recorder claims the next index in one atomic step, so a round is recorded by
        // exactly one thread and a slow game holds up only its own recorder. The count runs past
        // the end as the threads stop, hence the comparison before use.
        for (std::size_t at; (at = next++) < toRecord.size();) {
          if (!RecordRound(options, folder, *toRecord[at])) ++failed;
        }
      });
    }
    for (auto& recorder : recorders) recorder.join();
  }
  // All recorders are joined by now, so no game still writes here. This comes before the check for
  // failures so that the folder goes in both cases.
  fs::remove_all(folder);
  if (failed > 0) {
    std::cerr << "nestfall-load: " << failed << " rounds did not record\n";
    return 1;
  }

  std::cerr << "nestfall-load: " << options.clients << " clients for " << options.seconds
            << " s on " << options.servers.size() << " server(s)...\n";
  // Sized before the threads start and not resized while they run, so each can hold a reference to
  // its own element.
  std::vector<std::array<Tally, kKinds>> tallies(players.size());
  std::atomic<long> scoresSkipped{0};
  // Keeps the error lines of different clients from mixing.
  std::mutex errorsSaid;
  const auto start = Clock::now();
  const auto deadline = start + std::chrono::seconds(options.seconds);
  {
    std::vector<std::thread> clients;
    for (std::size_t i = 0; i < players.size(); ++i) {
      // The index is captured by value because the loop changes it while threads start. The rest
      // is captured by reference and outlives the threads, which are joined before this block
      // ends.
      clients.emplace_back([&, i] {
        Player& player = players[i];
        auto& tally = tallies[i];
        httplib::Client client(player.server);
        // Requests reuse one connection, so the latencies do not each include a new connect.
        client.set_keep_alive(true);
        client.set_tcp_nodelay(true);
        // A request that waits longer than 30 seconds for data ends without a result and counts as
        // unanswered.
        client.set_read_timeout(30, 0);
        // Each client draws its own sequence, and the same one in every run.
        std::mt19937 draw(static_cast<std::uint32_t>(i) * 7919u + 1);
        std::uniform_real_distribution<double> share(0, 1);
        // Even between 0 and twice the pause, so the mean is thinkMs: 0 to 200 ms for the default
        // 100.
        std::uniform_int_distribution<int> pause(0, 2 * options.thinkMs);
        const std::string board = "/v1/leaderboard?limit=10&player=" + std::to_string(player.id);
        const std::string events =
            json{{"events", std::vector<std::string>(10, "Click_Ranking")}}.dump();
        // Spread the first requests over one pause, so the clients do not start in step.
        std::this_thread::sleep_for(std::chrono::milliseconds(pause(draw)));
        while (Clock::now() < deadline) {
          const double roll = share(draw);
          // One roll picks the kind. With the defaults, below 0.01 is a score, from there to 0.10
          // an event batch, and the rest a read.
          Kind kind = roll < options.scoreShare                        ? kScore
                      : roll < options.scoreShare + options.eventShare ? kEvents
                                                                       : kRead;
          // A client out of rounds reads the board instead, which keeps up the load; the final
          // line says how often that happened.
          if (kind == kScore && player.rounds.empty()) {
            ++scoresSkipped;
            kind = kRead;
          }
          const auto sent = Clock::now();
          httplib::Result result = [&] {
            if (kind == kRead) return client.Get(board.c_str());
            if (kind == kEvents) {
              return client.Post("/v1/events", Bearer(player.token), events, "application/json");
            }
            // The round leaves the list before it is sent and is not sent again, whatever the
            // answer: the server's SQL takes a round only while its used_at is null.
            Round round = std::move(player.rounds.back());
            player.rounds.pop_back();
            return client.Post(
                "/v1/scores", Bearer(player.token),
                json{{"round", round.round}, {"score", round.score}, {"replay", round.replay}}
                    .dump(),
                "application/json");
          }();
          const double ms = std::chrono::duration<double, std::milli>(Clock::now() - sent).count();
          // Failed and refused requests are timed as well, so the length of this list is the
          // number of requests made.
          tally[kind].milliseconds.push_back(ms);
          if (!result || result->status >= 500) {
            long& count = result ? tally[kind].serverErrors : tally[kind].unanswered;
            // Only the first such failure of each sort, for each kind and client, is printed; the
            // later ones are just counted.
            if (count++ == 0) {
              const std::string what = result ? "status " + std::to_string(result->status) + ": " +
                                                    result->body.substr(0, 200)
                                              : "no answer: " + httplib::to_string(result.error());
              std::lock_guard lock(errorsSaid);
              std::cerr << "nestfall-load: " << kKindNames[kind] << ": " << what << '\n';
            }
          } else if (result->status >= 400) {
            ++tally[kind].refused;
          }
          if (options.thinkMs > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(pause(draw)));
        }
      });
    }
    for (auto& client : clients) client.join();
  }
  // Measured after the joins, not taken from the options: a request begun just before the deadline
  // still runs to its end, and the throughput must be divided by the time really spent.
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();

  json report = json::object();
  long total = 0;
  long errors = 0;
  long unanswered = 0;
  std::printf("%-18s %9s %9s %9s %9s %8s %8s %8s\n", "kind", "requests", "p50 ms", "p99 ms",
              "max ms", "5xx", "no answer", "4xx");
  for (int kind = 0; kind < kKinds; ++kind) {
    Tally all;
    for (const auto& tally : tallies) {
      all.milliseconds.insert(all.milliseconds.end(), tally[kind].milliseconds.begin(),
                              tally[kind].milliseconds.end());
      all.serverErrors += tally[kind].serverErrors;
      all.unanswered += tally[kind].unanswered;
      all.refused += tally[kind].refused;
    }
    const long count = static_cast<long>(all.milliseconds.size());
    const double p50 = Percentile(all.milliseconds, 0.50);
    const double p99 = Percentile(all.milliseconds, 0.99);
    // The last value is the largest because Percentile has sorted the list above; an empty list
    // has no last value to read.
    const double slowest = all.milliseconds.empty() ? 0 : all.milliseconds.back();
    std::printf("%-18s %9ld %9.1f %9.1f %9.1f %8ld %8ld %8ld\n", kKindNames[kind], count, p50, p99,
                slowest, all.serverErrors, all.unanswered, all.refused);
    report[kKindNames[kind]] = {
        {"requests", count},          {"p50_ms", p50},         {"p99_ms", p99}, {"max_ms", slowest},
        {"errors", all.serverErrors}, {"refused", all.refused}};
    total += count;
    errors += all.serverErrors;
    unanswered += all.unanswered;
  }
  std::printf(
      "throughput %.0f requests/s over %.1f s; %ld server errors (5xx), %ld unanswered; %ld "
      "scores read instead (no round left)\n",
      static_cast<double>(total) / seconds, seconds, errors, unanswered, scoresSkipped.load());
  report["throughput"] = static_cast<double>(total) / seconds;
  report["server_errors"] = errors;
  report["unanswered"] = unanswered;
  // The same figures on one line of JSON, marked by its first word so that a script can pick it
  // out of the table.
  std::cout << "report " << report.dump() << '\n';
  // Only answers of 500 and above make the run fail; unanswered and refused requests are reported
  // but leave the exit status at 0.
  return errors == 0 ? 0 : 1;
}
