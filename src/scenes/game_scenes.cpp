#include "scenes/game_scenes.h"

#include "platform/audio_system.h"
#include "platform/engine.h"
#include "platform/physics_world.h"
#include "platform/services.h"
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
}

}  // namespace nestfall
