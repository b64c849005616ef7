#include "feel/pop_ups.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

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
/// The width of one character of a pop-up's bold digits, for its font size.
constexpr float kGlyphWidth = 0.62f;
/// The room left between two pop-ups side by side, reference pixels.
constexpr float kPopUpGap = 24;

/// Half the size a label's text takes on the canvas (its rectangle may be wider).
Vector2 HalfTextSize(const UiText& label) {
  const float width =
      kGlyphWidth * label.fontSize * static_cast<float>(label.text.size()) + 2 * label.outlineWidth;
  return {0.5f * width, 0.5f * label.fontSize};
}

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

void PopUps::ShowPoints(Vector3 world, int points, bool small) {
  ShowText(world, "+" + std::to_string(points), kPointsColour, small);
}

void PopUps::ShowText(Vector3 world, std::string text, Color32 colour, bool small) {
  Launch(small ? Pool{&smallPopUps, &smallFlights_} : Pool{&popUps, &flights_}, world,
         std::move(text), colour);
}

void PopUps::Launch(Pool pool, Vector3 world, std::string text, Color32 colour) {
  std::vector<Ref<UiText>>& labels = *pool.labels;
  std::vector<Flight>& flights = *pool.flights;
  if (labels.empty()) return;
  flights.resize(labels.size());
  // The oldest pop-up gives way.
  std::size_t slot = 0;
  for (std::size_t i = 0; i < labels.size(); ++i) {
    if (flights[i].age > flights[slot].age) slot = i;
    if (!labels[i] || !labels[i]->gameObject().activeSelf()) {
      slot = i;
      break;
    }
  }
  UiText* label = labels[slot].Get();
  if (!label) return;
  const std::string before = std::move(label->text);
  label->text = std::move(text);
  const std::optional<Vector2> from = Apart(pool, slot, CanvasPointOf(world));
  if (!from) {
    // No room left beside the others: this one is not shown rather than shown over them.
    label->text = before;
    return;
  }
  label->color = colour;
  flights[slot] = {0, *from};
  // Where it starts, so a pop-up launched later in this frame keeps clear of it too.
  if (auto* rect = label->gameObject().GetComponent<UiRect>()) {
    rect->anchoredPosition = Clear(flights[slot].from, 0.5f * rect->size.x, 0.5f * rect->size.y);
  }
  label->gameObject().SetActive(true);
}

std::optional<Vector2> PopUps::Apart(Pool pool, std::size_t self, Vector2 from) {
  std::vector<Ref<UiText>>& labels = *pool.labels;
  const UiText& mine = *labels[self];
  const auto* rect = mine.gameObject().GetComponent<UiRect>();
  if (!rect) return from;
  const Vector2 half = HalfTextSize(mine);
  const Vector2 halfRect{0.5f * rect->size.x, 0.5f * rect->size.y};
  // Whether a pop-up starting at `at` would meet another on the way up: beside it, and between
  // where that one is now and where its rise ends.
  const std::vector<Flight>& flights = *pool.flights;
  const auto covers = [&](Vector2 at) {
    for (std::size_t i = 0; i < labels.size() && i < flights.size(); ++i) {
      const UiText* other = labels[i].Get();
      if (i == self || !other || !other->gameObject().activeSelf()) continue;
      const auto* otherRect = other->gameObject().GetComponent<UiRect>();
      const Vector2 now = otherRect->anchoredPosition;
      const float end =
          Clear(flights[i].from, 0.5f * otherRect->size.x, 0.5f * otherRect->size.y).y + kPopUpRise;
      const Vector2 room = HalfTextSize(*other);
      const float apart = half.y + room.y + kPopUpGap;
      if (std::abs(at.x - now.x) < half.x + room.x + kPopUpGap && at.y - apart < end &&
          at.y + kPopUpRise + apart > now.y)
        return true;
    }
    return false;
  };
  // Its own spot, else the nearest free one along the field: a step right, a step left, two
  // steps right...
  const float widest = 0.5f * Canvas::kReferenceSize.x - halfRect.x;
  const float step = 2 * half.x + kPopUpGap;
  for (std::size_t k = 0; k <= 2 * labels.size(); ++k) {
    const float steps = static_cast<float>((k + 1) / 2);
    const Vector2 tried{from.x + (k % 2 == 1 ? steps : -steps) * step, from.y};
    if (k > 0 && std::abs(tried.x) > widest) continue;
    if (!covers(Clear(tried, halfRect.x, halfRect.y))) return tried;
  }
  return std::nullopt;
}

Vector2 PopUps::Clear(Vector2 from, float halfWidth, float halfHeight) {
  const Vector2 canvas =
      Canvas::SizeInReferencePixels(engine().screenWidth(), engine().screenHeight());
  // The whole rise stays under the bar.
  const float highest = 0.5f * canvas.y - topBarHeight - halfHeight - kPopUpRise;
  // Over the field, whatever flew out past its side.
  const float widest = 0.5f * Canvas::kReferenceSize.x - halfWidth;
  Vector2 at{std::clamp(from.x, -widest, widest), std::min(from.y, highest)};
  std::vector<const GameObject*> shown;
  if (banner && banner->activeSelf()) shown.push_back(banner.Get());
  for (const Ref<GameObject>& other : otherBanners) {
    if (other && other->activeInHierarchy()) shown.push_back(other.Get());
  }
  for (const GameObject* band : shown) {
    const auto* rect = band->GetComponent<UiRect>();
    if (!rect) continue;
    const float middle = rect->anchoredPosition.y;
    const float half = 0.5f * rect->size.y * band->transform().localScale().y;
    const float low = middle - half - halfHeight;
    const float high = middle + half + halfHeight;
    if (at.y + kPopUpRise < low || at.y > high) continue;
    // Below the band when the rise fits there, else above it if that stays under the bar.
    at.y = high <= highest ? (at.y + kPopUpRise / 2 < middle ? low - kPopUpRise : high)
                           : low - kPopUpRise;
  }
  return at;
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

void PopUps::Fly(Pool pool, float dt) {
  std::vector<Ref<UiText>>& labels = *pool.labels;
  std::vector<Flight>& flights = *pool.flights;
  flights.resize(labels.size());
  for (std::size_t i = 0; i < labels.size(); ++i) {
    UiText* label = labels[i].Get();
    if (!label || !label->gameObject().activeSelf()) continue;
    Flight& flight = flights[i];
    flight.age += dt;
    const float t = flight.age / kPopUpSeconds;
    if (t >= 1) {
      label->gameObject().SetActive(false);
      continue;
    }
    if (auto* rect = label->gameObject().GetComponent<UiRect>()) {
      const Vector2 from = Clear(flight.from, 0.5f * rect->size.x, 0.5f * rect->size.y);
      rect->anchoredPosition = {from.x, from.y + kPopUpRise * (1 - (1 - t) * (1 - t))};
    }
    label->color.a = Alpha(t < 0.6f ? 1 : (1 - t) / 0.4f);
  }
}

void PopUps::LateUpdate() {
  const float dt = time().unscaledDeltaTime();
  Fly({&popUps, &flights_}, dt);
  Fly({&smallPopUps, &smallFlights_}, dt);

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
      camera->gameObject().transform().SetPosition(cameraHome_);
      shaking_ = false;
    } else {
      const float fade = shakeLeft_ / kShakeSeconds;
      class Random& shake = PresentationRandom();
      const float dx = shake.Range(-1.0f, 1.0f) * shakeStrength_ * fade;
      const float dy = shake.Range(-1.0f, 1.0f) * shakeStrength_ * fade;
      camera->gameObject().transform().SetPosition(cameraHome_ + Vector3(dx, dy, 0));
    }
  }
}

}  // namespace nestfall
