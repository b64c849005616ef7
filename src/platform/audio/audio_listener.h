#pragma once

#include "platform/audio/audio_source.h"

namespace nestfall {

class Engine;

/// The global listener volume (0 or 1 in the game). Remembered on the engine even before an
/// AudioSystem is installed, which then starts at that volume.
void SetListenerVolume(Engine& engine, float volume);
[[nodiscard]] float ListenerVolume(Engine& engine);

/// The volume of one bus (music, or the other sounds), 0 to 1, under the listener volume; it
/// applies to sounds started from then on. Remembered like the listener volume.
void SetBusVolume(Engine& engine, AudioBus bus, float volume);
[[nodiscard]] float BusVolume(Engine& engine, AudioBus bus);

}  // namespace nestfall
