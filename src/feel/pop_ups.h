#pragma once

#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/color32.h"
#include "platform/core/ref.h"
#include "platform/core/vector3.h"

namespace nestfall {

class UiText;

/// Floating texts over a round: score pop-ups that rise and fade where eggs left the board, a
/// banner that swells in the middle of the screen, and a short camera shake. They run on
/// unscaled time, so a pop-up shown as the round ends still finishes.
class PopUps : public Behaviour {
 public:
  using Behaviour::Behaviour;

  static constexpr float kPopUpSeconds = 0.9f;
  static constexpr float kBannerSeconds = 1.3f;
  static constexpr float kShakeSeconds = 0.35f;

  /// Labels to use for pop-ups, under a canvas laid out from its centre; wired by the builder.
  std::vector<Ref<UiText>> popUps;
  /// The banner: its object (with a ribbon) and its label.
  Ref<GameObject> banner;
  Ref<UiText> bannerText;

  /// "+points" rising from `world`, a world position.
  void ShowPoints(Vector3 world, int points);
  /// Any short text rising from a world position.
  void ShowText(Vector3 world, std::string text, Color32 colour);
  void ShowBanner(std::string text);
  /// Shakes the camera by up to `strength` world units.
  void Shake(float strength);

  void LateUpdate() override;

  /// The canvas position, in reference pixels from the centre, of a world position.
  [[nodiscard]] Vector2 CanvasPointOf(Vector3 world);

 private:
  struct Flight {
    float age = 0;
    Vector2 from;
  };
  std::vector<Flight> flights_;
  float bannerAge_ = kBannerSeconds;
  float shakeLeft_ = 0;
  float shakeStrength_ = 0;
  Vector3 cameraHome_;
  bool shaking_ = false;
};

/// The words a combo banner shows for a combo level of 2 and up; empty below.
[[nodiscard]] std::string ComboWords(int level);

}  // namespace nestfall
