#include "feel/puzzle_feel.h"

#include <string>
#include <variant>

#include "feel/pop_ups.h"
#include "platform/core/game_object.h"
#include "platform/ui/ui_text.h"
#include "puzzle/stars.h"
#include "round/round_board.h"

namespace nestfall {
namespace {

std::string Shots(int count) { return std::to_string(count) + (count == 1 ? " shot" : " shots"); }

}  // namespace

PuzzleFeel::NextStar PuzzleFeel::NextStarFor(int shots, int forStar2, int forStar3) {
  switch (StarsFor(shots, forStar2, forStar3)) {
    case 3:
      return {.stars = 3, .byShot = forStar3 - 1};
    case 2:
      return {.stars = 2, .byShot = forStar2 - 1};
    default:
      return {};
  }
}

void PuzzleFeel::Start() {
  if (stepDownBanner) stepDownBanner->SetActive(false);
}

void PuzzleFeel::HearRound(const RoundEvent& event) {
  if (const auto* shot = std::get_if<ShotFired>(&event)) {
    shots_ = shot->shotsFired;
  } else if (const auto* level = std::get_if<LevelStarted>(&event)) {
    level_ = *level;
  } else if (const auto* state = std::get_if<RoundState>(&event)) {
    over_ = state->over;
  } else if (std::holds_alternative<LevelCleared>(event)) {
    cleared_ = true;
  } else if (const auto* stepDown = std::get_if<StepDownWarning>(&event)) {
    stepDown_ = *stepDown;
  }
}

void PuzzleFeel::Show() {
  ShowShots();
  ShowStepDown();
  // A combo banner for the landings of this frame, unless the level is being lost.
  if (landings_.gone > 0 && (!over_ || cleared_) && popUps && landings_.comboLevel >= 2) {
    popUps->ShowBanner(ComboWords(landings_.comboLevel));
  }
}

void PuzzleFeel::ShowShots() {
  if (txtShots) txtShots->text = std::to_string(shots_);
  if (txtNextStar) {
    const NextStar next =
        over_ ? NextStar{} : NextStarFor(shots_, level_.forStar2, level_.forStar3);
    std::string stars;
    for (int i = 0; i < next.stars; ++i) stars += "\u2605";
    if (txtNextStarCaption)
      txtNextStarCaption->text = next.stars > 1 ? "NEXT " + stars : "NEXT STAR";
    txtNextStar->text =
        next.stars > 1 ? "by shot " + std::to_string(next.byShot) : stars + " on a clear";
  }
  if (txtClearShots) txtClearShots->text = "Cleared in " + Shots(shots_);
}

void PuzzleFeel::ShowStepDown() {
  const bool warning = stepDown_.shown && !over_ && stepDown_.landingsLeft > 0;
  if (stepDownBanner) stepDownBanner->SetActive(warning);
  if (warning && txtStepDown) {
    txtStepDown->text = stepDown_.landingsLeft == 1
                            ? "Wall drops next shot"
                            : "Wall drops in " + std::to_string(stepDown_.landingsLeft) + " shots";
  }
}

}  // namespace nestfall
