#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "round/round_news.h"

namespace nestfall {

class AudioSource;

/// Knocks as a flying shot banks off a side wall, in either round, once in a frame in which the
/// round tells of one or more banks.
class WallBounceSound : public Behaviour {
 public:
  using Behaviour::Behaviour;

  Ref<AudioSource> sound;

  void LateUpdate() override;
  /// Takes note of the round's banks.
  void Hear(const RoundEvent& event);

 private:
  bool banked_ = false;
};

}  // namespace nestfall
