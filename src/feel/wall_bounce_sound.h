#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace nestfall {

class AudioSource;

/// Knocks as a flying shot banks off a side wall, in either round: it watches every shot in
/// flight and sounds when one turns back across the field next to a wall. It reads the shots and
/// never touches them.
class WallBounceSound : public Behaviour {
 public:
  using Behaviour::Behaviour;

  /// How near a wall's face, in world units, a shot's centre must be for a turn to count.
  static constexpr float kNearWall = 0.3f;

  Ref<AudioSource> sound;

  void LateUpdate() override;

 private:
  struct ShotSpeed {
    std::uint64_t serial;
    float speed;
  };
  /// The last horizontal speed of each shot in flight; rarely more than one, so a list.
  std::vector<ShotSpeed> lastSpeeds_;
  /// This frame's, kept to reuse its room.
  std::vector<ShotSpeed> speeds_;
};

}  // namespace nestfall
