#pragma once

#include <array>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/color32.h"
#include "platform/core/ref.h"
#include "platform/core/vector3.h"

namespace nestfall {

class AudioSource;
class GameObject;

/// A shower of confetti over the screen for a moment worth it (a level cleared, every level
/// cleared, a new best): a pool of UI pieces made by the scene that burst up from below the
/// middle, flutter and fall out of sight. Unscaled time, the looks' generator.
class Confetti : public Behaviour {
 public:
  using Behaviour::Behaviour;

  static constexpr float kSeconds = 3;

  /// The pieces, hidden images under a canvas laid out from its centre, and the colours they
  /// take in turn; wired by the builder.
  std::vector<Ref<GameObject>> pieces;
  std::vector<Color32> colours;
  /// A pop and a shower of sparkles as it bursts.
  Ref<AudioSource> sound;

  /// Throws every piece up from `from`, reference pixels from the canvas's centre.
  void Burst(Vector2 from = {0, -200});
  [[nodiscard]] bool falling() const { return age_ < kSeconds; }

  void LateUpdate() override;

 private:
  struct Piece {
    Vector2 at;
    Vector2 velocity;
    float flutter = 0;
    float phase = 0;
  };
  std::vector<Piece> flights_;
  float age_ = kSeconds;
};

}  // namespace nestfall
