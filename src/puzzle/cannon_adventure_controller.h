#pragma once

#include <array>

#include "board/egg_kind.h"
#include "platform/core/behaviour.h"
#include "platform/core/object_template.h"
#include "platform/core/ref.h"
#include "platform/core/vector3.h"

namespace nestfall {

class GameObject;

/// The puzzle round's cannon, on the same object as the AdventureController. The player presses,
/// drags to aim and releases to fire the loaded egg; every shot is counted for the stars. It loads
/// only colours that are still on the board, the first one 0.1 seconds after the round starts.
/// The round disables it while paused and once the level is over.
class CannonAdventureController : public Behaviour {
 public:
  using Behaviour::Behaviour;

  // Scene references and templates, wired by the scene builder.
  /// The part that turns; its up direction is the firing direction.
  Ref<GameObject> Cannon;
  /// Where the loaded egg sits; it turns with `Cannon`.
  Ref<GameObject> FirePos;
  /// Where the egg to be loaded next is shown.
  Ref<GameObject> NextPos;
  /// The aiming ray, shown while a press is held.
  Ref<GameObject> ray;
  /// Flying forms by colour.
  std::array<TemplateRef, kColourCount> listEggPrefabs;
  /// Preview forms by colour.
  std::array<TemplateRef, kColourCount> listEggStaticPrefabs;

  /// The screen width in pixels, captured in the start step.
  float ScreenWidth = 0;
  /// 1 while an accepted press is in progress.
  int fingerState = 0;
  Ref<GameObject> currEgg;
  Ref<GameObject> nextEgg;
  /// The kind of the preview egg, which is the kind of the next load.
  int nextEggIndex = 0;

  void Start() override;
  /// Aims while a press is held and fires at its release, unless a UI control is selected.
  void Update() override;

  /// Draws the first preview kind and loads it; called by name 0.1 seconds after the start.
  void AddStartEgg();
  /// Loads the previewed kind when nothing is loaded and previews a kind from the board.
  void GenNextEgg();
  /// Counts the shot and sends the loaded egg off along the cannon's direction.
  void ShootEgg();
  /// The pointer in screen pixels (see PointerPosition).
  [[nodiscard]] Vector3 GetMousePosition() const;
  /// The aim angle for a pointer pixel (see the round's AimAngle).
  [[nodiscard]] static float AimAngle(Vector3 pointer, float screenWidth);

 protected:
  [[nodiscard]] const InvokeTable& Invokables() const override;

 private:
  GameObject& CreateAt(const TemplateRef& recipe, const Ref<GameObject>& point);
};

}  // namespace nestfall
