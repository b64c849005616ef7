#pragma once

namespace nestfall {

class Engine;

// One builder per scene: what an editor would have laid out, made in code.
void BuildHomeScene(Engine& engine);
void BuildEndlessScene(Engine& engine);
void BuildLevelMapScene(Engine& engine);
void BuildPuzzleScene(Engine& engine);

/// Every picture of the art kit laid out on one screen, for looking the art over (--gallery).
inline constexpr int kGalleryScene = 9;
void BuildGalleryScene(Engine& engine);

}  // namespace nestfall
