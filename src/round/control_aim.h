#pragma once

#include "platform/core/engine_system.h"
#include "platform/core/ref.h"
#include "platform/core/vector3.h"

namespace nestfall {

class Engine;
class RoundCannon;

/// Plays a round with the keys or a pad through the pointer the cannon reads, so that the
/// cannon's rules and guards (a selected UI control, the reload, a pause) are the same for every
/// device. Holding left or right presses the pointer where the cannon then points and moves it
/// round; the press stays held when the keys are let go, and fire (or up) releases it, which
/// shoots. Fire with no press held taps: a press in one frame and its release in the next.
/// Runs after the UI has had the frame's input, so a press made here never reaches a button;
/// while a focus group is shown the keys walk that instead and nothing is pressed here.
class ControlAim : public EngineSystem {
 public:
  /// Degrees a second that a held key turns the cannon.
  static constexpr float kTurnSpeed = 100;

  /// Adds the aim to `engine` after its UI event system (installing that first if need be).
  static ControlAim& Install(Engine& engine);

  void OnInput(Engine& engine) override;
  void OnSceneLoaded(Engine& engine) override;

  /// The angle the keys aim at now, degrees, positive to the left.
  [[nodiscard]] float aim() const { return aim_; }

 private:
  /// The pixel aims are measured from: the live round's cannon pivot.
  Vector2 Pivot(Engine& engine);

  Ref<RoundCannon> cannon_;
  float aim_ = 0;
  bool pressing_ = false;
  bool releaseNext_ = false;
};

}  // namespace nestfall
