#pragma once

namespace nestfall {

class Engine;

/// The endless round: the wall, the cannon, the danger line, the score bar and the panels.
void BuildEndlessScene(Engine& engine);

}  // namespace nestfall
