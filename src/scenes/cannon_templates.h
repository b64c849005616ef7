#pragma once

#include <array>

#include "board/egg_kind.h"
#include "platform/core/object_template.h"

namespace nestfall {

struct ArtKit;
class CannonController;

/// The endless cannon's egg templates, in fields named after the CannonController fields they
/// fill: the flying forms, which the cannon loads and fires, and the preview forms, which only
/// show what comes next.
struct CannonTemplates {
  /// Mass of every flying form, kg: the shot's push of 1000 for one step of 1/60 s sends it off
  /// at 1000 / 60 / mass, about 22 units per second, so a shot crosses the field in a third of a
  /// second and never moves more than an egg's width in a frame.
  static constexpr float kEndlessShotMass = 0.75f;
  /// The preview egg is drawn smaller than the loaded one.
  static constexpr float kPreviewScale = 0.8f;

  std::array<TemplateRef, kColourCount> listEggPrefabs;
  std::array<TemplateRef, kColourCount> listEggStaticPrefabs;
  TemplateRef multiColorPrefab;
  TemplateRef multiColorStaticPrefab;
  TemplateRef granedaPrefab;
  TemplateRef granedaStaticPrefab;

  /// Templates drawn with the pictures of `art`; they share the pictures, not the kit.
  [[nodiscard]] static CannonTemplates Make(const ArtKit& art);

  /// Sets every template field of `cannon`.
  void WireInto(CannonController& cannon) const;
};

}  // namespace nestfall
