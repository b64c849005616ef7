#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "app/game_setup.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/null_audio_device.h"
#include "platform/audio/sounds_heard.h"
#include "platform/core/engine.h"
#include "platform/input/scripted_input.h"
#include "platform/services/analytics.h"
#include "platform/services/services.h"
#include "platform/services/url_opener.h"
#include "platform/storage/sqlite_preference_store.h"
#include "platform/storage/temp_directory.h"
#include "platform/ui/ui_event_system.h"
#include "shell/game_master_fixture.h"
#include "shell/scene_index.h"

namespace nestfall::testing {

/// One analytics event and what the game had done when it was sent.
struct SentEvent {
  std::string name;
  int clicksBefore;  // click sounds played so far in this launch
  bool loadPending;  // whether a scene load had been asked for already
  int scene;
};

/// Keeps every event with the moment it was sent, measured against the click sound and the
/// scene loads.
class TimedAnalytics : public Analytics {
 public:
  TimedAnalytics(Engine& engine, std::vector<SentEvent>& sent) : engine_(engine), sent_(sent) {}
  void LogEvent(std::string_view name) override {
    const AudioSystem* audio = AudioSystem::Of(engine_);
    const int clicks = audio ? PlaysOf(*audio, "GameMaster") : 0;
    sent_.push_back({std::string(name), clicks, engine_.scenes().loadPending(),
                     engine_.scenes().activeSceneIndex()});
  }

 private:
  Engine& engine_;
  std::vector<SentEvent>& sent_;
};

/// The whole game on the headless engine, as the binary sets it up, on a data folder of its
/// own; each Launch is a new run of the game on the same folder.
class GameScenesTest : public ::testing::Test {
 protected:
  Engine& Launch(int scene = kHomeScene) {
    engine_.reset();
    sent.clear();
    EngineOptions options;
    options.seed = 7;
    options.logToStderr = false;
    options.dataDir = folder_.path();
    engine_ = std::make_unique<Engine>(options);
    UiEventSystem::Install(*engine_);
    UrlOpener::Install(*engine_, false);
    CommandLine commandLine;
    commandLine.headless = true;
    SetUpGame(*engine_, commandLine);
    Services& services = Services::Install(*engine_);
    auto recording = std::make_unique<RecordingStore>(
        std::make_unique<SqlitePreferenceStore>(services.database()));
    store_ = recording.get();
    services.SetPreferenceStore(std::move(recording));
    services.SetAnalytics(std::make_unique<TimedAnalytics>(*engine_, sent));
    engine_->scenes().LoadNow(*engine_, scene);
    Step();
    return *engine_;
  }

  Engine& engine() { return *engine_; }
  World& world() { return engine_->world(); }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine_->Step();
  }
  [[nodiscard]] int scene() const { return engine_->scenes().activeSceneIndex(); }

  /// Presses and releases the named button as a player would, then runs the frame after the
  /// release, in which a load asked for by the handler has been carried out.
  void Click(std::string target) {
    Play({{Next(), ScriptedInput::Kind::kClick, {}, std::move(target)}});
    Step(3);
  }
  /// The back key in the next frame, that frame run, and the first frame of a scene it loads.
  void PressBack() {
    Play({{Next(), ScriptedInput::Kind::kBackKey, {}, {}}});
    Step(2);
  }

  [[nodiscard]] NullAudioDevice& sounds() {
    return dynamic_cast<NullAudioDevice&>(AudioSystem::Of(*engine_)->device());
  }
  /// The click sounds of this launch, each with the volume a player would have heard.
  [[nodiscard]] std::vector<float> clickVolumes() { return VolumesHeard(sounds(), "GameMaster"); }
  [[nodiscard]] int WritesOf(std::string_view key) const {
    int writes = 0;
    for (const auto& keys : store_->writes) writes += !keys.empty() && keys[0] == key ? 1 : 0;
    return writes;
  }
  [[nodiscard]] const std::vector<std::string>& opened() {
    return engine_->system<UrlOpener>()->opened();
  }
  [[nodiscard]] std::vector<std::string> EventNames() const {
    std::vector<std::string> names;
    for (const auto& event : sent) names.push_back(event.name);
    return names;
  }
  [[nodiscard]] bool Shown(std::string_view path) const {
    const GameObject* object = engine_->world().Find(path);
    return object && object->activeInHierarchy();
  }

  std::vector<SentEvent> sent;

 protected:
  long Next() const { return engine_->time().frameCount() + 1; }
  void Play(std::vector<ScriptedInput::Event> events) {
    engine_->SetInputSource(std::make_unique<ScriptedInput>(std::move(events)));
  }

 private:
  ScopedEnvironment device_{"NESTFALL_DEVICE_ID", kDeviceId};
  TempDirectory folder_;
  std::unique_ptr<Engine> engine_;
  // Owned by the engine's services; valid until the next Launch.
  RecordingStore* store_ = nullptr;
};

}  // namespace nestfall::testing
