#pragma once

#include <array>

#include "board/egg_kind.h"
#include "platform/core/behaviour.h"
#include "platform/core/object_template.h"
#include "platform/core/ref.h"
#include "platform/core/vector3.h"

namespace nestfall {

class GameObject;

/// The endless round's cannon, a component beside GameController. The player presses, drags
/// to aim and releases to fire the loaded egg; the cannon then loads the previewed kind and draws
/// the next preview, with a multicolour egg after a drawn number of loads and a grenade when a
/// drawn number of seconds has run out. The round disables it while paused or over.
class CannonController : public Behaviour {
 public:
  using Behaviour::Behaviour;

  /// Scaled seconds from a shot to the next load.
  static constexpr float kReloadSeconds = 0.3f;
  /// How long the red alarm runs after a grenade is loaded, scaled seconds.
  static constexpr float kRedAlarmSeconds = 2;

  // Scene references and templates, wired by the scene builder.
  /// The part that turns; its up direction is the firing direction.
  Ref<GameObject> Cannon;
  /// The aiming ray, shown while a press is held.
  Ref<GameObject> ray;
  /// The fire point; the loaded egg rides it as a child.
  Ref<GameObject> FirePos;
  /// The preview point; the preview egg rides it as a child.
  Ref<GameObject> NextPos;
  /// Flying forms by colour: EggState, a Rigidbody2D and a disabled EggController.
  std::array<TemplateRef, kColourCount> listEggPrefabs;
  /// Preview forms by colour; only shown.
  std::array<TemplateRef, kColourCount> listEggStaticPrefabs;
  TemplateRef multiColorPrefab;
  TemplateRef multiColorStaticPrefab;
  /// The grenade's flying form carries a disabled GranedaController instead.
  TemplateRef granedaPrefab;
  TemplateRef granedaStaticPrefab;

  /// Screen width in pixels, for aiming; taken in the start step and whenever the screen changes.
  float ScreenWidth = 0;
  /// 1 while a press that the cannon accepted is in progress.
  int fingerState = 0;
  /// The loaded egg; none between a shot and the next load.
  Ref<GameObject> currEgg;
  /// The preview egg.
  Ref<GameObject> nextEgg;
  /// The kind of the preview egg, which the next load loads.
  int nextEggIndex = 0;
  /// Loads left until the preview becomes a multicolour egg.
  int countToAddMulti = 10;
  /// Seconds of play left until the preview becomes a grenade.
  float stepToGraneda = 120;

  void Start() override;
  /// Runs the grenade timer, then reads the pointer: a press shows the ray, dragging aims and
  /// a release fires. Takes no input in a frame in which a UI control is selected.
  void Update() override;

  /// The pointer in screen pixels (see PointerPosition).
  [[nodiscard]] static Vector3 GetMousePosition(const Input& input);
  /// The aim angle for a pointer pixel (see the round's AimAngle).
  [[nodiscard]] static float AimAngle(Vector3 pointer, float screenWidth);

  /// Fires the loaded egg, if any, and schedules the next load.
  void ShootEgg();
  /// Loads the previewed kind when nothing is loaded, and draws the next preview.
  void GenNextEgg();
  /// Ends the red alarm; called by name after a grenade is loaded.
  void CallStopRedEff();

 protected:
  [[nodiscard]] const InvokeTable& Invokables() const override;

 private:
  void LoadPreviewedKind();
  void DrawPreview();
  /// Makes `recipe` at `point` and puts it under the point, keeping its world position.
  Ref<GameObject> CreateAt(const TemplateRef& recipe, const Ref<GameObject>& point);
};

}  // namespace nestfall
