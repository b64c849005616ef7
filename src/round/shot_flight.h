#pragma once

#include <optional>

#include "board/landing.h"
#include "board/lattice.h"
#include "platform/core/behaviour.h"
#include "platform/core/vector3.h"

namespace nestfall {

class GameObject;

// What both rounds' flying eggs do each frame, beside asking their own round for a landing.

/// Where along the last frame's path the probes look, as fractions from the previous position
/// toward the current one: from kFirstProbe down by kProbeStep while above 0.
inline constexpr float kFirstProbe = 0.9f;
inline constexpr float kProbeStep = 0.1f;

/// One frame's landing requests of a flying egg: `put(at)` (a CheckToPut) at its current
/// position; when the shot touches the wall there without a free cell, again back along the
/// frame's path from `previous`, nearest the current position first, while it keeps touching;
/// last `putOnContact()` (a PutOnContact). True once the shot has been placed.
template <class Put, class PutOnContact>
[[nodiscard]] bool LandThisFrame(Vector3 previous, Vector3 current, Put put,
                                 PutOnContact putOnContact) {
  int result = put(current);
  if (result == kPutPlaced) return true;
  for (float t = kFirstProbe; t > 0 && result == kPutNoFreeCell; t -= kProbeStep) {
    result = put(previous + (current - previous) * t);
    if (result == kPutPlaced) return true;
  }
  return putOnContact();
}

/// A turn of a shot's sideways speed counts as a bank off a side wall when its centre is this
/// near the wall's face: the wider shot's half-width and a margin.
inline constexpr float kBankNearFace = kOddRowOffset + 0.3f;

/// Follows one shot's sideways speed from frame to frame, to tell when it banks off a wall.
class BankWatch {
 public:
  /// Whether `shot`'s sideways speed has turned since the last look, next to a side wall.
  [[nodiscard]] bool Banked(const GameObject& shot);

 private:
  std::optional<float> lastSpeed_;
};

/// What both rounds' egg flights keep: the behaviour on a fired egg's flying form, disabled while
/// the egg sits in the cannon and enabled by the shot.
class EggFlight : public Behaviour {
 public:
  using Behaviour::Behaviour;

  /// The kind of this shot, the same as its EggState's; passed to every landing request.
  int eggIndex = 0;
  /// World position at the end of the previous frame step.
  Vector3 prePos;

  void Start() override;

 protected:
  BankWatch bank_;
};

}  // namespace nestfall
