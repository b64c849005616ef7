/*
 * A collider joins the physics world when constructed and leaves in OnDestroy or its destructor;
 * the later Detach finds nothing to do, and without a world all three do nothing.
 */
#include "platform/physics/collider2d.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/physics_world.h"

namespace nestfall {

Collider2D::Collider2D(GameObject& owner) : Component(owner) {
  if (PhysicsWorld* physics = PhysicsWorld::Of(engine())) physics->Attach(*this);
}

Collider2D::~Collider2D() {
  if (PhysicsWorld* physics = PhysicsWorld::Of(engine())) physics->Detach(*this);
}

void Collider2D::OnDestroy() {
  if (PhysicsWorld* physics = PhysicsWorld::Of(engine())) physics->Detach(*this);
}

}  // namespace nestfall
