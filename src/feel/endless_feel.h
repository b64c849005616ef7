#pragma once

#include "feel/round_feel.h"
#include "platform/core/ref.h"
#include "round/round_news.h"

namespace nestfall {

class Confetti;
class GameObject;
class UiText;

/// What the endless round shows and sounds beyond its rules, from what the round tells: score
/// pop-ups where eggs left the wall, the combo banner, a shake on big drops and blasts, the best
/// score during the round, the danger countdown with its alarm, the firing sound and the
/// new-best moment on the game-over panel.
class EndlessFeel : public RoundFeel {
 public:
  using RoundFeel::RoundFeel;

  /// Eggs one shot must take off the wall for the camera to shake.
  static constexpr int kBigDrop = 8;

  Ref<UiText> txtBest;
  /// The danger countdown, hidden while the wall is free.
  Ref<GameObject> dangerBanner;
  Ref<UiText> txtDanger;
  /// Shown on the game-over panel when the round beat the stored best.
  Ref<GameObject> newBestBadge;
  /// The game-over panel's best: with a new best it shows that, not the best beaten.
  Ref<UiText> txtPanelBest;
  /// Where the badge would be, how far the round fell short of the best (or that it matched it).
  Ref<UiText> txtToBest;
  /// Confetti for a new best.
  Ref<Confetti> confetti;
  Ref<AudioSource> soundDangerAlarm;
  Ref<AudioSource> soundNewBest;

  void Start() override;

 protected:
  void HearRound(const RoundEvent& event) override;
  void Show() override;
  void ShowAfterShot() override;

 private:
  void ShowLandings();
  void ShowDanger();

  bool gameOverNow_ = false;
  GameOver gameOver_;

  // What stands until the round says otherwise.
  ScoreShown score_;
  bool scoreToShow_ = false;
  DangerAlarm danger_;
  bool over_ = false;
  bool wasHeld_ = false;
};

}  // namespace nestfall
