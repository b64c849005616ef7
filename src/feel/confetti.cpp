/*
 * Flies a pool of UI pieces by simple simulation, with each flight record at the same index as its
 * piece. Burst draws a random start, throw and flutter and resets the shared age; LateUpdate then
 * moves, turns and fades the pieces until kSeconds, hides them and goes idle. A second Burst in
 * mid-fall restarts the whole shower.
 */
#include "feel/confetti.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "feel/presentation_random.h"
#include "platform/core/game_object.h"
#include "platform/core/game_time.h"
#include "platform/core/transform.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"
#include "round/round_board.h"

namespace nestfall {
namespace {

/// Reference pixels a second: the throw, the pull down, and the air that slows the fall.
constexpr float kLeastThrow = 900;
constexpr float kMostThrow = 2000;
constexpr float kGravity = 1400;
constexpr float kDrag = 1.6f;
constexpr float kSpread = 0.9f;  // radians either side of straight up

}  // namespace

void Confetti::Burst(Vector2 from) {
  Random& looks = PresentationRandom();
  flights_.resize(pieces.size());
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    GameObject* piece = pieces[i].Get();
    if (!piece) continue;
    const float angle = looks.Range(-kSpread, kSpread);
    const float speed = looks.Range(kLeastThrow, kMostThrow);
    // The angle is measured from straight up, so sine gives the sideways part and cosine the
    // upward part.
    flights_[i] = {{from.x + looks.Range(-60.0f, 60.0f), from.y},
                   {std::sin(angle) * speed, std::cos(angle) * speed},
                   looks.Range(4.0f, 9.0f),
                   looks.Range(0.0f, 2 * std::numbers::pi_v<float>)};
    if (auto* image = piece->GetComponent<UiImage>(); image && !colours.empty()) {
      image->color = colours[i % colours.size()];
    }
    piece->SetActive(true);
  }
  age_ = 0;
  PlayIfSoundOn(sound);
}

void Confetti::LateUpdate() {
  // The age starts at kSeconds, so nothing moves before the first Burst.
  if (age_ >= kSeconds) return;
  const float dt = time().unscaledDeltaTime();
  age_ += dt;
  const bool over = age_ >= kSeconds;
  flights_.resize(pieces.size());
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    GameObject* piece = pieces[i].Get();
    if (!piece) continue;
    if (over) {
      piece->SetActive(false);
      continue;
    }
    Piece& flight = flights_[i];
    flight.velocity.y -= kGravity * dt;
    // Without the floor, a frame longer than 0.625 seconds would make the factor negative and
    // throw the piece backwards.
    const float keep = std::max(0.0f, 1 - kDrag * dt);
    flight.velocity = {flight.velocity.x * keep, flight.velocity.y * keep};
    flight.at = {flight.at.x + flight.velocity.x * dt, flight.at.y + flight.velocity.y * dt};
    flight.phase += flight.flutter * dt;
    if (auto* rect = piece->GetComponent<UiRect>()) rect->anchoredPosition = flight.at;
    // Turning over as it falls: narrow, then wide again.
    piece->transform().SetLocalScale({std::cos(flight.phase), 1, 1});
    if (auto* image = piece->GetComponent<UiImage>()) {
      // Pieces stay opaque until the last 0.6 seconds; at age 2.7 the ratio is 0.5 and alpha about
      // half.
      image->color.a = static_cast<std::uint8_t>(
          std::lround(255 * std::clamp((kSeconds - age_) / 0.6f, 0.0f, 1.0f)));
    }
  }
}

}  // namespace nestfall
