#pragma once

namespace nestfall {

class Engine;

/// The global listener volume (0 or 1 in the game). Remembered on the engine even before an
/// AudioSystem is installed, which then starts at that volume.
void SetListenerVolume(Engine& engine, float volume);
[[nodiscard]] float ListenerVolume(Engine& engine);

}  // namespace nestfall
