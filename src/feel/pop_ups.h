#pragma once

#include <optional>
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
/// unscaled time, so a pop-up shown as the round ends still finishes. A pop-up stays over the
/// field and never rises over the top bar (the score) nor over a banner that is shown: it keeps
/// below the bar, and beside a banner it goes below it, or above it when there is no room below.
/// Pop-ups shown at one spot stand side by side rather than over each other; when the field has
/// no room left for one, it is not shown.
class PopUps : public Behaviour {
 public:
  using Behaviour::Behaviour;

  static constexpr float kPopUpSeconds = 0.9f;
  static constexpr float kBannerSeconds = 1.3f;
  static constexpr float kShakeSeconds = 0.35f;

  /// Labels to use for pop-ups, under a canvas laid out from its centre, and smaller ones for
  /// the points of one egg; wired by the builder.
  std::vector<Ref<UiText>> popUps;
  std::vector<Ref<UiText>> smallPopUps;
  /// The height of the bar along the top of the screen, which pop-ups keep below, reference
  /// pixels.
  float topBarHeight = 0;
  /// Banners and cards of the round's own (a countdown, a warning, a hint) that pop-ups keep
  /// clear of, beside `banner`.
  std::vector<Ref<GameObject>> otherBanners;
  /// The banner: its object (with a ribbon) and its label.
  Ref<GameObject> banner;
  Ref<UiText> bannerText;

  /// "+points" rising from `world`, a world position; `small` for one egg's.
  void ShowPoints(Vector3 world, int points, bool small = false);
  /// Any short text rising from a world position.
  void ShowText(Vector3 world, std::string text, Color32 colour, bool small = false);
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
  /// A pool of labels and their flights.
  struct Pool {
    std::vector<Ref<UiText>>* labels;
    std::vector<Flight>* flights;
  };
  void Launch(Pool pool, Vector3 world, std::string text, Color32 colour);
  void Fly(Pool pool, float dt);
  /// Where a new pop-up rising from `from` starts so that it meets no other pop-up of its pool
  /// on screen on its way up: its own spot, or the nearest free one along the field; none when
  /// the field has no room left.
  [[nodiscard]] std::optional<Vector2> Apart(Pool pool, std::size_t self, Vector2 from);
  /// Where a pop-up rising from `from` must start to keep over the field and clear of the top
  /// bar and the banners.
  [[nodiscard]] Vector2 Clear(Vector2 from, float halfWidth, float halfHeight);

  std::vector<Flight> flights_;
  std::vector<Flight> smallFlights_;
  float bannerAge_ = kBannerSeconds;
  float shakeLeft_ = 0;
  float shakeStrength_ = 0;
  Vector3 cameraHome_;
  bool shaking_ = false;
};

/// The words a combo banner shows for a combo level of 2 and up; empty below.
[[nodiscard]] std::string ComboWords(int level);

}  // namespace nestfall
