#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <semaphore>
#include <string>

#include "storage.h"

namespace nestfall::server {

/// What a replay's check may take: it runs in a child process of its own (the game itself,
/// headless), which is killed when it passes any of these.
struct ReplayLimits {
  std::filesystem::path game;
  int cpuSeconds = 20;
  double wallSeconds = 30;
  /// Address space of the child, in bytes (not applied in sanitizer builds, which reserve far
  /// more than they use).
  std::size_t memoryBytes = std::size_t{1} << 30;
  /// How many replays play at once; more wait their turn.
  int parallel = 4;
};

struct ReplayVerdict {
  bool accepted = false;
  /// Why a replay was refused, in a few words for the player's client.
  std::string reason;
};

/// Proves a score: plays the round's replay with the game's own code and compares what it ends
/// in with what the player claims. Safe from any thread.
class ReplayCheck {
 public:
  /// Replays are written to, and played in, fresh folders under `workDir`.
  ReplayCheck(ReplayLimits limits, std::filesystem::path workDir);

  /// The replay must be whole (its end line checks it), be of the endless round on the ticket's
  /// seed, last no longer than the time since the ticket was issued (unless `allowFast`), and
  /// end in game over with exactly `score`.
  ReplayVerdict Check(const std::string& replay, const RoundTicket& ticket, std::int64_t score,
                      std::int64_t now, bool allowFast);

 private:
  struct Played {
    bool ran = false;
    std::string problem;
  };
  /// Runs the game on `replayFile` in `folder`, writing its state dump to `dumpFile`.
  Played Play(const std::filesystem::path& folder, const std::filesystem::path& replayFile,
              const std::filesystem::path& dumpFile);

  ReplayLimits limits_;
  std::filesystem::path workDir_;
  std::counting_semaphore<1024> slots_;
};

}  // namespace nestfall::server
