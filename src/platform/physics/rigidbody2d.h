#pragma once

#include "platform/core/component.h"
#include "platform/core/vector3.h"

class b2Body;

namespace nestfall {

enum class BodyType2D { kDynamic, kKinematic, kStatic };

/// kForce acts for one physics step (the velocity changes by force x step / mass); kImpulse
/// changes the velocity by impulse / mass at once.
enum class ForceMode2D { kForce, kImpulse };

/// Puts its object under 2D physics. Without a parent the simulation moves the object's
/// transform. Under a parent the body is held: it follows the transform, pushes but is not
/// pushed, and keeps no velocity; a force or velocity given to a held body takes effect if it
/// is released (made parentless) before the next physics step, and is dropped otherwise.
/// Values set before the body joins the simulation (at the next physics step) are kept.
/// Colliders on the same object give it its shape.
class Rigidbody2D : public Component {
 public:
  explicit Rigidbody2D(GameObject& owner);
  ~Rigidbody2D() override;

  [[nodiscard]] BodyType2D bodyType() const { return bodyType_; }
  void SetBodyType(BodyType2D type);
  /// Kilograms; exactly this whatever the size of the colliders. Must be above 0.
  [[nodiscard]] float mass() const { return mass_; }
  void SetMass(float mass);
  /// Multiplies the world's gravity for this body.
  [[nodiscard]] float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);
  [[nodiscard]] bool freezeRotation() const { return freezeRotation_; }
  void SetFreezeRotation(bool freeze);

  /// World units per second.
  [[nodiscard]] Vector2 velocity() const;
  /// Takes effect at once on a free body.
  void SetVelocity(Vector2 velocity);
  /// Where the simulation has the body, in world units.
  [[nodiscard]] Vector2 position() const;

  /// Newtons in kForce mode, acting for the next physics step only.
  void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::kForce);

  void OnDestroy() override;

 private:
  friend class PhysicsWorld;
  void ApplyMass();
  /// What Box2D simulates: a held dynamic body moves as a kinematic one.
  void ApplyType();
  /// At each step: hands what was set while the body could not take it to Box2D, or drops it.
  void ApplyPending();

  BodyType2D bodyType_ = BodyType2D::kDynamic;
  float mass_ = 1;
  float gravityScale_ = 1;
  bool freezeRotation_ = false;
  bool held_ = false;
  Vector2 velocity_;
  bool velocityPending_ = false;
  Vector2 pendingForce_;
  Vector2 pendingImpulse_;
  /// Owned by the PhysicsWorld's Box2D world; set while the body is in the simulation.
  b2Body* body_ = nullptr;
};

}  // namespace nestfall
