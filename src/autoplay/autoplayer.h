#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/input_source.h"
#include "platform/core/vector3.h"
#include "round/aim_view.h"

namespace nestfall {

/// Plays a round by itself through the same pointer input a person uses: it tries aim angles,
/// follows each straight path with its wall bounces to where the egg would land, and fires at the
/// one that bursts or drops the most. It only reads the board; the rules stay the round's own.
class Autoplayer : public InputSource {
 public:
  using Look = LookAtRound;

  /// The widest aim either side of straight up that the autoplayer tries, in degrees: a degree
  /// inside the cannon's own limit.
  static constexpr float kWidestAutoplayAim = 74;
  /// Scaled seconds between one shot and the next decision, so the last shot has landed.
  static constexpr float kPause = 0.45f;

  /// `inner`, when given, still feeds its own events first (the window's, or a script's).
  explicit Autoplayer(Look look, std::unique_ptr<InputSource> inner = nullptr)
      : look_(std::move(look)), inner_(std::move(inner)) {}

  void Feed(long frame, Input& input, Engine& engine) override;

  /// The aim angle (degrees, positive to the left) that the autoplayer would fire at now.
  [[nodiscard]] static float ChooseAim(const AimView& view);

 private:
  Look look_;
  std::unique_ptr<InputSource> inner_;
  bool aiming_ = false;
  Vector2 pointer_;
  double nextDecisionAt_ = 0;
};

}  // namespace nestfall
