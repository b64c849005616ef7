/*
 * Turns round news into text, banners, sounds and shakes. HearRound only stores what it is told,
 * and the Show methods act on it later. The score and game-over flags are cleared once handled,
 * while the danger and over states stand until the next event replaces them.
 */
#include "feel/endless_feel.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <variant>

#include "board/combo_level.h"
#include "board/detached_eggs.h"
#include "feel/confetti.h"
#include "feel/pop_ups.h"
#include "platform/core/game_object.h"
#include "platform/ui/ui_text.h"
#include "round/round_board.h"

namespace nestfall {

void EndlessFeel::Start() {
  if (dangerBanner) dangerBanner->SetActive(false);
  if (newBestBadge) newBestBadge->SetActive(false);
  if (txtToBest) txtToBest->text.clear();
}

void EndlessFeel::HearRound(const RoundEvent& event) {
  if (const auto* score = std::get_if<ScoreShown>(&event)) {
    score_ = *score;
    scoreToShow_ = true;
  } else if (const auto* danger = std::get_if<DangerAlarm>(&event)) {
    danger_ = *danger;
  } else if (const auto* state = std::get_if<RoundState>(&event)) {
    over_ = state->over;
  } else if (const auto* over = std::get_if<GameOver>(&event)) {
    gameOverNow_ = true;
    gameOver_ = *over;
  }
}

void EndlessFeel::Show() {
  // Taking the larger value lets the shown best climb with the score once the round passes it.
  if (scoreToShow_ && txtBest) txtBest->text = std::to_string(std::max(score_.best, score_.score));
  scoreToShow_ = false;
  ShowLandings();
  ShowDanger();
}

void EndlessFeel::ShowAfterShot() {
  // Only a strictly higher score is a new best. An equal one takes the other branch, where behind
  // is 0, and with no earlier best that branch shows nothing.
  if (gameOverNow_ && gameOver_.score > gameOver_.best) {
    if (newBestBadge) newBestBadge->SetActive(true);
    if (txtPanelBest) txtPanelBest->text = std::to_string(gameOver_.score);
    if (Confetti* shower = confetti.Get()) shower->Burst();
    PlayIfSoundOn(soundNewBest);
    if (popUps) popUps->ShowBanner("New best!");
  } else if (gameOverNow_ && txtToBest && gameOver_.best > 0) {
    const int behind = gameOver_.best - gameOver_.score;
    txtToBest->text =
        behind == 0 ? "You matched your best!" : std::to_string(behind) + " more to beat your best";
  }
  gameOverNow_ = false;
}

void EndlessFeel::ShowLandings() {
  const LandingsThisFrame& now = landings_;
  // Each dropped egg shows its own points as it bounces at the bottom; the rest show here.
  const int points = now.points - now.dropped * kDropPoints;
  // The check on gone also keeps the average position below from dividing by zero.
  if (now.points > 0 && now.gone > 0 && popUps) {
    if (points > 0) popUps->ShowPoints(now.goneSum / static_cast<float>(now.gone), points);
    if (!now.blasted) {
      if (const int level = ComboLevelFor(now.totalEggDown); level >= 2) {
        popUps->ShowBanner(ComboWords(level));
      }
    }
    if (now.blasted || now.gone >= kBigDrop) popUps->Shake(now.blasted ? 0.3f : 0.15f);
  }
}

void EndlessFeel::ShowDanger() {
  // The end of the round drops the danger display even if the last alarm still says held.
  const bool held = danger_.held && !over_;
  // Comparing with the previous call sounds the alarm once as danger begins, not on every call
  // while it lasts.
  if (held && !wasHeld_) PlayIfSoundOn(soundDangerAlarm);
  wasHeld_ = held;
  if (dangerBanner) dangerBanner->SetActive(held);
  if (held && txtDanger) {
    // Rounding up shows 3 for 2.1 seconds left, so 0 appears only when the time has run out.
    const int seconds = static_cast<int>(std::ceil(std::max(0.0f, danger_.secondsLeft)));
    txtDanger->text = "Clear the line! " + std::to_string(seconds);
  }
}

}  // namespace nestfall
