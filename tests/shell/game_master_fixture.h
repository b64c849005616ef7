/*
 * Gives tests an engine with a silent audio device, a real SQLite preference store and scenes
 * holding the game master object. Launch must come first, since the other helpers use the engine
 * it builds. Preference writes pass through a RecordingStore, which notes their keys for Wrote(),
 * while the log and the audio device serve the remaining checks. The data folder outlives each
 * engine, so what one run stores is there for the next.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_system.h"
#include "platform/audio/null_audio_device.h"
#include "platform/audio/sounds_heard.h"
#include "platform/core/engine.h"
#include "platform/services/services.h"
#include "platform/storage/preference_store.h"
#include "platform/storage/sqlite_preference_store.h"
#include "platform/storage/temp_directory.h"
#include "scenes/game_master_object.h"

namespace nestfall::testing {

constexpr const char* kDeviceId = "nestfall-test-device";

/// Passes everything to a real store and remembers the keys of every write.
class RecordingStore : public PreferenceStore {
 public:
  explicit RecordingStore(std::unique_ptr<PreferenceStore> inner) : inner_(std::move(inner)) {}
  [[nodiscard]] std::optional<PreferenceValue> Get(std::string_view key) const override {
    return inner_->Get(key);
  }
  bool Update(const Change& change) override {
    // The change is wrapped so that its keys are noted as it runs, before its entries go back
    // unaltered to the inner store. A change that returns no entries is recorded as an empty list.
    return inner_->Update([&](const PreferenceStore& now) {
      std::vector<PreferenceEntry> entries = change(now);
      std::vector<std::string> keys;
      for (const auto& entry : entries) keys.push_back(entry.key);
      writes.push_back(keys);
      return entries;
    });
  }
  [[nodiscard]] std::vector<std::string> Keys() const override { return inner_->Keys(); }
  std::vector<std::vector<std::string>> writes;

 private:
  std::unique_ptr<PreferenceStore> inner_;
};

/// Runs the game on a data folder of its own; each Launch is a new run on the same folder.
class GameMasterTest : public ::testing::Test {
 protected:
  Engine& Launch(const std::function<void(Services&)>& adjust = {}) {
    // The old engine must go first: assigning over it would build the new one on the same folder
    // while the old one was still alive.
    engine_.reset();
    EngineOptions options;
    options.seed = 99;
    options.logToStderr = false;
    options.dataDir = folder_.path();
    engine_ = std::make_unique<Engine>(options);
    AudioSystem::Install(*engine_, std::make_unique<NullAudioDevice>());
    Services& services = Services::Install(*engine_);
    auto recording = std::make_unique<RecordingStore>(
        std::make_unique<SqlitePreferenceStore>(services.database()));
    // Taken before the move, which hands ownership to the services and leaves `recording` null.
    recording_ = recording.get();
    services.SetPreferenceStore(std::move(recording));
    // Runs after the standard services are in place but before a scene loads, so the game master
    // object starts with the adjusted ones.
    if (adjust) adjust(services);
    for (int scene = 0; scene < 2; ++scene) {
      engine_->scenes().Register(scene, "Scene" + std::to_string(scene),
                                 [](Engine& engine) { AddGameMasterObject(engine); });
    }
    engine_->scenes().LoadNow(*engine_, 0);
    return *engine_;
  }
  void Step(int frames) {
    for (int i = 0; i < frames; ++i) engine_->Step();
  }
  PreferenceStore& store() { return Services::Install(*engine_).store(); }
  Log& log() { return engine_->log(); }
  // Counts lines equal to `text` as a whole, not lines that contain it.
  int LinesWith(std::string_view text) {
    int count = 0;
    for (const auto& line : log().lines()) count += line == text ? 1 : 0;
    return count;
  }
  bool Wrote(std::string_view key) const {
    for (const auto& keys : recording_->writes) {
      // Only the first key of a write counts: after a write of {"a", "b"}, "a" is found and "b" is
      // not. The empty check guards keys[0].
      if (!keys.empty() && keys[0] == key) return true;
    }
    return false;
  }
  /// What the player heard of each play of the click: its volume, 0 when silent.
  std::vector<float> HeardClicks() {
    // The cast is to a reference, so a device of another type throws std::bad_cast instead of
    // giving null.
    return VolumesHeard(dynamic_cast<NullAudioDevice&>(AudioSystem::Of(*engine_)->device()),
                        "GameMaster");
  }
  int PlaysOfClick() { return PlaysOf(*AudioSystem::Of(*engine_), "GameMaster"); }

  // Members are destroyed in reverse order, so the engine goes before the folder it works in and
  // before device_.
  ScopedEnvironment device_{"NESTFALL_DEVICE_ID", kDeviceId};
  TempDirectory folder_;
  std::unique_ptr<Engine> engine_;
  // Owned by the engine's services; valid until the next Launch.
  RecordingStore* recording_ = nullptr;
};

}  // namespace nestfall::testing
