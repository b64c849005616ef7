#include "feel/endless_feel.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <variant>

#include "board/combo_level.h"
#include "board/egg_kind.h"
#include "feel/pop_ups.h"
#include "platform/core/game_object.h"
#include "platform/ui/ui_text.h"
#include "round/round_board.h"

namespace nestfall {

void EndlessFeel::Start() {
  if (dangerBanner) dangerBanner->SetActive(false);
  if (newBestBadge) newBestBadge->SetActive(false);
}

void EndlessFeel::Hear(const RoundEvent& event) {
  if (const auto* record = std::get_if<LandingRecord>(&event)) {
    HearLanding(*record);
  } else if (const auto* score = std::get_if<ScoreShown>(&event)) {
    score_ = *score;
    scoreToShow_ = true;
  } else if (const auto* danger = std::get_if<DangerAlarm>(&event)) {
    danger_ = *danger;
  } else if (const auto* state = std::get_if<RoundState>(&event)) {
    over_ = state->over;
  } else if (std::holds_alternative<ShotFired>(event)) {
    shot_ = true;
  } else if (const auto* over = std::get_if<GameOver>(&event)) {
    gameOverNow_ = true;
    gameOver_ = *over;
  }
}

void EndlessFeel::HearLanding(const LandingRecord& record) {
  if (record.placed != 0) placedNow_.insert(record.placed);
  for (const auto* eggs : {&record.burst, &record.blasted, &record.dropped}) {
    for (const GoneEgg& egg : *eggs) {
      if (placedNow_.contains(egg.serial)) continue;
      goneSum_ += egg.position;
      ++gone_;
    }
  }
  points_ += record.points;
  blasted_ = blasted_ || IsGrenade(record.shotKind);
  totalEggDown_ = record.totalEggDown;
}

void EndlessFeel::LateUpdate() {
  if (scoreToShow_ && txtBest) txtBest->text = std::to_string(std::max(score_.best, score_.score));
  scoreToShow_ = false;
  ShowLandings();
  ShowDanger();
  // The cannon's egg went off; the next one is loaded a moment later.
  if (shot_) PlayIfSoundOn(soundShoot);
  shot_ = false;
  if (gameOverNow_ && gameOver_.score > gameOver_.best) {
    if (newBestBadge) newBestBadge->SetActive(true);
    PlayIfSoundOn(soundNewBest);
    if (popUps) popUps->ShowBanner("New best!");
  }
  gameOverNow_ = false;
}

void EndlessFeel::ShowLandings() {
  if (points_ > 0 && gone_ > 0 && popUps) {
    popUps->ShowPoints(goneSum_ / static_cast<float>(gone_), points_);
    if (!blasted_) {
      if (const int level = ComboLevelFor(totalEggDown_); level >= 2) {
        popUps->ShowBanner(ComboWords(level));
      }
    }
    if (blasted_ || gone_ >= kBigDrop) popUps->Shake(blasted_ ? 0.3f : 0.15f);
  }
  points_ = 0;
  goneSum_ = {};
  gone_ = 0;
  blasted_ = false;
  placedNow_.clear();
}

void EndlessFeel::ShowDanger() {
  const bool held = danger_.held && !over_;
  if (held && !wasHeld_) PlayIfSoundOn(soundDangerAlarm);
  wasHeld_ = held;
  if (dangerBanner) dangerBanner->SetActive(held);
  if (held && txtDanger) {
    const int seconds = static_cast<int>(std::ceil(std::max(0.0f, danger_.secondsLeft)));
    txtDanger->text = "Clear the line! " + std::to_string(seconds);
  }
}

}  // namespace nestfall
