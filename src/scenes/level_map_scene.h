#pragma once

namespace nestfall {

class Engine;

/// The level map: one button per puzzle level with its stars, and the way back home.
void BuildLevelMapScene(Engine& engine);

}  // namespace nestfall
