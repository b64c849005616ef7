#pragma once

namespace nestfall {

class Engine;

/// The home screen: title, play buttons and the settings panel, as an editor would have laid it
/// out.
void BuildHomeScene(Engine& engine);

}  // namespace nestfall
