/*
 * Makes the two sets of egg templates the puzzle cannon works with, one flying and one preview
 * form per colour, and copies them into the cannon's controller. Make comes first; WireInto and
 * Kinds then only read the finished arrays, where the index is the egg's kind.
 */
#include "scenes/puzzle_cannon_templates.h"

#include <string>
#include <utility>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "puzzle/cannon_adventure_controller.h"
#include "puzzle/egg_adventure_controller.h"
#include "round/egg_state.h"
#include "round/shot.h"
#include "scenes/art/art_kit.h"
#include "scenes/egg_templates.h"

namespace nestfall {
namespace {

constexpr float kPreviewScale = 0.8f;

/// The loaded egg and the shot: an EggState, a free body on the shot layer that bounces off the
/// walls without loss, and its flight, disabled until the shot.
TemplateRef Flying(int kind, ArtKit::Picture picture) {
  // The builder keeps its own copies of the kind and the picture, since it runs after this
  // function has returned. It only reads the picture, so it can build any number of eggs.
  return MakeTemplate("Shot " + std::to_string(kind),
                      [kind, picture = std::move(picture)](GameObject& egg) {
                        egg.SetLayer(kShotLayer);
                        AddPicture(egg, picture, ArtKit::kEggSize);
                        egg.AddComponent<EggState>().eggIndex = kind;
                        AddShotBody(egg, PuzzleCannonTemplates::kPuzzleShotMass,
                                    EggAdventureController::kPuzzleShotRadius);
                        auto& flight = egg.AddComponent<EggAdventureController>();
                        // The kind is set on both the EggState and the flight, and the two must
                        // agree.
                        flight.eggIndex = kind;
                        flight.enabled = false;
                      });
}

/// The egg waiting its turn beside the cannon, scaled down as a whole.
TemplateRef Preview(int kind, ArtKit::Picture picture) {
  return MakeTemplate("Next " + std::to_string(kind),
                      [picture = std::move(picture)](GameObject& egg) {
                        // The picture is added at full egg size and the transform shrinks it to
                        // 0.8. A preview gets no body, EggState or flight.
                        AddPicture(egg, picture, ArtKit::kEggSize);
                        egg.transform().SetLocalScale({kPreviewScale, kPreviewScale, 1});
                      });
}

}  // namespace

PuzzleCannonTemplates PuzzleCannonTemplates::Make(const ArtKit& art) {
  PuzzleCannonTemplates templates;
  for (int kind = 0; kind < kColourCount; ++kind) {
    const auto colour = static_cast<std::size_t>(kind);
    templates.listEggPrefabs[colour] = Flying(kind, art.flyingEggs[colour]);
    templates.listEggStaticPrefabs[colour] = Preview(kind, art.previewEggs[colour]);
  }
  return templates;
}

void PuzzleCannonTemplates::WireInto(CannonAdventureController& cannon) const {
  cannon.listEggPrefabs = listEggPrefabs;
  cannon.listEggStaticPrefabs = listEggStaticPrefabs;
}

std::bitset<kColourCount> PuzzleCannonTemplates::Kinds() const {
  std::bitset<kColourCount> kinds;
  for (std::size_t kind = 0; kind < kinds.size(); ++kind) {
    // A kind with just one of its two forms stays unset, so a level cannot count on an egg that
    // could be loaded but not previewed.
    kinds[kind] = listEggPrefabs[kind] && listEggStaticPrefabs[kind];
  }
  return kinds;
}

}  // namespace nestfall
