#pragma once

#include <array>
#include <vector>

#include "board/egg_kind.h"

#include "platform/core/behaviour.h"
#include "platform/core/color32.h"
#include "platform/core/ref.h"
#include "platform/core/vector3.h"

namespace nestfall {

class GameObject;

/// The pieces a bursting egg breaks into: a few curved bits of shell, tinted the egg's colour,
/// that fly out, tumble and fall as they fade. A pool of sprites made by the scene, reused
/// oldest first; they run on unscaled time, so a burst as the round ends still finishes, and
/// draw from the looks' generator, never the rules'.
class ShellPieces : public Behaviour {
 public:
  using Behaviour::Behaviour;

  static constexpr int kPiecesPerEgg = 4;
  static constexpr float kSeconds = 0.75f;

  /// The pieces, hidden sprites in the world, and each egg kind's colour (others are white);
  /// wired by the builder.
  std::vector<Ref<GameObject>> pieces;
  std::array<Color32, kColourCount> tints{};

  /// Breaks an egg of `kind` at world position `at` into pieces.
  void Break(Vector3 at, int kind);

  void LateUpdate() override;

 private:
  struct Flight {
    Vector3 velocity;
    float spin = 0;
    float age = kSeconds;
  };
  std::vector<Flight> flights_;
  std::size_t next_ = 0;
};

}  // namespace nestfall
