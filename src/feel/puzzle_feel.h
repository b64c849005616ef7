#pragma once

#include "feel/round_feel.h"
#include "platform/core/ref.h"
#include "round/round_news.h"

namespace nestfall {

class GameObject;
class UiText;

/// What the puzzle round shows and sounds beyond its rules, from what the round tells: the shots
/// fired and what the next star needs, the coming step-down in words, the combo banner, the
/// firing sound and the shots on the clear panel.
class PuzzleFeel : public RoundFeel {
 public:
  using RoundFeel::RoundFeel;

  Ref<UiText> txtShots;
  /// The chip's caption names the stars still to be had, its value the shot they need.
  Ref<UiText> txtNextStarCaption;
  Ref<UiText> txtNextStar;
  /// "Wall drops next shot", shown during the last two landings before a step-down.
  Ref<GameObject> stepDownBanner;
  Ref<UiText> txtStepDown;
  Ref<UiText> txtClearShots;

  void Start() override;

  /// The best stars still to be had after `shots` shots, and the most shots a clear may take for
  /// them: three within forStar3 - 1 shots, two within forStar2 - 1; `stars` is 1 once only
  /// one star is left (any clear earns it).
  struct NextStar {
    int stars = 1;
    int byShot = 0;
    bool operator==(const NextStar&) const = default;
  };
  [[nodiscard]] static NextStar NextStarFor(int shots, int forStar2, int forStar3);

 protected:
  void HearRound(const RoundEvent& event) override;
  void Show() override;

 private:
  void ShowShots();
  void ShowStepDown();

  int shots_ = 0;
  LevelStarted level_;
  bool over_ = false;
  bool cleared_ = false;
  StepDownWarning stepDown_;
};

}  // namespace nestfall
