#pragma once

#include "platform/core/object_template.h"
#include "round/round_cannon.h"

namespace nestfall {

/// The endless round's cannon, a component beside GameController: after each shot it loads the
/// previewed kind and draws the next preview, with a multicolour egg after a drawn number of
/// loads and a grenade when a drawn number of seconds has run out.
class CannonController : public RoundCannon {
 public:
  using RoundCannon::RoundCannon;

  /// How long the red alarm runs after a grenade is loaded, scaled seconds.
  static constexpr float kRedAlarmSeconds = 2;

  // Templates, wired by the scene builder; the grenade's flying form carries a disabled
  // GranedaController where the eggs' carry an EggController.
  TemplateRef multiColorPrefab;
  TemplateRef multiColorStaticPrefab;
  TemplateRef granedaPrefab;
  TemplateRef granedaStaticPrefab;

  /// Loads left until the preview becomes a multicolour egg.
  int countToAddMulti = 10;
  /// Seconds of play left until the preview becomes a grenade.
  float stepToGraneda = 120;

  void Start() override;
  /// Runs the grenade timer, then takes the pointer.
  void Update() override;

  /// Loads the previewed kind when nothing is loaded, and draws the next preview.
  void GenNextEgg();
  /// Ends the red alarm; called by name after a grenade is loaded.
  void CallStopRedEff();

 protected:
  [[nodiscard]] const InvokeTable& Invokables() const override;
  void EnableFlight(GameObject& shot, int kind) override;
  void TellShot(int kind) override;
  Ref<GameObject> MakeLoaded(int kind) override;
  Ref<GameObject> MakePreview(int kind) override;
  void TellSwap(const EggsSwapped& swap) override;

 private:
  void LoadPreviewedKind();
  void DrawPreview();
};

}  // namespace nestfall
