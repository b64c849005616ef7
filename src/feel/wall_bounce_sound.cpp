/*
 * Hear only raises a flag, which LateUpdate turns into one knock and lowers again.
 */
#include "feel/wall_bounce_sound.h"

#include <variant>

#include "round/round_board.h"

namespace nestfall {

void WallBounceSound::Hear(const RoundEvent& event) {
  if (std::holds_alternative<WallBounce>(event)) banked_ = true;
}

void WallBounceSound::LateUpdate() {
  if (banked_) PlayIfSoundOn(sound);
  banked_ = false;
}

}  // namespace nestfall
