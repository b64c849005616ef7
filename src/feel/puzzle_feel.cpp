/*
 * Turns the puzzle round's events into its counters, star meter, warning and cheers. HearRound
 * only stores the latest state; Show, which the base class calls once a frame, rewrites the labels
 * from it. Two things are told apart throughout: a round that is over and cleared keeps its stars,
 * while one that is over and not cleared counts as lost.
 */
#include "feel/puzzle_feel.h"

#include <string>
#include <variant>

#include "feel/confetti.h"
#include "feel/pop_ups.h"
#include "platform/core/game_object.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_text.h"
#include "puzzle/stars.h"
#include "round/round_board.h"

namespace nestfall {
namespace {

std::string Shots(int count) { return std::to_string(count) + (count == 1 ? " shot" : " shots"); }

}  // namespace

// With forStar2 = 10 and forStar3 = 6, two shots rated three stars give last = 5, so 3 are left
// and the gauge is at 3/5. Six shots rated two stars give first = 6 and last = 9: 3 are left
// again, but the gauge is full, as it refills for each rating.
PuzzleFeel::StarMeter PuzzleFeel::StarMeterFor(int shots, int forStar2, int forStar3) {
  const int stars = StarsFor(shots, forStar2, forStar3);
  if (stars == 1) return {};
  // Three stars' shots run from the first, two stars' from the first that loses the third.
  const int last = (stars == 3 ? forStar3 : forStar2) - 1;
  const int first = stars == 3 ? 0 : forStar3;
  const int left = last - shots;
  const int budget = last - first;
  // When a rating spans a single shot count, budget is 0; the gauge then reads empty instead of
  // dividing by zero.
  return {.stars = stars,
          .shotsLeft = left,
          .full = budget > 0 ? static_cast<float>(left) / static_cast<float>(budget) : 0.0f};
}

void PuzzleFeel::Start() {
  if (stepDownBanner) stepDownBanner->SetActive(false);
}

void PuzzleFeel::HearRound(const RoundEvent& event) {
  if (const auto* shot = std::get_if<ShotFired>(&event)) {
    // The event carries the running total, so it replaces the count rather than adding to it.
    shots_ = shot->shotsFired;
  } else if (const auto* level = std::get_if<LevelStarted>(&event)) {
    level_ = *level;
  } else if (const auto* state = std::get_if<RoundState>(&event)) {
    over_ = state->over;
  } else if (std::holds_alternative<LevelCleared>(event)) {
    cleared_ = true;
  } else if (const auto* stepDown = std::get_if<StepDownWarning>(&event)) {
    stepDown_ = *stepDown;
  } else if (std::holds_alternative<GameFinished>(event)) {
    finished_ = true;
  }
}

void PuzzleFeel::Show() {
  const bool clearShown = clearPanel && clearPanel->activeSelf();
  if (Confetti* shower = confetti.Get()) {
    // The panel stays active over many frames, so clearCheered_ limits its burst to the first one;
    // finished_ is used up below for the same reason.
    if ((clearShown && !clearCheered_) || finished_) shower->Burst();
  }
  clearCheered_ = clearCheered_ || clearShown;
  finished_ = false;
  ShowShots();
  ShowStepDown();
  // A combo banner for the landings of this frame, unless the level is being lost.
  if (landings_.gone > 0 && (!over_ || cleared_) && popUps && landings_.comboLevel >= 2) {
    // One banner covers the whole frame, with the combo of its last landing.
    popUps->ShowBanner(ComboWords(landings_.comboLevel));
  }
}

void PuzzleFeel::ShowShots() {
  if (txtShots) txtShots->text = std::to_string(shots_);
  // A cleared level keeps the stars it earned; a lost one has none left to count.
  const bool lost = over_ && !cleared_;
  const StarMeter meter = StarMeterFor(shots_, level_.forStar2, level_.forStar3);
  std::string stars;
  for (int i = 0; i < meter.stars; ++i) stars += "\u2605";
  if (txtMeterCaption) {
    txtMeterCaption->text = lost ? "" : meter.stars > 1 ? "FOR " + stars : stars;
  }
  if (UiRect* fill = meterFill.Get()) {
    fill->anchorMax.x = lost ? 0 : meter.full;
    // Empty, it is gone: not even a hairline at the gauge's start.
    fill->gameObject().SetActive(fill->anchorMax.x > 0);
  }
  if (txtMeter) {
    txtMeter->text = lost              ? "no stars"
                     : meter.stars > 1 ? std::to_string(meter.shotsLeft) + " left"
                                       : "on a clear";
  }
  // Kept up to date whether or not the clear panel is showing, so the text is already right when
  // it appears.
  if (txtClearShots) txtClearShots->text = "Cleared in " + Shots(shots_);
}

void PuzzleFeel::ShowStepDown() {
  // A finished round or a count of zero hides the banner even if the last warning asked for it.
  const bool warning = stepDown_.shown && !over_ && stepDown_.landingsLeft > 0;
  if (stepDownBanner) stepDownBanner->SetActive(warning);
  if (warning && txtStepDown) {
    txtStepDown->text = stepDown_.landingsLeft == 1
                            ? "Wall drops next shot"
                            : "Wall drops in " + std::to_string(stepDown_.landingsLeft) + " shots";
  }
}

}  // namespace nestfall
