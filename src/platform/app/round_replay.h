#pragma once

#include "platform/app/run_options.h"
#include "platform/services/round_recorder.h"

namespace nestfall {

class ReplayRecorder;
class Services;

/// Records a round as a replay in memory: at its start the game's generator takes the round's
/// seed and the engine's input source is wrapped by a recorder that counts frames from the next
/// one; at its end the recorder is taken out again. The replay starts from the progress stored
/// when the round began, so it plays the same on any machine.
class ReplayRoundRecorder : public RoundRecorder {
 public:
  /// The services are not owned and must outlive this.
  explicit ReplayRoundRecorder(Services& services) : services_(services) {}

  void Begin(Engine& engine, std::uint32_t seed) override;
  std::optional<std::string> Finish(Engine& engine) override;
  [[nodiscard]] bool recording() const override { return recorder_ != nullptr; }

 private:
  Services& services_;
  ReplayRecorder* recorder_ = nullptr;
};

/// Turns the engine's services online when the run names a server (--server, else the build's
/// default); a replay played back always stays offline. Rounds of `scoredScene` are recorded.
void StartOnlineServices(Engine& engine, const RunOptions& options, int scoredScene);

}  // namespace nestfall
