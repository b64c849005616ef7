/*
 * Holds an object's physical properties and passes them to a Box2D body, which exists only while
 * body_ is set. The setters store their values and, given a body, hand them on at once; a
 * velocity, force or impulse that meets no body, or a held one, waits in the pending fields.
 * ApplyPending later gives these to a free body or drops them. Changes of type, mass or rotation
 * lock end in ApplyMass, since Box2D works out the mass anew on some of them and the requested one
 * must be restored.
 */
#include "platform/physics/rigidbody2d.h"

#include <box2d/box2d.h>

#include <cmath>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/box2d_terms.h"
#include "platform/physics/physics_world.h"

namespace nestfall {

using box2d_terms::Finite;
using box2d_terms::ToBox2D;

Rigidbody2D::Rigidbody2D(GameObject& owner) : Component(owner) {
  if (PhysicsWorld* physics = PhysicsWorld::Of(engine())) physics->Attach(*this);
}

// OnDestroy may have detached this component already, so Detach has to accept one that has left.
Rigidbody2D::~Rigidbody2D() {
  if (PhysicsWorld* physics = PhysicsWorld::Of(engine())) physics->Detach(*this);
}

void Rigidbody2D::OnDestroy() {
  if (PhysicsWorld* physics = PhysicsWorld::Of(engine())) physics->Detach(*this);
}

void Rigidbody2D::SetBodyType(BodyType2D type) {
  bodyType_ = type;
  ApplyType();
}

void Rigidbody2D::ApplyType() {
  if (!body_) return;
  const BodyType2D simulated =
      held_ && bodyType_ == BodyType2D::kDynamic ? BodyType2D::kKinematic : bodyType_;
  if (body_->GetType() != ToBox2D(simulated)) body_->SetType(ToBox2D(simulated));
  // Box2D moves a kinematic body by its velocity, so one left from before the hold would carry it
  // on.
  if (held_) {
    body_->SetLinearVelocity({0, 0});
    body_->SetAngularVelocity(0);
  }
  ApplyMass();
}

void Rigidbody2D::ApplyPending() {
  if (body_ && !held_) {
    // The velocity goes first because it replaces the old one, while the impulse adds to it:
    // velocity 2 with impulse 3 at mass 1 gives 5.
    if (velocityPending_) body_->SetLinearVelocity({velocity_.x, velocity_.y});
    if (!(pendingImpulse_ == Vector2{})) {
      body_->ApplyLinearImpulseToCenter({pendingImpulse_.x, pendingImpulse_.y}, true);
    }
    if (!(pendingForce_ == Vector2{})) {
      body_->ApplyForceToCenter({pendingForce_.x, pendingForce_.y}, true);
    }
  }
  velocityPending_ = false;
  pendingForce_ = {};
  pendingImpulse_ = {};
}

void Rigidbody2D::SetMass(float mass) {
  // Written as a negation so that NaN, which compares false, is refused too.
  if (!(mass > 0) || !std::isfinite(mass)) {
    engine().log().Line("physics: the mass of \"" + gameObject().name() +
                        "\" must be above 0, not " + std::to_string(mass) + "; keeping " +
                        std::to_string(mass_));
    return;
  }
  mass_ = mass;
  ApplyMass();
}

void Rigidbody2D::SetGravityScale(float scale) {
  if (!std::isfinite(scale)) {
    engine().log().Line("physics: the gravity scale of \"" + gameObject().name() +
                        "\" must be finite; keeping " + std::to_string(gravityScale_));
    return;
  }
  gravityScale_ = scale;
  if (body_) body_->SetGravityScale(scale);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
  freezeRotation_ = freeze;
  if (!body_) return;
  body_->SetFixedRotation(freeze);
  ApplyMass();
}

Vector2 Rigidbody2D::velocity() const {
  // A waiting velocity is reported as set, before Box2D has it.
  if (!body_ || velocityPending_) return velocity_;
  const b2Vec2 v = body_->GetLinearVelocity();
  return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vector2 velocity) {
  if (!Finite(velocity)) {
    engine().log().Line("physics: the velocity of \"" + gameObject().name() +
                        "\" must be finite; it is unchanged");
    return;
  }
  velocity_ = velocity;
  if (body_ && !held_) {
    body_->SetLinearVelocity({velocity.x, velocity.y});
  } else {
    velocityPending_ = true;
  }
}

Vector2 Rigidbody2D::position() const {
  if (!body_) {
    const Vector3 at = transform().position();
    return {at.x, at.y};
  }
  const b2Vec2 at = body_->GetPosition();
  return {at.x, at.y};
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
  if (!Finite(force)) {
    engine().log().Line("physics: a force on \"" + gameObject().name() +
                        "\" must be finite; it is ignored");
    return;
  }
  const b2Vec2 amount(force.x, force.y);
  const bool free = body_ && !held_;
  if (mode == ForceMode2D::kImpulse) {
    if (free) {
      body_->ApplyLinearImpulseToCenter(amount, true);
    } else {
      pendingImpulse_ = {pendingImpulse_.x + force.x, pendingImpulse_.y + force.y};
    }
    return;
  }
  // Box2D clears forces after every step, so a force given once acts for exactly one step.
  if (free) {
    body_->ApplyForceToCenter(amount, true);
  } else {
    pendingForce_ = {pendingForce_.x + force.x, pendingForce_.y + force.y};
  }
}

void Rigidbody2D::ApplyMass() {
  if (!body_ || body_->GetType() != b2_dynamicBody) return;
  // Box2D derives mass from the fixtures' density; keep its centre and the shape of the inertia
  // but scale both to the mass that was asked for.
  body_->ResetMassData();
  // If the fixtures give mass 4 and inertia 2 and the mass asked for is 1, the inertia becomes
  // 0.5. Without fixture mass there is nothing to scale, and an inertia of 0 means torque does not
  // turn the body.
  b2MassData data;
  body_->GetMassData(&data);
  if (data.mass > 0) {
    data.I *= mass_ / data.mass;
  } else {
    data.center.SetZero();
    data.I = 0;
  }
  data.mass = mass_;
  body_->SetMassData(&data);
}

}  // namespace nestfall
