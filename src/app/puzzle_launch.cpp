#include "app/puzzle_launch.h"

#include <memory>

#include "platform/core/engine.h"
#include "platform/core/engine_system.h"
#include "shell/game_master.h"
#include "shell/scene_index.h"

namespace nestfall {
namespace {

/// Sets the command line's level when the first scene the game loads is the puzzle round.
class PuzzleLaunch : public EngineSystem {
 public:
  explicit PuzzleLaunch(std::optional<int> level) : level_(level) {}

  void OnSceneLoaded(Engine& engine) override {
    if (firstLoad_ && engine.scenes().activeSceneIndex() == kPuzzleScene) {
      GameMaster::CurrLevel(level_.value_or(1));
    }
    firstLoad_ = false;
  }

 private:
  std::optional<int> level_;
  bool firstLoad_ = true;
};

}  // namespace

void InstallPuzzleLaunch(Engine& engine, std::optional<int> level) {
  engine.AddSystem(std::make_unique<PuzzleLaunch>(level));
}

}  // namespace nestfall
