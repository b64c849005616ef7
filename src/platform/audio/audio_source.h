#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"

namespace nestfall {

/// The two kinds of sound a player switches apart: music, and every other sound of the game.
enum class AudioBus { kEffects, kMusic };
inline constexpr std::size_t kAudioBusCount = 2;

/// Plays one clip. A source has one voice: playing it again restarts the clip.
class AudioSource : public Component {
 public:
  using Component::Component;

  ClipRef clip;
  /// The source's own volume, 0 to 1; its bus's volume and the listener volume apply on top.
  float volume = 1;
  AudioBus bus = AudioBus::kEffects;
  /// Starts over at the clip's end until stopped (music).
  bool loop = false;

  /// Plays the clip from its start through the engine's AudioSystem; does nothing when none is
  /// installed or when the object is inactive.
  void Play();
  void Stop();

  void OnDestroy() override;

  /// Names this source's voice on the device; 0 until the first play.
  [[nodiscard]] std::uint64_t voice() const { return voice_; }

 private:
  friend class AudioSystem;
  std::uint64_t voice_ = 0;
};

}  // namespace nestfall
