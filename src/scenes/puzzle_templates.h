#pragma once

#include <array>

#include "board/egg_kind.h"
#include "board/lattice.h"
#include "platform/core/object_template.h"

namespace nestfall {

/// A flying egg's mass in kilograms. The cannon's push of 1000 N for one step of 1/60 s sends it
/// off at 1000 / 60 / 0.7, about 24 units per second: across the screen in about half a second,
/// and 0.4 units a frame, well inside the 0.7 at which a shot touches the wall.
inline constexpr float kShotMass = 0.7f;

/// The puzzle round's egg templates, one per colour in each form, painted with the art kit.
struct PuzzleTemplates {
  /// On the board: an EggState and the egg's picture.
  std::array<TemplateRef, kColourCount> placed;
  /// A dropped egg that tumbles away under gravity.
  std::array<TemplateRef, kColourCount> falling;
  /// An egg bursting, played once.
  std::array<TemplateRef, kColourCount> burst;
  /// The loaded egg and the shot: an EggState, a free body on the shot layer that bounces off
  /// the walls without loss, and its flight, disabled until the shot.
  std::array<TemplateRef, kColourCount> flying;
  /// The egg waiting its turn beside the cannon.
  std::array<TemplateRef, kColourCount> preview;
};

/// Makes every template; cheap, since the pictures are shared.
[[nodiscard]] PuzzleTemplates MakePuzzleTemplates();

}  // namespace nestfall
