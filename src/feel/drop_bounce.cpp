/*
 * Waits for a falling egg to near the bottom of the view, then reverses its fall once and shows
 * its points.
 */
#include "feel/drop_bounce.h"

#include "feel/pop_ups.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/camera.h"

namespace nestfall {

void DropBounce::Start() {
  if (PopUps* found = world().FindObjectOfType<PopUps>()) popUps_ = RefTo(*found);
}

void DropBounce::Update() {
  if (bounced_) return;
  auto* body = gameObject().GetComponent<Rigidbody2D>();
  const Camera* camera = Camera::Main(world());
  // Without a body or camera the bounce is not used up; the next frame tries again.
  if (!body || !camera) return;
  const Vector3 at = gameObject().transform().position();
  const Vector2 velocity = body->velocity();
  const float bottom = camera->ScreenToWorldPoint({0, 0, 0}).y;
  if (velocity.y >= 0 || at.y > bottom + kAboveBottom) return;
  bounced_ = true;
  // Sideways speed is kept, while a fall of -5 becomes a rise of 2.
  body->SetVelocity({velocity.x, -velocity.y * kBounce});
  if (PopUps* shown = popUps_.Get(); shown && points > 0) shown->ShowPoints(at, points, true);
}

}  // namespace nestfall
