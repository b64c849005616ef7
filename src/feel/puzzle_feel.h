#pragma once

#include <unordered_map>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/vector3.h"

namespace nestfall {

class AudioSource;
class GameObject;
class PopUps;
class UiText;

/// What the puzzle round shows and sounds beyond its rules, read from the round each frame and
/// never written back: the shots fired and what the next star needs, the coming step-down in
/// words, the ceiling the wall hangs from, the combo banner, the firing sound and the shots on
/// the clear panel.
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
  /// The beam above the top row; it keeps `ceilingAbove` above the container's origin.
  Ref<GameObject> ceiling;
  float ceilingAbove = 0.6f;
  Ref<UiText> txtClearShots;
  Ref<AudioSource> soundShoot;

  void Start() override;
  void LateUpdate() override;

  /// The best stars still to be had after `shots` shots, and the most shots a clear may take for
  /// them: three stars within forStar3 - 1 shots, two within forStar2 - 1; `stars` is 1 once only
  /// one star is left (any clear earns it).
  struct NextStar {
    int stars = 1;
    int byShot = 0;
    bool operator==(const NextStar&) const = default;
  };
  [[nodiscard]] static NextStar NextStarFor(int shots, int forStar2, int forStar3);

 private:
  std::unordered_map<const GameObject*, Vector3> lastBoard_;
  bool wasLoaded_ = false;
};

}  // namespace nestfall
