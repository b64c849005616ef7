#pragma once

#include <array>
#include <vector>

#include "board/egg_kind.h"
#include "platform/core/behaviour.h"
#include "platform/core/object_template.h"
#include "platform/core/ref.h"
#include "platform/core/vector3.h"
#include "round/round_news.h"

namespace nestfall {

class GameObject;
class Input;

/// What both rounds' cannons stand on, a component beside the round's controller: the player
/// presses, drags to aim and releases to fire the loaded egg, which flies off along the cannon's
/// direction for at most its lifetime, and the next egg is loaded a moment later. Each round's
/// cannon decides what it loads and previews, and which flight a shot of each kind flies. The
/// round disables the cannon while paused or over; a disabled cannon takes no input.
///
/// Beside those rules the player may swap the loaded egg and the next one (a press on the next
/// egg, or the swap control): free, and drawing nothing, but refused during the reload and while
/// a shot flies. The two eggs trade places in a short slide.
class RoundCannon : public Behaviour {
 public:
  using Behaviour::Behaviour;

  /// Scaled seconds from a shot to the next load.
  static constexpr float kReloadSeconds = 0.3f;
  /// Scaled seconds the two eggs of a swap take to trade places.
  static constexpr float kSwapSeconds = 0.18f;
  /// How near the next egg, in world units, a press swaps instead of aiming.
  static constexpr float kSwapReach = 0.6f;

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

  /// Trades the loaded egg and the next one, their kinds and places; false (and nothing changes)
  /// while nothing is loaded (the reload), while a shot of this cannon flies, or when there is no
  /// next egg. Draws nothing.
  bool SwapEggs();
  /// Whether a press at pointer pixel `pointer` is on the next egg, which it swaps.
  [[nodiscard]] bool OnNextEgg(Vector3 pointer) const;
  /// Whether a shot of this cannon is still in flight.
  [[nodiscard]] bool ShotInFlight();

  /// The pointer in screen pixels (see PointerPosition).
  [[nodiscard]] static Vector3 GetMousePosition(const Input& input);
  /// The aim angle for a pointer pixel, measured from the cannon's pivot at pixel `pivot` (see
  /// the round's AimAngle).
  [[nodiscard]] static float AimAngle(Vector3 pointer, Vector2 pivot);
  /// Where the pivot `Cannon` turns about shows on the screen now, in pixels from the bottom-left:
  /// the point every aim is measured from, at whatever size the window has.
  [[nodiscard]] Vector2 PivotOnScreen() const;

 protected:
  /// Just before the loaded egg `shot` leaves (the puzzle round counts it).
  virtual void BeforeShot() {}
  /// Switches on the flight the shot `shot` of kind `kind` flies.
  virtual void EnableFlight(GameObject& shot, int kind) = 0;
  /// Tells the round the shot of kind `kind` left.
  virtual void TellShot(int kind) = 0;
  /// The loaded form of `kind` at the fire point, and the preview form at the preview point,
  /// named after their kind; none when the scene lacks them.
  virtual Ref<GameObject> MakeLoaded(int kind) = 0;
  virtual Ref<GameObject> MakePreview(int kind) = 0;
  /// Tells the round of a swap.
  virtual void TellSwap(const EggsSwapped& swap) = 0;

  /// Makes `recipe` at `point` and puts it under the point, keeping its world position; none
  /// (and a log line) when the scene lacks either.
  Ref<GameObject> CreateAt(const TemplateRef& recipe, const Ref<GameObject>& point);

 private:
  /// Slides the eggs of a swap on towards their points.
  void MoveSwappingEggs();
  void EndSwap();

  /// This cannon's shots, while they live.
  std::vector<Ref<GameObject>> shots_;
  /// Seconds a swap has left to slide; 0 when none is on.
  float swapLeft_ = 0;
  /// Where the eggs of a swap set off from, in their points' own frames.
  Vector3 loadedFrom_;
  Vector3 nextFrom_;
};

}  // namespace nestfall
