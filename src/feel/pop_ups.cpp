/*
 * Runs three short effects on screen: rising labels, a scaling banner and a camera shake. The Show
 * methods and Shake just set the starting state; LateUpdate advances it all by unscaled time and
 * ends each effect when its time is up. Labels are a fixed pool, with flights_ holding the age and
 * starting point of the label at the same index, so both lists must keep the same length.
 */
#include "feel/pop_ups.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "feel/presentation_random.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_text.h"

namespace nestfall {
namespace {

/// How far a pop-up rises over its life, reference pixels.
constexpr float kPopUpRise = 150;
constexpr Color32 kPointsColour{255, 236, 120, 255};

std::uint8_t Alpha(float opacity) {
  return static_cast<std::uint8_t>(std::lround(255 * std::clamp(opacity, 0.0f, 1.0f)));
}

}  // namespace

// Levels past the last word keep it but show their true number: 2 gives "Nice!" with x2, 7 gives
// "Legendary!" with x7, and 9 gives "Legendary!" with x9.
std::string ComboWords(int level) {
  static const std::array<const char*, 6> kWords{"Nice!",    "Great!",      "Super!",
                                                 "Amazing!", "Incredible!", "Legendary!"};
  if (level < 2) return {};
  const auto index = static_cast<std::size_t>(std::min(level, 7) - 2);
  return std::string(kWords[index]) + "\nCombo x" + std::to_string(level);
}

Vector2 PopUps::CanvasPointOf(Vector3 world) {
  const int width = engine().screenWidth();
  const int height = engine().screenHeight();
  const Camera* camera = Camera::Main(this->world());
  // Without a camera or a screen size there is nothing to project with, so the text falls back to
  // the canvas centre.
  if (!camera || width <= 0 || height <= 0) return {0, 0};
  const Vector3 pixel = camera->WorldToScreenPoint(world);
  const float scale = Canvas::ScaleFactor(width, height);
  // Moves the origin from the screen's corner to its centre, then undoes the canvas scale: pixel
  // 810 on a 1080 wide screen at scale 1.5 gives (810 - 540) / 1.5 = 180.
  return {(pixel.x - 0.5f * static_cast<float>(width)) / scale,
          (pixel.y - 0.5f * static_cast<float>(height)) / scale};
}

void PopUps::ShowPoints(Vector3 world, int points) {
  ShowText(world, "+" + std::to_string(points), kPointsColour);
}

void PopUps::ShowText(Vector3 world, std::string text, Color32 colour) {
  if (popUps.empty()) return;
  flights_.resize(popUps.size());
  // The oldest pop-up gives way.
  std::size_t slot = 0;
  // An idle label ends the search at once; with all in flight the greatest age wins, so ages 0.2,
  // 0.7 and 0.5 reuse the second.
  for (std::size_t i = 0; i < popUps.size(); ++i) {
    if (flights_[i].age > flights_[slot].age) slot = i;
    if (!popUps[i] || !popUps[i]->gameObject().activeSelf()) {
      slot = i;
      break;
    }
  }
  UiText* label = popUps[slot].Get();
  if (!label) return;
  label->text = std::move(text);
  label->color = colour;
  flights_[slot] = {0, CanvasPointOf(world)};
  label->gameObject().SetActive(true);
}

void PopUps::ShowBanner(std::string text) {
  if (!banner || !bannerText) return;
  bannerText->text = std::move(text);
  bannerAge_ = 0;
  banner->SetActive(true);
}

void PopUps::Shake(float strength) {
  Camera* camera = Camera::Main(world());
  if (!camera) return;
  // The resting place is saved just when no shake is running. Saving it in mid-shake would store a
  // displaced position, and the camera would come to rest there.
  if (!shaking_) cameraHome_ = camera->gameObject().transform().position();
  shaking_ = true;
  shakeLeft_ = kShakeSeconds;
  shakeStrength_ = std::max(strength, shakeLeft_ > 0 ? shakeStrength_ : 0);
}

void PopUps::LateUpdate() {
  const float dt = time().unscaledDeltaTime();
  // Repeated here because labels may be wired before any ShowText call has sized the list.
  flights_.resize(popUps.size());
  for (std::size_t i = 0; i < popUps.size(); ++i) {
    UiText* label = popUps[i].Get();
    if (!label || !label->gameObject().activeSelf()) continue;
    Flight& flight = flights_[i];
    flight.age += dt;
    const float t = flight.age / kPopUpSeconds;
    if (t >= 1) {
      label->gameObject().SetActive(false);
      continue;
    }
    if (auto* rect = label->gameObject().GetComponent<UiRect>()) {
      // Fast at first, then slowing: at half its life a label has risen 150 * 0.75 = 112.5 pixels.
      rect->anchoredPosition = {flight.from.x,
                                flight.from.y + kPopUpRise * (1 - (1 - t) * (1 - t))};
    }
    // Opaque for the first 60% of its life, then a straight fade; at t = 0.8 about half the
    // opacity is left.
    label->color.a = Alpha(t < 0.6f ? 1 : (1 - t) / 0.4f);
  }

  if (banner && banner->activeSelf()) {
    bannerAge_ += dt;
    const float t = bannerAge_ / kBannerSeconds;
    if (t >= 1) {
      banner->SetActive(false);
    } else {
      // Swells past its size, settles, and shrinks away at the end.
      constexpr float kSwell = 0.18f;
      constexpr float kSettle = 0.12f;
      float scale = 1;
      // The closing stage is tested first and takes the last fifth, from 1.04 s of 1.3 s, going
      // from 1 down to 0.4. Before it, the scale grows from 0.6 to 1.1 in 0.18 s and is back at 1
      // by 0.3 s, so the stages join without a jump.
      if (t >= 0.8f) {
        scale = 1 - (t - 0.8f) / 0.2f * 0.6f;
      } else if (bannerAge_ < kSwell) {
        scale = 0.6f + 0.5f * bannerAge_ / kSwell;
      } else {
        scale = 1.1f - 0.1f * std::min(1.0f, (bannerAge_ - kSwell) / kSettle);
      }
      banner->transform().SetLocalScale({scale, scale, 1});
    }
  }

  if (shaking_) {
    Camera* camera = Camera::Main(world());
    shakeLeft_ -= dt;
    if (!camera) {
      shaking_ = false;
    } else if (shakeLeft_ <= 0) {
      // Puts back the exact saved position, so no offset from the last shaken frame remains.
      camera->gameObject().transform().SetPosition(cameraHome_);
      shaking_ = false;
    } else {
      const float fade = shakeLeft_ / kShakeSeconds;
      class Random& shake = PresentationRandom();
      const float dx = shake.Range(-1.0f, 1.0f) * shakeStrength_ * fade;
      const float dy = shake.Range(-1.0f, 1.0f) * shakeStrength_ * fade;
      // The offset is added to the saved home, not to the current position, so random steps cannot
      // add up to a drift. With strength 0.3 and half the time left, each axis moves by at most
      // 0.15.
      camera->gameObject().transform().SetPosition(cameraHome_ + Vector3(dx, dy, 0));
    }
  }
}

}  // namespace nestfall
