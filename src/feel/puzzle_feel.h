#pragma once

#include "feel/round_feel.h"
#include "platform/core/ref.h"
#include "round/round_news.h"

namespace nestfall {

class Confetti;
class GameObject;
class UiRect;
class UiText;

/// What the puzzle round shows and sounds beyond its rules, from what the round tells: the shots
/// fired and the star meter (the best stars still to be had and the shots left for them), the
/// coming step-down in words, the combo banner, the firing sound and the shots on the clear panel.
class PuzzleFeel : public RoundFeel {
 public:
  using RoundFeel::RoundFeel;

  Ref<UiText> txtShots;
  /// The meter's caption names the stars still to be had; its gauge `meterFill` (stretched over
  /// the meter to its fullness) empties shot by shot, and `txtMeter` on it counts the shots left.
  Ref<UiText> txtMeterCaption;
  Ref<UiRect> meterFill;
  Ref<UiText> txtMeter;
  /// "Wall drops next shot", shown during the last two landings before a step-down.
  Ref<GameObject> stepDownBanner;
  Ref<UiText> txtStepDown;
  Ref<UiText> txtClearShots;
  /// Confetti over the clear panel as it is shown, and over the ending.
  Ref<Confetti> confetti;
  Ref<GameObject> clearPanel;

  void Start() override;

  /// The star meter after `shots` shots: the best stars still to be had, three within
  /// forStar3 - 1 shots and two within forStar2 - 1, the shots left for them (the one that
  /// clears among them), and how full the gauge is, from 1 as those stars' shots begin to 0 as
  /// the last is fired; `stars` is 1 once only one is left (any clear earns it), with nothing to
  /// count.
  struct StarMeter {
    int stars = 1;
    int shotsLeft = 0;
    float full = 0;
    bool operator==(const StarMeter&) const = default;
  };
  [[nodiscard]] static StarMeter StarMeterFor(int shots, int forStar2, int forStar3);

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
  bool clearCheered_ = false;
  bool finished_ = false;
  StepDownWarning stepDown_;
};

}  // namespace nestfall
