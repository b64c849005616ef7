/*
 * Keeps one listener volume per engine, in the AudioSystem when there is one and otherwise in a
 * small stand-by system. Both functions ask for the AudioSystem first, so the stand-by value stops
 * counting once audio is installed.
 */
#include "platform/audio/audio_listener.h"

#include <memory>

#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"

namespace nestfall {
namespace {

// Holds the volume for engines that have no AudioSystem (tests, or before audio is installed).
class RememberedListenerVolume : public EngineSystem {
 public:
  float volume = 1;
};

}  // namespace

void SetListenerVolume(Engine& engine, float volume) {
  if (AudioSystem* audio = AudioSystem::Of(engine)) {
    audio->SetListenerVolume(volume);
    return;
  }
  auto* remembered = engine.system<RememberedListenerVolume>();
  // Added at the first set only; reading the volume adds nothing and gives 1.
  if (!remembered) {
    remembered = &engine.AddSystem(std::make_unique<RememberedListenerVolume>());
  }
  remembered->volume = CheckedVolume(volume, engine.log(), "listener volume");
}

float ListenerVolume(Engine& engine) {
  if (AudioSystem* audio = AudioSystem::Of(engine)) return audio->listenerVolume();
  if (auto* remembered = engine.system<RememberedListenerVolume>()) return remembered->volume;
  return 1;
}

}  // namespace nestfall
