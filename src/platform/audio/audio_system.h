#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/audio/audio_device.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine_system.h"

namespace nestfall {

class Engine;
class Log;

/// Plays audio sources on a device and keeps the listener volume and the play counts.
class AudioSystem : public EngineSystem {
 public:
  AudioSystem(std::unique_ptr<AudioDevice> device, Log& log, float listenerVolume = 1);

  /// Adds an AudioSystem over `device` to the engine, taking over the listener and bus volumes
  /// remembered so far, and reports the play counts as "sounds" in the state dump.
  static AudioSystem& Install(Engine& engine, std::unique_ptr<AudioDevice> device);
  /// The engine's AudioSystem, or nullptr when none is installed.
  [[nodiscard]] static AudioSystem* Of(Engine& engine);

  /// 0 silences everything, 1 is full volume; values outside are clamped (with a log line).
  void SetListenerVolume(float volume);
  [[nodiscard]] float listenerVolume() const { return listenerVolume_; }
  /// A bus's volume, 0 to 1 (clamped like the listener's), for every sound of the bus started
  /// from then on.
  void SetBusVolume(AudioBus bus, float volume);
  [[nodiscard]] float busVolume(AudioBus bus) const {
    return busVolumes_[static_cast<std::size_t>(bus)];
  }

  /// Polls the device at the start of each frame.
  void OnInput(Engine& engine) override;

  /// Plays per source, keyed by the source's object name.
  [[nodiscard]] const std::map<std::string, int>& playCounts() const { return playCounts_; }

  [[nodiscard]] AudioDevice& device() { return *device_; }

  /// Called by AudioSource.
  void Play(const AudioSource& source);
  void Stop(const AudioSource& source);
  [[nodiscard]] std::uint64_t NewVoice() { return nextVoice_++; }

 private:
  std::unique_ptr<AudioDevice> device_;
  Log& log_;
  float listenerVolume_;
  std::array<float, kAudioBusCount> busVolumes_{1, 1};
  std::uint64_t nextVoice_ = 1;
  std::map<std::string, int> playCounts_;
  std::set<std::string> reportedSilent_;
};

/// Installs the game's sound: SDL_mixer in a window, a recording null device when `headless`
/// (headless runs never open an audio device) or when no audio device opens. Once a device has
/// opened, and before any sound reaches it, `beforeFirstSound` runs on the thread that opened it,
/// so samples made there are ready without a frame waiting; a run without a device never calls
/// it and never makes them.
void InstallAudio(Engine& engine, bool headless, std::function<void()> beforeFirstSound = {});

/// `volume` limited to 0 to 1 (NaN reads as 0); logs a line on `log` when it had to change it.
[[nodiscard]] float CheckedVolume(float volume, Log& log, const char* what);

}  // namespace nestfall
