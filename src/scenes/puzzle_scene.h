#pragma once

namespace nestfall {

class Engine;

/// The puzzle round: the level's wall, the cannon with its shot count, the stars and the panels.
void BuildPuzzleScene(Engine& engine);

}  // namespace nestfall
