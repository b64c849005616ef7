#pragma once

#include "feel/landings_this_frame.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "round/round_news.h"

namespace nestfall {

class AudioSource;
class GameObject;
class PopUps;
class UiText;

/// What the endless round shows and sounds beyond its rules, from what the round tells: score
/// pop-ups where eggs left the wall, the combo banner, a shake on big drops and blasts, the best
/// score during the round, the danger countdown with its alarm, the firing sound and the
/// new-best moment on the game-over panel. It takes note of the round's news as it comes and
/// shows it in its late frame step, once a frame.
class EndlessFeel : public Behaviour {
 public:
  using Behaviour::Behaviour;

  /// Eggs one shot must take off the wall for the camera to shake.
  static constexpr int kBigDrop = 8;

  Ref<PopUps> popUps;
  Ref<UiText> txtBest;
  /// The danger countdown, hidden while the wall is free.
  Ref<GameObject> dangerBanner;
  Ref<UiText> txtDanger;
  /// Shown on the game-over panel when the round beat the stored best.
  Ref<GameObject> newBestBadge;
  Ref<AudioSource> soundShoot;
  Ref<AudioSource> soundDangerAlarm;
  Ref<AudioSource> soundNewBest;

  void Start() override;
  void LateUpdate() override;
  /// Takes note of what the round tells.
  void Hear(const RoundEvent& event);

 private:
  void ShowLandings();
  void ShowDanger();

  // What this frame brought.
  LandingsThisFrame landings_;
  bool shot_ = false;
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
