/*
 * Puts a recorder around the engine's input source for the length of a round and hands back the
 * replay's text at its end. The engine owns the recorder; only a plain pointer is kept here, so it
 * must be cleared when the round finishes.
 */
#include "platform/app/round_replay.h"

#include "build_settings.h"
#include "platform/app/replay.h"
#include "platform/core/engine.h"
#include "platform/services/http_transport.h"
#include "platform/services/services.h"

namespace nestfall {

void ReplayRoundRecorder::Begin(Engine& engine, std::uint32_t seed) {
  // A round still being recorded is ended and its text dropped, so that recorders do not nest.
  if (recorder_) static_cast<void>(Finish(engine));
  engine.random().Seed(seed);
  const ReplayStart start{
      build_settings::kVersion,           seed, engine.screenWidth(),    engine.screenHeight(),
      engine.scenes().activeSceneIndex(), 0,    services_.ReadProgress()};
  // With a frame count of 299 now, engine frame 300 is the replay's frame 0.
  auto recorder =
      ReplayRecorder::InMemory(start, engine.TakeInputSource(), engine.time().frameCount() + 1);
  recorder_ = recorder.get();
  engine.SetInputSource(std::move(recorder));
}

std::optional<std::string> ReplayRoundRecorder::Finish(Engine& engine) {
  if (!recorder_) return std::nullopt;
  std::string text = recorder_->Text();
  // `source` keeps the recorder alive until this returns, so its inner source can still be taken
  // out below.
  std::unique_ptr<InputSource> source = engine.TakeInputSource();
  if (source.get() == recorder_) {
    engine.SetInputSource(recorder_->TakeInner());
  } else {
    // Something wrapped the recorder since; leave the chain as it stands.
    engine.SetInputSource(std::move(source));
  }
  recorder_ = nullptr;
  return text;
}

void StartOnlineServices(Engine& engine, const RunOptions& options, int scoredScene) {
  if (!options.replayFile.empty()) return;
  const std::string url = options.serverUrl.value_or(build_settings::kServerUrl);
  if (url.empty()) return;
  Services& services = Services::Install(engine);
  services.GoOnline(url, scoredScene, MakeHttpTransport(url, options.headless),
                    std::make_unique<ReplayRoundRecorder>(services));
}

}  // namespace nestfall
