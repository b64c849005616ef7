/*
 * Launches shell pieces from a ring of pooled sprites and carries each one until its age reaches
 * kSeconds, when it is hidden for reuse. Break and LateUpdate share flights_, where slot i belongs
 * to pieces[i]. Both fit it to the pool's size before touching a slot.
 */
#include "feel/shell_pieces.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "feel/presentation_random.h"
#include "platform/core/game_object.h"
#include "platform/core/game_time.h"
#include "platform/core/transform.h"
#include "platform/render/sprite_renderer.h"

namespace nestfall {
namespace {

/// World units a second: how fast a piece flies off, and how it falls.
constexpr float kLeastSpeed = 2.2f;
constexpr float kMostSpeed = 4.5f;
constexpr float kGravity = 14;
// Degrees a second, either way round: at most one and a half turns a second.
constexpr float kMostSpin = 540;
/// In front of the wall and its bursts.
constexpr float kDepth = -2;

}  // namespace

void ShellPieces::Break(Vector3 at, int kind) {
  if (pieces.empty()) return;
  const Color32 tint = kind >= 0 && kind < kColourCount ? tints[static_cast<std::size_t>(kind)]
                                                        : Color32{255, 255, 255, 255};
  flights_.resize(pieces.size());
  Random& looks = PresentationRandom();
  // For i = 1 the angle below falls between 90 and 162 degrees, so no two pieces of an egg share a
  // direction.
  for (int i = 0; i < kPiecesPerEgg; ++i) {
    // When the pool is all in flight, this slot holds the oldest piece, whose flight is cut short.
    // next_ moves on before the null check, so a missing piece costs one bit of shell and never
    // blocks the ring.
    const std::size_t slot = next_;
    next_ = (next_ + 1) % pieces.size();
    GameObject* piece = pieces[slot].Get();
    if (!piece) continue;
    // Round the egg, each piece its own way, and a little upward.
    const float angle = 2 * std::numbers::pi_v<float> *
                        (static_cast<float>(i) + looks.Range(0.0f, 0.8f)) / kPiecesPerEgg;
    const float speed = looks.Range(kLeastSpeed, kMostSpeed);
    flights_[slot] = {{std::cos(angle) * speed, std::sin(angle) * speed + 1.5f, 0},
                      looks.Range(-kMostSpin, kMostSpin),
                      0};
    piece->transform().SetPosition({at.x, at.y, kDepth});
    piece->transform().SetRotation(looks.Range(0.0f, 360.0f));
    if (auto* sprite = piece->GetComponent<SpriteRenderer>()) sprite->color = tint;
    piece->SetActive(true);
  }
}

void ShellPieces::LateUpdate() {
  const float dt = time().unscaledDeltaTime();
  flights_.resize(pieces.size());
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    GameObject* piece = pieces[i].Get();
    if (!piece || !piece->activeSelf()) continue;
    Flight& flight = flights_[i];
    flight.age += dt;
    if (flight.age >= kSeconds) {
      piece->SetActive(false);
      continue;
    }
    flight.velocity.y -= kGravity * dt;
    Transform& at = piece->transform();
    at.SetPosition(at.position() + flight.velocity * dt);
    at.SetRotation(at.rotation() + flight.spin * dt);
    const float t = flight.age / kSeconds;
    if (auto* sprite = piece->GetComponent<SpriteRenderer>()) {
      // Opaque until t = 0.6, then fading evenly: at t = 0.9 the alpha is 255 * 0.25, rounded to
      // 64. Older pieces were hidden above, so t stays below 1 and the value cannot go negative.
      sprite->color.a =
          static_cast<std::uint8_t>(std::lround(255 * std::min(1.0f, 2.5f * (1 - t))));
    }
    const float scale = 1 - 0.35f * t;
    at.SetLocalScale({scale, scale, 1});
  }
}

}  // namespace nestfall
