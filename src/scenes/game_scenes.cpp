#include "scenes/game_scenes.h"

#include <future>

#include "platform/audio_system.h"
#include "platform/engine.h"
#include "platform/physics_world.h"
#include "platform/services.h"
#include "platform/side_by_side.h"
#include "scenes/art/art_kit.h"
#include "scenes/endless_scene.h"
#include "scenes/puzzle_scene.h"
#include "scenes/scene_builders.h"
#include "scenes/sounds/sound_kit.h"

namespace nestfall {
namespace {

/// What the autoplayer sees of whichever round is running.
std::optional<AutoplayView> LookAtLiveRound(Engine& engine) {
  if (auto endless = LookAtEndlessRound(engine)) return endless;
  return LookAtPuzzleRound(engine);
}

}  // namespace

void SetUpGame(Engine& engine, const CommandLine& options) {
  // Every scene draws from both kits; painted side by side, they are ready in the time of the art.
  auto sounds = std::async(kSideBySide, [] { static_cast<void>(SoundKit::Shared()); });
  static_cast<void>(ArtKit::Shared());
  sounds.get();
  InstallAudio(engine, options.headless);
  InstallPhysics(engine);
  InstallServices(engine);
  engine.scenes().Register(kHomeScene, "Home", BuildHomeScene);
  engine.scenes().Register(kEndlessScene, "Endless", BuildEndlessScene);
  engine.scenes().Register(kLevelMapScene, "LevelMap", BuildLevelMapScene);
  engine.scenes().Register(kPuzzleScene, "Puzzle", BuildPuzzleScene);
  engine.scenes().Register(kGalleryScene, "Gallery", BuildGalleryScene);
  // The level a game started in the puzzle round plays.
  InstallPuzzleLaunch(engine, options.level);
  if (options.autoplay) {
    engine.SetInputSource(std::make_unique<Autoplayer>(LookAtLiveRound, engine.TakeInputSource()));
  }
}

}  // namespace nestfall
