#pragma once

#include <functional>

#include "platform/audio/audio_clip.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace nestfall {

class AudioSource;

/// Keeps a scene's music loop going while music is heard (the sound switch and the music are on)
/// and stopped while it is not, following the switches as they change. The loop is the looping
/// audio source on its own object. When that source has no clip yet, the player asks
/// `loopWhenReady` each frame and holds the music back until it gives one (the loops are still
/// being made).
class MusicPlayer : public Behaviour {
 public:
  using Behaviour::Behaviour;

  std::function<ClipRef()> loopWhenReady;

  void Start() override;
  void Update() override;

  [[nodiscard]] bool playing() const { return playing_; }

 private:
  void Follow();

  Ref<AudioSource> music_;
  bool playing_ = false;
};

}  // namespace nestfall
