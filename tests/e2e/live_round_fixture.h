#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include "app/command_line.h"
#include "app/game_setup.h"
#include "board/lattice.h"
#include "endless/game_controller.h"
#include "platform/core/engine.h"
#include "platform/storage/temp_directory.h"
#include "puzzle/adventure_controller.h"
#include "round/placed_eggs.h"
#include "shell/scene_index.h"

namespace nestfall::testing {

/// The whole game on the headless engine as the binary sets it up, started in one round, on a
/// data folder of its own.
class LiveRound {
 public:
  LiveRound(int scene, std::uint32_t seed, bool autoplay, int level = 1) {
    EngineOptions options;
    options.seed = seed;
    options.logToStderr = false;
    options.dataDir = folder_.path();
    engine_ = std::make_unique<Engine>(options);
    CommandLine commandLine;
    commandLine.headless = true;
    commandLine.autoplay = autoplay;
    commandLine.level = level;
    SetUpGame(*engine_, commandLine);
    engine_->scenes().LoadNow(*engine_, scene);
  }

  [[nodiscard]] Engine& engine() { return *engine_; }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine_->Step();
  }

 private:
  TempDirectory folder_;
  std::unique_ptr<Engine> engine_;
};

/// What is wrong with the board, or nothing: every egg must sit on a cell of the container's
/// lattice (x a multiple of half a column pitch, y of the row pitch, shifted rows alternating)
/// and no two in one cell.
[[nodiscard]] inline std::string BoardFault(const EggList& board) {
  constexpr float kTolerance = 0.01f;
  std::set<std::pair<long, long>> cells;
  for (const Ref<GameObject>& entry : board) {
    const GameObject* egg = entry.Get();
    if (!egg) return "a board entry whose egg is gone";
    const Vector3 local = egg->transform().localPosition();
    const float column = local.x / kOddRowOffset;
    const float row = local.y / kRowPitch;
    const auto where = [local] {
      std::ostringstream text;
      text << "egg at container-local (" << local.x << ", " << local.y << ")";
      return text.str();
    };
    if (std::abs(column - std::round(column)) * kOddRowOffset > kTolerance ||
        std::abs(row - std::round(row)) * kRowPitch > kTolerance ||
        (std::lround(column) + std::lround(row)) % 2 != 0) {
      return where() + " is off the lattice";
    }
    if (!cells.emplace(std::lround(column), std::lround(row)).second) {
      return where() + " shares its cell";
    }
  }
  return "";
}

/// The board of whichever round is live, or none.
[[nodiscard]] inline const EggList* LiveBoard() {
  if (GameController::staticScript) return &GameController::staticScript->listEgg;
  if (AdventureController::staticScript) return &AdventureController::staticScript->listEgg;
  return nullptr;
}

}  // namespace nestfall::testing
