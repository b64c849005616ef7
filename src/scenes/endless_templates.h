#pragma once

#include <array>

#include "board/egg_kind.h"
#include "platform/core/object_template.h"

namespace nestfall {

struct ArtKit;
class GameController;
class PhysicsWorld;

/// The physics layer of falling eggs, which collide with nothing: they drop out of the wall
/// through the play field.
inline constexpr int kFallingEggLayer = 9;

/// The endless round's egg templates, in fields named after the GameController fields they
/// fill: the placed, falling and burst forms of each colour, the bomb eggs, the multicolour
/// forms, the bomb burst extra and the grenade's explosion.
struct EndlessTemplates {
  std::array<TemplateRef, kColourCount> listEggStaticPrefabs;
  std::array<TemplateRef, kColourCount> listEggStaticBombPrefabs;
  std::array<TemplateRef, kColourCount> listEggGravityPrefabs;
  std::array<TemplateRef, kColourCount> listEggEffectPrefabs;
  TemplateRef multiColorEggStaticPrefab;
  TemplateRef multiColorEggGravityPrefab;
  TemplateRef multiColorEggEffectPrefab;
  TemplateRef eggEffectHaveBombPrefab;
  TemplateRef granedaEffPrefab;

  /// Templates drawn with the pictures of `art`; they share the pictures, not the kit.
  [[nodiscard]] static EndlessTemplates Make(const ArtKit& art);

  /// Sets every template field of `controller`.
  void WireInto(GameController& controller) const;

  /// Makes kFallingEggLayer collide with no layer; call once when the scene's physics is set up.
  static void SetUpLayers(PhysicsWorld& physics);
};

}  // namespace nestfall
