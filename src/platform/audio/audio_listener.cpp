/*
 * Routes volume calls to the engine's AudioSystem when there is one, and otherwise to values kept
 * in a small system on the engine itself. AudioSystem::Install reads those values through the same
 * getters, which is how early settings carry over. While an AudioSystem is present, the kept
 * values are neither read nor changed.
 */
#include "platform/audio/audio_listener.h"

#include <array>
#include <memory>

#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"

namespace nestfall {
namespace {

// Holds the volumes for engines that have no AudioSystem (tests, or before audio is installed).
class RememberedVolumes : public EngineSystem {
 public:
  float listener = 1;
  // Indexed by the AudioBus value. A further bus would need its own 1 here, since entries left out
  // start at 0, which is silent.
  std::array<float, kAudioBusCount> buses{1, 1};
};

RememberedVolumes& Remembered(Engine& engine) {
  auto* remembered = engine.system<RememberedVolumes>();
  if (!remembered) remembered = &engine.AddSystem(std::make_unique<RememberedVolumes>());
  return *remembered;
}

}  // namespace

void SetListenerVolume(Engine& engine, float volume) {
  if (AudioSystem* audio = AudioSystem::Of(engine)) {
    audio->SetListenerVolume(volume);
    return;
  }
  Remembered(engine).listener = CheckedVolume(volume, engine.log(), "listener volume");
}

float ListenerVolume(Engine& engine) {
  if (AudioSystem* audio = AudioSystem::Of(engine)) return audio->listenerVolume();
  // Looks without adding, so reading a volume leaves the engine's systems as they were.
  if (auto* remembered = engine.system<RememberedVolumes>()) return remembered->listener;
  return 1;
}

void SetBusVolume(Engine& engine, AudioBus bus, float volume) {
  if (AudioSystem* audio = AudioSystem::Of(engine)) {
    audio->SetBusVolume(bus, volume);
    return;
  }
  Remembered(engine).buses[static_cast<std::size_t>(bus)] =
      CheckedVolume(volume, engine.log(), "bus volume");
}

float BusVolume(Engine& engine, AudioBus bus) {
  if (AudioSystem* audio = AudioSystem::Of(engine)) return audio->busVolume(bus);
  if (auto* remembered = engine.system<RememberedVolumes>()) {
    return remembered->buses[static_cast<std::size_t>(bus)];
  }
  return 1;
}

}  // namespace nestfall
