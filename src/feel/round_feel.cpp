/*
 * Gathers round events as they arrive and plays them out once in LateUpdate, so several shots or
 * drops in a frame sound once. Subclasses get every event through HearRound.
 */
#include "feel/round_feel.h"

#include <variant>

#include "feel/shell_pieces.h"
#include "round/round_board.h"

namespace nestfall {

void RoundFeel::Hear(const RoundEvent& event) {
  if (const auto* record = std::get_if<LandingRecord>(&event)) {
    landings_.Hear(*record);
  } else if (std::holds_alternative<ShotFired>(event)) {
    shot_ = true;
  } else if (std::holds_alternative<EggsSwapped>(event)) {
    swapped_ = true;
  }
  HearRound(event);
}

void RoundFeel::LateUpdate() {
  if (ShellPieces* pieces = shellPieces.Get()) {
    for (const GoneEgg& egg : landings_.broken) pieces->Break(egg.position, egg.kind);
  }
  if (landings_.dropped > 0) PlayIfSoundOn(soundDrop);
  // Show and ShowAfterShot must come before Clear, as they may still read this frame's landings.
  Show();
  // The cannon's egg went off; the next one is loaded a moment later.
  if (shot_) PlayIfSoundOn(soundShoot);
  if (swapped_) PlayIfSoundOn(soundSwap);
  shot_ = swapped_ = false;
  ShowAfterShot();
  landings_.Clear();
}

}  // namespace nestfall
