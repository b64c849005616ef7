#pragma once

#include <array>

#include "board/egg_kind.h"
#include "platform/core/object_template.h"

namespace nestfall {

class AdventureController;
struct ArtKit;

/// The puzzle round's egg templates, in fields named after the AdventureController fields they
/// fill: the placed, falling and burst forms of each colour.
struct PuzzleTemplates {
  std::array<TemplateRef, kColourCount> listEggStaticPrefabs;
  std::array<TemplateRef, kColourCount> listEggGravityPrefabs;
  std::array<TemplateRef, kColourCount> listEggEffectPrefabs;

  /// Templates drawn with the pictures of `art`; they share the pictures, not the kit.
  [[nodiscard]] static PuzzleTemplates Make(const ArtKit& art);

  /// Sets every template field of `controller`.
  void WireInto(AdventureController& controller) const;
};

}  // namespace nestfall
