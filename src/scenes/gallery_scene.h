#pragma once

namespace nestfall {

class Engine;

/// Every picture of the art kit laid out on one screen, for looking the art over (--gallery).
inline constexpr int kGalleryScene = 9;
void BuildGalleryScene(Engine& engine);

}  // namespace nestfall
