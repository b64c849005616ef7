#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace nestfall {

class AudioSource;

/// Keeps a scene's music loop going while the sound switch is on and silent while it is off,
/// following the switch as it changes. The loop is the looping audio source on its own object.
class MusicPlayer : public Behaviour {
 public:
  using Behaviour::Behaviour;

  void Start() override;
  void Update() override;

  [[nodiscard]] bool playing() const { return playing_; }

 private:
  void Follow();

  Ref<AudioSource> music_;
  bool playing_ = false;
};

}  // namespace nestfall
