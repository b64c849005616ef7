#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/puzzle_launch.h"
#include "board/board_fixture.h"
#include "board/lattice.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/null_audio_device.h"
#include "platform/audio/sounds_heard.h"
#include "platform/core/engine.h"
#include "platform/input/scripted_input.h"
#include "platform/physics/physics_world.h"
#include "platform/services/analytics.h"
#include "platform/services/services.h"
#include "platform/storage/memory_preference_store.h"
#include "platform/storage/temp_directory.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_event_system.h"
#include "puzzle/adventure_controller.h"
#include "puzzle/cannon_adventure_controller.h"
#include "puzzle/level_reader.h"
#include "round/placed_eggs.h"
#include "scenes/puzzle_scene.h"
#include "shell/scene_index.h"

namespace nestfall::testing {

/// Remembers every analytics event.
class RecordingAnalytics : public Analytics {
 public:
  explicit RecordingAnalytics(std::vector<std::string>& events) : events_(events) {}
  void LogEvent(std::string_view name) override { events_.emplace_back(name); }

 private:
  std::vector<std::string>& events_;
};

/// Passes everything to a store in memory and counts the writes.
class CountingStore : public MemoryPreferenceStore {
 public:
  explicit CountingStore(int& writes) : writes_(writes) {}
  bool Update(const Change& change) override {
    ++writes_;
    return MemoryPreferenceStore::Update(change);
  }

 private:
  int& writes_;
};

/// A wall written compactly, one string per row from the top: a digit is a level value (1 red,
/// 2 blue, 3 yellow, ...), '.' an empty cell.
using Wall = std::vector<std::string>;

/// The level grid text of a wall: "1 2 0 3" lines.
[[nodiscard]] inline std::string GridText(const Wall& wall) {
  std::string text;
  for (const std::string& row : wall) {
    for (std::size_t i = 0; i < row.size(); ++i) {
      if (i > 0) text += ' ';
      text += row[i] == '.' ? '0' : row[i];
    }
    text += '\n';
  }
  return text;
}

/// The puzzle scene as the game builds it, on a 540x960 screen with its physics and UI, reading
/// its levels from a folder of the test's own and keeping progress, analytics and sounds where
/// the test can see them.
class PuzzleRoundTest : public ::testing::Test {
 protected:
  /// Levels come from `assets`, or from a folder of the test's own when none is given.
  explicit PuzzleRoundTest(const std::filesystem::path& assets = {}) {
    EngineOptions options;
    options.seed = 4321;
    options.logToStderr = false;
    options.assetDir = assets.empty() ? folder_.path() : assets;
    engine_ = std::make_unique<Engine>(options);
    audio_ = &AudioSystem::Install(*engine_, std::make_unique<NullAudioDevice>());
    InstallPhysics(*engine_);
    UiEventSystem::Install(*engine_);
    Services& services = Services::Install(*engine_);
    services.SetPreferenceStore(std::make_unique<CountingStore>(storeWrites_));
    services.SetAnalytics(std::make_unique<RecordingAnalytics>(events_));
    engine_->scenes().Register(kLevelMapScene, "LevelMap", [](Engine&) {});
    engine_->scenes().Register(kPuzzleScene, "Puzzle", BuildPuzzleScene);
  }

  void WriteFile(const std::string& resource, const std::string& text) {
    const std::filesystem::path file = engine_->resources().FileFor(resource);
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }
  void WriteLevel(int level, const Wall& wall, const std::string& settings) {
    WriteFile(LevelGridResource(level), GridText(wall));
    WriteFile(LevelSettingsResource(level), settings);
  }

  /// Loads the puzzle scene on `level`; its start steps run in the first frame.
  void Open(int level) {
    InstallPuzzleLaunch(*engine_, level);
    engine_->scenes().LoadNow(*engine_, kPuzzleScene);
  }
  /// Writes a level with these thresholds, opens it and runs the first frame.
  void Play(const Wall& wall, int star3 = 25, int star2 = 35, int level = 1) {
    WriteLevel(level, wall,
               "star3_bonus=" + std::to_string(star3) + "\nstar2_bonus=" + std::to_string(star2));
    Open(level);
    Step(1);
  }

  void Step(int frames, float seconds = Engine::kFixedFrameSeconds) {
    for (int i = 0; i < frames; ++i) engine_->Step(seconds);
  }
  /// Steps whole frames until `seconds` of scaled time have passed.
  void StepSeconds(float seconds) { Step(static_cast<int>(std::lround(seconds * 60))); }
  void PressBackKey() {
    engine_->SetInputSource(std::make_unique<ScriptedInput>(std::vector<ScriptedInput::Event>{
        {engine_->time().frameCount() + 1, ScriptedInput::Kind::kBackKey, {}, {}}}));
    Step(1);
  }
  void Click(std::string_view button) {
    GameObject* found = engine_->world().Find(button);
    ASSERT_NE(found, nullptr) << button;
    found->GetComponent<UiButton>()->Click();
  }

  [[nodiscard]] AdventureController& round() const { return *AdventureController::staticScript; }
  [[nodiscard]] CannonAdventureController& cannon() const {
    return *round().gameObject().GetComponent<CannonAdventureController>();
  }
  [[nodiscard]] float ContainerY() const { return round().EggContainer->transform().position().y; }
  [[nodiscard]] Vector3 Cell(int row, int col) const {
    return round().EggContainer->transform().position() + PuzzleCellPosition(row, col);
  }

  /// A shot just short of a cell, on the way from the nearest board egg, so that the landing
  /// picks exactly that cell.
  [[nodiscard]] Vector3 ShotAt(Vector3 target) const {
    return ShotJustShortOf(round().listEgg, target);
  }
  /// Lands a shot of level value `value` (1 red, ...) in the cell.
  int Land(int row, int col, int value) {
    return AdventureController::CheckToPut(ShotAt(Cell(row, col)), value - 1);
  }

  /// The board as a wall, rows counted from the container's origin.
  [[nodiscard]] Wall Drawn() const {
    Wall wall;
    const Vector3 origin = round().EggContainer->transform().position();
    for (const Ref<GameObject>& egg : round().listEgg) {
      const Vector3 at = egg->transform().position() - origin;
      const int row = static_cast<int>(std::lround(-at.y / kRowPitch));
      const float shift = row % 2 != 0 ? kOddRowOffset : 0.0f;
      const int col = static_cast<int>(std::lround((at.x - shift) / kColumnPitch));
      if (row < 0 || col < 0) {
        wall.push_back("off the lattice");
        continue;
      }
      if (static_cast<int>(wall.size()) <= row) wall.resize(row + 1);
      std::string& line = wall[row];
      if (static_cast<int>(line.size()) <= col) line.resize(col + 1, '.');
      line[col] = static_cast<char>('1' + EggStateOf(*egg).eggIndex);
    }
    return wall;
  }

  [[nodiscard]] int Plays(const std::string& sound) const { return PlaysOf(*audio_, sound); }
  [[nodiscard]] int CountOf(std::string_view name) const {
    int count = 0;
    for (const auto& object : engine_->world().objects()) {
      count += object->alive() && object->name() == name ? 1 : 0;
    }
    return count;
  }
  [[nodiscard]] bool Shown(std::string_view path) const {
    const GameObject* found = engine_->world().Find(path);
    return found && found->activeInHierarchy();
  }

  TempDirectory folder_;
  std::unique_ptr<Engine> engine_;
  AudioSystem* audio_ = nullptr;
  std::vector<std::string> events_;
  int storeWrites_ = 0;
};

}  // namespace nestfall::testing
