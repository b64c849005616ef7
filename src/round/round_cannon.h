#pragma once

#include <array>

#include "board/egg_kind.h"
#include "platform/core/behaviour.h"
#include "platform/core/object_template.h"
#include "platform/core/ref.h"
#include "platform/core/vector3.h"

namespace nestfall {

class GameObject;
class Input;

/// What both rounds' cannons stand on, a component beside the round's controller: the player
/// presses, drags to aim and releases to fire the loaded egg, which flies off along the cannon's
/// direction for at most its lifetime, and the next egg is loaded a moment later. Each round's
/// cannon decides what it loads and previews, and which flight a shot of each kind flies. The
/// round disables the cannon while paused or over; a disabled cannon takes no input.
class RoundCannon : public Behaviour {
 public:
  using Behaviour::Behaviour;

  /// Scaled seconds from a shot to the next load.
  static constexpr float kReloadSeconds = 0.3f;

  // Scene references and templates, wired by the scene builder.
  /// The part that turns; its up direction is the firing direction.
  Ref<GameObject> Cannon;
  /// The aiming ray, shown while a press is held.
  Ref<GameObject> ray;
  /// The fire point; the loaded egg rides it as a child.
  Ref<GameObject> FirePos;
  /// The preview point; the preview egg rides it as a child.
  Ref<GameObject> NextPos;
  /// Flying forms by colour: an EggState, a Rigidbody2D and a disabled flight.
  std::array<TemplateRef, kColourCount> listEggPrefabs;
  /// Preview forms by colour; only shown.
  std::array<TemplateRef, kColourCount> listEggStaticPrefabs;

  /// Screen width in pixels, for aiming; taken in the start step.
  float ScreenWidth = 0;
  /// 1 while a press that the cannon accepted is in progress.
  int fingerState = 0;
  /// The loaded egg; none between a shot and the next load.
  Ref<GameObject> currEgg;
  /// The preview egg.
  Ref<GameObject> nextEgg;
  /// The kind of the preview egg, which the next load loads.
  int nextEggIndex = 0;

  /// Reads the pointer: a press shows the ray, dragging aims and a release fires. Takes no input
  /// in a frame in which a UI control is selected.
  void Update() override;

  /// Fires the loaded egg, if any, and schedules the next load ("GenNextEgg").
  void ShootEgg();

  /// The pointer in screen pixels (see PointerPosition).
  [[nodiscard]] static Vector3 GetMousePosition(const Input& input);
  /// The aim angle for a pointer pixel (see the round's AimAngle).
  [[nodiscard]] static float AimAngle(Vector3 pointer, float screenWidth);

 protected:
  /// Just before the loaded egg `shot` leaves (the puzzle round counts it).
  virtual void BeforeShot() {}
  /// Switches on the flight the shot `shot` of kind `kind` flies.
  virtual void EnableFlight(GameObject& shot, int kind) = 0;
  /// Tells the round the shot of kind `kind` left.
  virtual void TellShot(int kind) = 0;

  /// Makes `recipe` at `point` and puts it under the point, keeping its world position; none
  /// (and a log line) when the scene lacks either.
  Ref<GameObject> CreateAt(const TemplateRef& recipe, const Ref<GameObject>& point);
};

}  // namespace nestfall
