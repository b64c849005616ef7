#include "feel/round_feel.h"

#include <variant>

#include "round/round_board.h"

namespace nestfall {

void RoundFeel::Hear(const RoundEvent& event) {
  if (const auto* record = std::get_if<LandingRecord>(&event)) {
    landings_.Hear(*record);
  } else if (std::holds_alternative<ShotFired>(event)) {
    shot_ = true;
  }
  HearRound(event);
}

void RoundFeel::LateUpdate() {
  Show();
  // The cannon's egg went off; the next one is loaded a moment later.
  if (shot_) PlayIfSoundOn(soundShoot);
  shot_ = false;
  ShowAfterShot();
  landings_.Clear();
}

}  // namespace nestfall
