/*
 * Plays a submitted replay in a child process and accepts the score only when the state the game
 * ends in agrees with it. Check writes the replay to a scratch folder, turns down what reading it
 * can already disprove, then has Play run the game under limits and reads the state dump left
 * behind. The cheap tests come first, so a replay that fails them never takes one of the parallel
 * slots.
 */
#include "replay_check.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

#include "build_settings.h"
#include "platform/app/replay.h"
#include "platform/core/engine.h"
#include "shell/scene_index.h"

namespace nestfall::server {
namespace {

#if defined(__SANITIZE_ADDRESS__)
// GCC announces AddressSanitizer with this macro, Clang through __has_feature, which sits in an
// #if of its own because a compiler without it could not parse the call.
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

/// A round recorded in real time may run a little past the clock that issued its ticket: the
/// ticket is fetched ahead, but clocks and frames are not exact.
constexpr double kLengthSlackSeconds = 2;
// Set as the child's file size limit, so it caps each file the child writes at 8 MiB, the state
// dump as well as output.txt.
constexpr std::size_t kLongestOutput = 8 << 20;

// Cuts the leading path from a reader's error, so the reason sent to the player does not show the
// server's folders: "/w/round.replay: bad line" becomes "bad line".
std::string WithoutPath(const std::string& message, const std::string& path) {
  if (message.starts_with(path + ": ")) return message.substr(path.size() + 2);
  return message;
}

/// A folder of its own for one check, removed when the check ends.
class Scratch {
 public:
  explicit Scratch(const std::filesystem::path& under) {
    std::string pattern = (under / "replay-XXXXXX").string();
    // mkdtemp writes the real name over the six X's, so it needs a writable string, and the
    // pattern holds the folder's path only after the call.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no scratch folder");
    path_ = pattern;
  }
  ~Scratch() {
    // The overload with an error code does not throw on a failed removal, which in a destructor
    // would end the server.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  [[nodiscard]] const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace

// slots_ reads the member limits_, not the moved-from parameter, so limits_ must stay declared
// before it. The parallel limit must be 1 to 1024: with 0 every check that reaches the semaphore
// would wait forever.
ReplayCheck::ReplayCheck(ReplayLimits limits, std::filesystem::path workDir)
    : limits_(std::move(limits)), workDir_(std::move(workDir)), slots_(limits_.parallel) {
  std::filesystem::create_directories(workDir_);
}

ReplayVerdict ReplayCheck::Check(const std::string& replay, const RoundTicket& ticket,
                                 std::int64_t score, std::int64_t now, bool allowFast) {
  Scratch scratch(workDir_);
  const std::filesystem::path file = scratch.path() / "round.replay";
  // The unnamed stream closes at the end of this statement, so the whole replay is on disk before
  // FromFile opens it.
  std::ofstream(file, std::ios::binary) << replay;

  auto read = Replay::FromFile(file.string(), build_settings::kVersion);
  if (auto* error = std::get_if<std::string>(&read)) {
    return {false, WithoutPath(*error, file.string())};
  }
  const Replay& round = std::get<Replay>(read);
  if (!round.frames) return {false, "the replay is cut short (it has no end line)"};
  if (round.start.seed != ticket.seed) return {false, "the replay is of another round's seed"};
  if (round.start.scene != kEndlessScene || round.start.level != 0) {
    return {false, "the replay is not of an endless round"};
  }
  const double seconds = static_cast<double>(*round.frames) * Engine::kFixedFrameSeconds;
  // A ticket issued at 1000 and sent in at 1060 allows a replay of up to 62 seconds.
  if (!allowFast && seconds > static_cast<double>(now - ticket.issuedAt) + kLengthSlackSeconds) {
    return {false, "the replay is longer than the time since its ticket was issued"};
  }

  const std::filesystem::path dump = scratch.path() / "end.json";
  slots_.acquire();
  const Played played = Play(scratch.path(), file, dump);
  slots_.release();
  if (!played.ran) return {false, "the replay could not be played: " + played.problem};

  std::ifstream dumpFile(dump);
  // With exceptions off, a missing or broken dump gives a discarded value instead of throwing. The
  // object test matters too, since value() throws on anything else.
  const auto state = nlohmann::json::parse(dumpFile, nullptr, false);
  if (state.is_discarded() || !state.is_object()) {
    return {false, "the replay could not be played: no state at its end"};
  }
  if (state.value("scene", -1) != kEndlessScene || !state.value("isGameOver", false)) {
    return {false, "the round does not end in game over"};
  }
  // A dump without a score reads as -1, which matches no claim because the scores handler turns
  // down negative points.
  const auto playedScore = state.value("currScore", std::int64_t{-1});
  if (playedScore != score) {
    return {false,
            "the replay scores " + std::to_string(playedScore) + ", not " + std::to_string(score)};
  }
  return {true, ""};
}

// Gives ran only when the game exits by itself with status 0. Any other end gives a problem worded
// to follow "the replay could not be played: ".
ReplayCheck::Played ReplayCheck::Play(const std::filesystem::path& folder,
                                      const std::filesystem::path& replayFile,
                                      const std::filesystem::path& dumpFile) {
  // Everything the child needs is made before the child starts: after it, only calls that are
  // safe between vfork and exec.
  const std::string game = limits_.game.string();
  const std::string replayText = replayFile.string();
  const std::string dumpText = dumpFile.string();
  const std::string outputText = (folder / "output.txt").string();
  std::vector<const char*> arguments{
      game.c_str(),   "--headless",     "--replay", replayText.c_str(),
      "--dump-state", dumpText.c_str(), nullptr};
  // The environment is built afresh, so the server's own variables stay out of the game, apart
  // from the sanitizer options below. The dummy drivers let SDL run without a screen or sound, and
  // HOME in the scratch folder means saved files vanish with it.
  std::vector<std::string> environment{"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy",
                                       "HOME=" + folder.string()};
  for (const char* passed : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"}) {
    if (const char* value = std::getenv(passed)) {
      environment.push_back(std::string(passed) + "=" + value);
    }
  }
  std::vector<const char*> environ_{};
  // Pointers are taken only once the list is complete, as a later push_back could move the strings
  // they point into.
  for (const std::string& entry : environment) environ_.push_back(entry.c_str());
  environ_.push_back(nullptr);
  const std::string folderText = folder.string();
  const rlim_t cpu = static_cast<rlim_t>(limits_.cpuSeconds);
  const rlim_t memory = static_cast<rlim_t>(limits_.memoryBytes);

  // vfork, not fork: the child borrows the server's memory until it execs instead of copying
  // its page tables, so the server's own threads meet no copy-on-write faults (and the machine
  // no flushes of every core's address cache) for each score. Until execve the child makes only
  // plain system calls on what was made above.
  const pid_t child = vfork();
  if (child < 0) return {false, "no process for it"};
  if (child == 0) {
    // Makes the child the leader of a new process group numbered by its pid, which the kill of
    // -child below relies on.
    setsid();
    // With a limit of 20, SIGXCPU comes after 20 seconds of CPU time and SIGKILL at 21 if the game
    // survives the first.
    const rlimit cpuLimit{cpu, cpu + 1};
    setrlimit(RLIMIT_CPU, &cpuLimit);
    if (!kSanitized) {
      const rlimit memoryLimit{memory, memory};
      setrlimit(RLIMIT_AS, &memoryLimit);
    }
    const rlimit fileLimit{kLongestOutput, kLongestOutput};
    setrlimit(RLIMIT_FSIZE, &fileLimit);
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    // _exit, not exit, because exit would run the server's own exit handlers in the memory the
    // child borrows. The parent sees 126 for a failed setup and 127 for a failed execve.
    if (chdir(folderText.c_str()) != 0) _exit(126);
    const int input = open("/dev/null", O_RDONLY);
    const int output = open(outputText.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (input < 0 || output < 0) _exit(126);
    dup2(input, 0);
    dup2(output, 1);
    dup2(output, 2);
    // Nothing of the server's (its sockets, its database) reaches the replay.
    syscall(SYS_close_range, 3U, ~0U, 0U);
    execve(game.c_str(), const_cast<char* const*>(arguments.data()),
           const_cast<char* const*>(environ_.data()));
    _exit(127);
  }

  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                           std::chrono::duration<double>(limits_.wallSeconds));
  int status = 0;
  // Polls after 200 microseconds, then 400, 800, 1600, 3200 and from there every 5000, so a short
  // replay is noticed quickly and a long one costs few wake-ups.
  auto wait = std::chrono::microseconds(200);
  while (true) {
    const pid_t done = waitpid(child, &status, WNOHANG);
    if (done == child) break;
    if (done < 0) return {false, "lost track of it"};
    if (Clock::now() > deadline) {
      // The group kill also reaches processes the game started; the blocking waitpid then reaps
      // the child, so no zombie stays behind.
      kill(-child, SIGKILL);
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      return {false, "it ran past its time"};
    }
    std::this_thread::sleep_for(wait);
    wait = std::min(wait * 2, std::chrono::microseconds(5000));
  }
  if (WIFSIGNALED(status)) {
    const int signal = WTERMSIG(status);
    if (signal == SIGXCPU || signal == SIGKILL) return {false, "it ran past its time"};
    return {false, "it stopped on signal " + std::to_string(signal)};
  }
  // waitpid was not asked to report stopped children, so one not ended by a signal has exited and
  // its status is valid.
  if (WEXITSTATUS(status) != 0) {
    return {false, "it ended with status " + std::to_string(WEXITSTATUS(status))};
  }
  return {true, ""};
}

}  // namespace nestfall::server
