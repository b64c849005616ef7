/*
 * Pushes a shot off, frees it from its parent and puts it on a layer that does not collide with
 * itself.
 */
#include "round/shot.h"

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody2d.h"

namespace nestfall {

void LaunchShot(GameObject& shot, Vector3 direction) {
  if (auto* body = shot.GetComponent<Rigidbody2D>()) {
    body->AddForce({direction.x * kShotForce, direction.y * kShotForce}, ForceMode2D::kForce);
  }
  // Once detached, the egg no longer follows the cannon as it turns.
  shot.transform().SetParent(nullptr);
  shot.SetLayer(kShotLayer);
}

void SetUpShotLayer(PhysicsWorld& physics) {
  physics.SetLayersCollide(kShotLayer, kShotLayer, false);
}

}  // namespace nestfall
