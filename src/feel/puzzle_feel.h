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

/// What the puzzle round shows and sounds beyond its rules, from what the round tells: the shots
/// fired and what the next star needs, the coming step-down in words, the combo banner, the
/// firing sound and the shots on the clear panel. It takes note of the round's news as it comes
/// and shows it in its late frame step, once a frame.
class PuzzleFeel : public Behaviour {
 public:
  using Behaviour::Behaviour;

  Ref<PopUps> popUps;
  Ref<UiText> txtShots;
  /// The chip's caption names the stars still to be had, its value the shot they need.
  Ref<UiText> txtNextStarCaption;
  Ref<UiText> txtNextStar;
  /// "Wall drops next shot", shown during the last two landings before a step-down.
  Ref<GameObject> stepDownBanner;
  Ref<UiText> txtStepDown;
  Ref<UiText> txtClearShots;
  Ref<AudioSource> soundShoot;

  void Start() override;
  void LateUpdate() override;
  /// Takes note of what the round tells.
  void Hear(const RoundEvent& event);

  /// The best stars still to be had after `shots` shots, and the most shots a clear may take for
  /// them: three within forStar3 - 1 shots, two within forStar2 - 1; `stars` is 1 once only
  /// one star is left (any clear earns it).
  struct NextStar {
    int stars = 1;
    int byShot = 0;
    bool operator==(const NextStar&) const = default;
  };
  [[nodiscard]] static NextStar NextStarFor(int shots, int forStar2, int forStar3);

 private:
  void ShowShots();
  void ShowStepDown();

  int shots_ = 0;
  LevelStarted level_;
  bool over_ = false;
  bool cleared_ = false;
  StepDownWarning stepDown_;
  // What this frame brought.
  LandingsThisFrame landings_;
  bool shot_ = false;
};

}  // namespace nestfall
