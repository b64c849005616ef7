/*
 * Turns requests from audio sources into calls on one device, counts them by object name and keeps
 * the volumes. A bus volume is multiplied into a sound as it starts, while the listener volume is
 * handed to the device, which applies it to sounds already playing too. InstallAudio chooses the
 * device, and Install ties the system to the engine and its state dump.
 */
#include "platform/audio/audio_system.h"

#include <SDL.h>

#include <cmath>
#include <string>

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/null_audio_device.h"
#include "platform/audio/opening_audio_device.h"
#include "platform/audio/sdl_mixer_audio_device.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace nestfall {

float CheckedVolume(float volume, Log& log, const char* what) {
  // NaN fails both comparisons and so goes on to the next line, where it becomes 0; 1.5 becomes 1
  // and -0.2 becomes 0.
  if (volume >= 0 && volume <= 1) return volume;
  const float checked = std::isnan(volume) ? 0.0f : volume < 0 ? 0.0f : 1.0f;
  log.Line(std::string(what) + " " + std::to_string(volume) + " is outside 0 to 1; using " +
           std::to_string(checked));
  return checked;
}

// A null `device`, which SdlMixerAudioDevice::Open returns on failure, is replaced by a
// NullAudioDevice, so the other methods can use device_ without a check.
AudioSystem::AudioSystem(std::unique_ptr<AudioDevice> device, Log& log, float listenerVolume)
    : device_(device ? std::move(device) : std::make_unique<NullAudioDevice>()),
      log_(log),
      listenerVolume_(CheckedVolume(listenerVolume, log, "listener volume")) {
  device_->SetListenerVolume(listenerVolume_);
}

AudioSystem& AudioSystem::Install(Engine& engine, std::unique_ptr<AudioDevice> device) {
  // These three reads must come before AddSystem: once the new system is there, the getters answer
  // from it and the remembered values are out of reach.
  const float remembered = ListenerVolume(engine);
  const float effects = BusVolume(engine, AudioBus::kEffects);
  const float music = BusVolume(engine, AudioBus::kMusic);
  AudioSystem& audio =
      engine.AddSystem(std::make_unique<AudioSystem>(std::move(device), engine.log(), remembered));
  audio.SetBusVolume(AudioBus::kEffects, effects);
  audio.SetBusVolume(AudioBus::kMusic, music);
  // The reporter looks the system up at each call rather than holding on to `audio`; with none
  // installed, "sounds" is an empty object.
  engine.SetStateReporter("sounds", [&engine](Json& state) {
    Json& sounds = state["sounds"] = Json::MakeObject();
    if (AudioSystem* installed = Of(engine)) {
      for (const auto& [name, count] : installed->playCounts()) sounds[name] = count;
    }
  });
  return audio;
}

AudioSystem* AudioSystem::Of(Engine& engine) { return engine.system<AudioSystem>(); }

void AudioSystem::SetListenerVolume(float volume) {
  listenerVolume_ = CheckedVolume(volume, log_, "listener volume");
  device_->SetListenerVolume(listenerVolume_);
}

void AudioSystem::SetBusVolume(AudioBus bus, float volume) {
  busVolumes_[static_cast<std::size_t>(bus)] = CheckedVolume(volume, log_, "bus volume");
}

void AudioSystem::OnInput(Engine& /*engine*/) { device_->Poll(); }

void AudioSystem::Play(const AudioSource& source) {
  const std::string& name = source.gameObject().name();
  // Counted before the clip is checked, so a source with nothing to play still shows up in the
  // counts.
  ++playCounts_[name];
  if (!source.clip || source.clip->empty()) {
    // The insert succeeds only the first time, which limits the log to one line per object name.
    if (reportedSilent_.insert(name).second) {
      log_.Line("audio source \"" + name + "\" has no clip to play");
    }
    return;
  }
  // A source at 0.5 on a bus at 0.4 plays at 0.2. The listener volume stays out, as the device
  // applies it and it would count twice.
  const float volume = source.volume * busVolume(source.bus);
  if (source.loop) {
    device_->Loop(source.clip, source.voice(), name, volume);
  } else {
    device_->Play(source.clip, source.voice(), name, volume);
  }
}

void AudioSystem::Stop(const AudioSource& source) {
  // Voice 0 means the source has never played, so there is nothing to stop.
  if (source.voice() != 0) device_->Stop(source.voice());
}

void InstallAudio(Engine& engine, bool headless, std::function<void()> beforeFirstSound) {
  if (headless) {
    AudioSystem::Install(engine, std::make_unique<NullAudioDevice>());
    return;
  }
#ifdef __EMSCRIPTEN__
  // The browser build has no threads, and the page's audio opens at once anyway; samples are made
  // when first played, one clip at a time, rather than all in one long frame.
  static_cast<void>(beforeFirstSound);
  AudioSystem::Install(engine, SdlMixerAudioDevice::Open(engine.log()));
#else
  AudioSystem::Install(engine, std::make_unique<OpeningAudioDevice>(
                                   [beforeFirstSound = std::move(beforeFirstSound)](
                                       Log& log) -> std::unique_ptr<AudioDevice> {
                                     auto device = SdlMixerAudioDevice::Open(log);
                                     // SDL keeps an error text per thread; this one ends here.
                                     SDL_TLSCleanup();
                                     // Runs before the device is handed back, so no sound can
                                     // reach the device until this is done.
                                     if (device && beforeFirstSound) beforeFirstSound();
                                     return device;
                                   },
                                   engine.log()));
#endif
}

}  // namespace nestfall
