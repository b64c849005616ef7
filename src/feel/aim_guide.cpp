/*
 * Turns the cannon's current aim into a row of beads and an end mark. Start builds a fixed pool of
 * hidden sprites, and LateUpdate then only moves, shows or hides them. The path is traced afresh
 * each frame from the round's view and the barrel's up direction, so no path is kept between
 * frames. PathOfShot needs only a view and a direction, not the component.
 */
#include "feel/aim_guide.h"

#include <algorithm>
#include <cmath>

#include "board/egg_kind.h"
#include "board/grenade_blast.h"
#include "board/landing.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/render/sprite_renderer.h"
#include "round/placed_eggs.h"

namespace nestfall {
namespace {

/// In front of the eggs and their effects.
constexpr float kGuideDepth = -2.5f;

GameObject& AddGuideSprite(World& world, const char* name,
                           const std::shared_ptr<const Image>& image, Vector2 size) {
  GameObject& object = world.CreateObject(name);
  auto& sprite = object.AddComponent<SpriteRenderer>();
  sprite.image = image;
  sprite.size = size;
  object.SetActive(false);
  return object;
}

}  // namespace

ShotPath PathOfShot(const AimView& view, Vector3 direction) {
  ShotField field;
  field.leftBounceX = view.leftBounceX;
  field.rightBounceX = view.rightBounceX;
  // A puzzle shot that meets no egg sticks in the top row, under the ceiling.
  field.topLimit = view.topRowBottom ? std::min(view.topLimit, *view.topRowBottom) : view.topLimit;
  if (view.board) field.eggs = PositionsOf(*view.board);
  // The reach follows the loaded kind, so a grenade's path can end at a different distance from an
  // egg than a plain shot's.
  const float reach = IsGrenade(view.loadedKind) ? kGrenadeContact : kLandingReach;
  return TraceShotPath(field, view.firePoint, direction, reach);
}

void AimGuide::Start() {
  for (int i = 0; i < kMostBeads; ++i) {
    beads_.push_back(RefTo(AddGuideSprite(world(), "AimBead", bead, beadSize)));
  }
  mark_ = RefTo(AddGuideSprite(world(), "AimMark", mark, markSize));
}

std::optional<ShotPath> AimGuide::CurrentPath() {
  // An unwired look or cannon gives no path, just as a round without a view does; LateUpdate
  // answers both by hiding the guide.
  if (!look || !Cannon) return std::nullopt;
  const auto view = look(engine());
  if (!view) return std::nullopt;
  return PathOfShot(*view, Cannon->transform().up());
}

void AimGuide::LateUpdate() {
  const auto path = ray && ray->activeInHierarchy() ? CurrentPath() : std::nullopt;
  if (!path || path->corners.size() < 2) {
    Hide();
    return;
  }
  // Beads at even steps along the corners, starting clear of the barrel.
  int shown = 0;
  float along = 0;
  float nextBead = kFirstBead;
  // Spacing runs on across corners, since along holds the length of the legs already walked. With
  // a first leg of 1.5, the bead at 1.3 falls on it and the next, at 1.72, lands 0.22 into the
  // second leg.
  for (std::size_t leg = 1; leg < path->corners.size() && shown < kMostBeads; ++leg) {
    const Vector3 from = path->corners[leg - 1];
    const Vector3 to = path->corners[leg];
    const float length = std::hypot(to.x - from.x, to.y - from.y);
    while (nextBead <= along + length && shown < kMostBeads) {
      const float t = length > 0 ? (nextBead - along) / length : 0;
      GameObject& beadObject = *beads_[static_cast<std::size_t>(shown)];
      beadObject.transform().SetPosition(
          {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t, kGuideDepth});
      beadObject.SetActive(true);
      ++shown;
      nextBead += kBeadSpacing;
    }
    along += length;
  }
  // A longer path last frame may have left later beads active, so the rest of the pool is switched
  // off.
  for (std::size_t i = static_cast<std::size_t>(shown); i < beads_.size(); ++i) {
    if (beads_[i]) beads_[i]->SetActive(false);
  }
  beadsShown_ = shown;
  if (mark_) {
    const Vector3 end = path->corners.back();
    mark_->transform().SetPosition({end.x, end.y, kGuideDepth});
    // A path that meets no egg still moves the mark to its end but keeps it hidden.
    mark_->SetActive(path->firstEgg.has_value());
  }
}

void AimGuide::Hide() {
  for (const Ref<GameObject>& beadObject : beads_) {
    if (beadObject) beadObject->SetActive(false);
  }
  if (mark_) mark_->SetActive(false);
  beadsShown_ = 0;
}

}  // namespace nestfall
