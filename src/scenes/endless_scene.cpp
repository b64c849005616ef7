#include "platform/engine.h"
#include "scenes/game_master_object.h"
#include "scenes/scene_builders.h"

namespace nestfall {

void BuildEndlessScene(Engine& engine) {
  AddGameMasterObject(engine);
  engine.world().CreateObject("Main Camera");
}

}  // namespace nestfall
