#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "board/board.h"
#include "board/cluster_match.h"
#include "platform/core/input_source.h"
#include "platform/core/vector3.h"

namespace nestfall {

/// What a round shows the autoplayer in a frame.
struct AutoplayView {
  /// A shot can be fired now: an egg is loaded, the cannon takes input, the round is in play.
  bool readyToShoot = false;
  int loadedKind = 0;
  /// Where a fired egg starts, in world units.
  Vector3 firePoint;
  /// The x that an egg's centre bounces back from at each side of the field.
  float leftBounceX = -3.2f;
  float rightBounceX = 3.2f;
  /// Shots above this world y are gone (the endless round's upper play limit).
  float topLimit = 1e9f;
  const EggList* board = nullptr;
  /// How the round's matches run on.
  JoinRule join = JoinRule::kMulticolourAndBombs;
  /// Eggs above this world y hang from the ceiling (the puzzle round's top row); without it the
  /// wall hangs from its highest egg (the endless round).
  std::optional<float> topRowBottom;
};

/// Plays a round by itself through the same pointer input a person uses: it tries aim angles,
/// follows each straight path with its wall bounces to where the egg would land, and fires at the
/// one that bursts or drops the most. It only reads the board; the rules stay the round's own.
class Autoplayer : public InputSource {
 public:
  using Look = std::function<std::optional<AutoplayView>(Engine&)>;

  /// The widest aim either side of straight up that the player uses, in degrees.
  static constexpr float kWidestAim = 74;
  /// Scaled seconds between one shot and the next decision, so the last shot has landed.
  static constexpr float kPause = 0.45f;

  /// `inner`, when given, still feeds its own events first (the window's, or a script's).
  explicit Autoplayer(Look look, std::unique_ptr<InputSource> inner = nullptr)
      : look_(std::move(look)), inner_(std::move(inner)) {}

  void Feed(long frame, Input& input, Engine& engine) override;

  /// The aim angle (degrees, positive to the left) that the autoplayer would fire at now.
  [[nodiscard]] static float ChooseAim(const AutoplayView& view);

 private:
  Look look_;
  std::unique_ptr<InputSource> inner_;
  bool aiming_ = false;
  Vector2 pointer_;
  double nextDecisionAt_ = 0;
};

}  // namespace nestfall
