#pragma once

namespace nestfall {

class Engine;

// One builder per scene: what an editor would have laid out, made in code.
void BuildHomeScene(Engine& engine);
void BuildEndlessScene(Engine& engine);
void BuildLevelMapScene(Engine& engine);
void BuildPuzzleScene(Engine& engine);

}  // namespace nestfall
