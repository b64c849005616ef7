#include "scenes/game_scenes.h"

#include "platform/audio_system.h"
#include "platform/engine.h"
#include "platform/physics_world.h"
#include "platform/services.h"
#include "scenes/puzzle_scene.h"
#include "scenes/scene_builders.h"

namespace nestfall {

void SetUpGame(Engine& engine, const CommandLine& options) {
  InstallAudio(engine, options.headless);
  InstallPhysics(engine);
  InstallServices(engine);
  engine.scenes().Register(kHomeScene, "Home", BuildHomeScene);
  engine.scenes().Register(kEndlessScene, "Endless", BuildEndlessScene);
  engine.scenes().Register(kLevelMapScene, "LevelMap", BuildLevelMapScene);
  engine.scenes().Register(kPuzzleScene, "Puzzle", BuildPuzzleScene);
  engine.scenes().Register(kGalleryScene, "Gallery", BuildGalleryScene);
  // The level a game started in the puzzle round plays, and whether the game plays it itself.
  InstallPuzzleLaunch(engine, options.level, options.autoplay);
}

}  // namespace nestfall
