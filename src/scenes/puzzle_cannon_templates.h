#pragma once

#include <array>
#include <bitset>

#include "board/egg_kind.h"
#include "platform/core/object_template.h"

namespace nestfall {

struct ArtKit;
class CannonAdventureController;

/// The puzzle cannon's egg templates, in fields named after the CannonAdventureController fields
/// they fill: the flying forms, which it loads and fires, and the preview forms.
struct PuzzleCannonTemplates {
  /// A flying egg's mass in kilograms. The cannon's push of 1000 N for one step of 1/60 s sends
  /// it off at 1000 / 60 / 0.7, about 24 units per second: across the screen in about half a
  /// second, and 0.4 units a frame, well inside the 0.7 at which a shot touches the wall.
  static constexpr float kPuzzleShotMass = 0.7f;

  std::array<TemplateRef, kColourCount> listEggPrefabs;
  std::array<TemplateRef, kColourCount> listEggStaticPrefabs;

  /// Templates drawn with the pictures of `art`; they share the pictures, not the kit.
  [[nodiscard]] static PuzzleCannonTemplates Make(const ArtKit& art);

  /// Sets every template field of `cannon`.
  void WireInto(CannonAdventureController& cannon) const;

  /// The kinds with both a flying and a preview form: the kinds a level may use.
  [[nodiscard]] std::bitset<kColourCount> Kinds() const;
};

}  // namespace nestfall
