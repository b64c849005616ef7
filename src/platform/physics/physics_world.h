#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/engine_system.h"
#include "platform/core/vector3.h"

class b2ContactFilter;
class b2World;

namespace nestfall {

class Collider2D;
class Engine;
class GameObject;
class Log;
class Rigidbody2D;

/// The 2D simulation over Box2D: one world unit is one metre. Runs fixed steps of
/// kStepSeconds of scaled time at the physics point of the frame, so nothing moves while the
/// time scale is 0. Rigid bodies and colliders join it by themselves when they are made; an
/// object that is inactive takes no part, and one that is destroyed leaves at once.
///
/// Layers are the objects' layers (0 to 31); every pair collides unless SetLayersCollide says
/// otherwise.
class PhysicsWorld : public EngineSystem {
 public:
  static constexpr float kStepSeconds = 1.0f / 60.0f;
  /// Steps one frame may run; time beyond that is dropped so a long frame cannot snowball.
  static constexpr int kMaxStepsPerFrame = 5;
  static constexpr int kLayerCount = 32;

  explicit PhysicsWorld(Log& log);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// The engine's PhysicsWorld, or nullptr when none is installed.
  [[nodiscard]] static PhysicsWorld* Of(Engine& engine);

  /// World units per second squared; (0, -9.81) by default.
  [[nodiscard]] Vector2 gravity() const;
  void SetGravity(Vector2 gravity);

  void SetLayersCollide(int a, int b, bool collide);
  [[nodiscard]] bool LayersCollide(int a, int b) const;

  /// Closing speed (units per second) below which contacts do not bounce; Box2D's 1 by default.
  [[nodiscard]] float bounceThreshold() const { return bounceThreshold_; }
  void SetBounceThreshold(float unitsPerSecond);

  /// Fixed steps run since the start.
  [[nodiscard]] long stepCount() const { return stepCount_; }

  void OnPhysics(Engine& engine, float scaledDeltaSeconds) override;
  /// Runs one fixed step now, whatever the clock says.
  void Step();

  // Called by the physics components.
  void Attach(Rigidbody2D& rigidbody);
  void Attach(Collider2D& collider);
  void Detach(Rigidbody2D& rigidbody);
  void Detach(Collider2D& collider);

 private:
  struct Body;
  struct Fixture;
  Body& BodyOf(GameObject& object);
  void ForgetIfEmpty(Body& body);
  void SyncBeforeStep(Body& body);
  void SyncAfterStep(Body& body);
  void Build(Body& body);
  void BuildFixture(Body& body, Fixture& fixture);
  void ApplyFilter(Body& body);
  [[nodiscard]] int CheckedLayer(const GameObject& object);

  Log& log_;
  /// Bit b of collidesWith_[a] is set when layers a and b collide.
  std::array<std::uint32_t, kLayerCount> collidesWith_;
  std::unique_ptr<b2ContactFilter> layerFilter_;
  std::unique_ptr<b2World> world_;
  float bounceThreshold_ = 1;
  double accumulator_ = 0;
  long stepCount_ = 0;
  bool filtersChanged_ = false;
  /// In the order the objects joined, so the simulation runs the same way every time.
  std::vector<std::unique_ptr<Body>> bodies_;
  std::unordered_map<const GameObject*, Body*> bodyByObject_;
};

/// Adds a PhysicsWorld to the engine; the scenes set up which layers collide.
void InstallPhysics(Engine& engine);

}  // namespace nestfall
