#pragma once

#include <cstdint>
#include <string_view>

#include "platform/audio/audio_clip.h"

namespace nestfall {

/// Where sounds end up: the sound card in a window, a recorder in tests and headless runs.
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;

  /// Starts `clip` from its first sample. `voice` identifies the audio source: a new play on a
  /// voice that is still sounding restarts it. `volume` is the source's own, 0 to 1; the
  /// listener volume is applied on top by the device.
  virtual void Play(const ClipRef& clip, std::uint64_t voice, std::string_view sourceName,
                    float volume) = 0;
  /// Like Play, but the voice starts over at the clip's end until it is stopped (music).
  virtual void Loop(const ClipRef& clip, std::uint64_t voice, std::string_view sourceName,
                    float volume) = 0;
  /// Silences the voice if it is still sounding.
  virtual void Stop(std::uint64_t voice) = 0;
  /// 0 to 1, applied to everything that plays, including sounds already playing.
  virtual void SetListenerVolume(float volume) = 0;
  /// Called once a frame, whether or not anything plays.
  virtual void Poll() {}
};

}  // namespace nestfall
