#include "platform/engine.h"
#include "scenes/scene_builders.h"

namespace nestfall {

void BuildLevelMapScene(Engine& engine) { engine.world().CreateObject("Main Camera"); }

}  // namespace nestfall
