#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/audio/audio_device.h"

namespace nestfall {

class Log;

/// The sound card, through SDL_mixer. The mixer works in the clips' format, so a clip plays from
/// its own samples; one in another format is converted once, at its first play, and the copy is
/// kept for the life of the device. A streamed clip (music) is read from its stream on the sound
/// card's thread as it plays, one at a time: a new one takes over from the last.
class SdlMixerAudioDevice : public AudioDevice {
 public:
  /// Mixer channels: enough that a burst of sounds (a combo, a blast and a landing at once) is
  /// not cut off.
  static constexpr int kChannels = 32;

  /// Opens the default audio device, or returns nullptr after one log line when none opens.
  [[nodiscard]] static std::unique_ptr<SdlMixerAudioDevice> Open(Log& log);
  ~SdlMixerAudioDevice() override;
  SdlMixerAudioDevice(const SdlMixerAudioDevice&) = delete;
  SdlMixerAudioDevice& operator=(const SdlMixerAudioDevice&) = delete;

  void Play(const ClipRef& clip, std::uint64_t voice, std::string_view sourceName,
            float volume) override;
  void Loop(const ClipRef& clip, std::uint64_t voice, std::string_view sourceName,
            float volume) override;
  void Stop(std::uint64_t voice) override;
  void SetListenerVolume(float volume) override;

 private:
  struct Chunk;
  struct Streaming;
  static void ReadStream(void* streaming, std::uint8_t* bytes, int length);
  void StartStream(const ClipRef& clip, std::uint64_t voice, float volume, bool loop);
  void Start(const ClipRef& clip, std::uint64_t voice, float volume, bool loop);
  explicit SdlMixerAudioDevice(Log& log);
  /// The converted clip, or nullptr when it cannot be converted (logged once).
  const Chunk* ChunkFor(const ClipRef& clip);
  [[nodiscard]] int FreeChannel() const;

  Log& log_;
  std::map<const AudioClip*, std::unique_ptr<Chunk>> chunks_;
  std::vector<std::uint64_t> channelVoices_;
  std::unique_ptr<Streaming> streaming_;
};

}  // namespace nestfall
