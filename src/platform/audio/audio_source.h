#pragma once

#include <cstdint>

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"

namespace nestfall {

/// Plays one clip. A source has one voice: playing it again restarts the clip.
class AudioSource : public Component {
 public:
  using Component::Component;

  ClipRef clip;
  /// The source's own volume, 0 to 1; the listener volume applies on top.
  float volume = 1;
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
