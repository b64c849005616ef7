/*
 * Runs a Box2D world in fixed steps and keeps it in agreement with the game's objects. Components
 * attach to one Body record per object, and the Box2D body itself is made later, in the sync
 * before a step. OnPhysics turns frame time into whole steps; each Step brings Box2D up to date
 * with the components, simulates, then writes the new poses to the transforms of moving objects
 * without a parent. bodies_ owns the records and bodyByObject_ points into them; an emptied record
 * is marked gone and freed at the start of the next step.
 */
#include "platform/physics/physics_world.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/physics/box2d_terms.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/edge_collider2d.h"
#include "platform/physics/rigidbody2d.h"

namespace nestfall {
namespace {

using box2d_terms::Finite;
using box2d_terms::ToBox2D;

// Transforms hold degrees and Box2D radians: dividing by this turns 90 into about 1.5708,
// multiplying turns it back.
constexpr float kDegreesPerRadian = 180.0f / std::numbers::pi_v<float>;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// A fixed frame of 1/60 s and a step of 1/60 s differ by rounding only; count them as equal.
constexpr double kStepTolerance = 1e-6;
constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;

// A Box2D circle cannot become an ellipse, so the larger axis decides: radius 0.5 under a scale of
// (2, -3) becomes 1.5.
float ShapeScale(Vector3 scale) { return std::max(std::abs(scale.x), std::abs(scale.y)); }

// The sign of the scale is kept, so a negative scale mirrors the point.
b2Vec2 Scaled(Vector2 point, Vector3 scale) { return {point.x * scale.x, point.y * scale.y}; }

std::string Quoted(const GameObject& object) { return "\"" + object.name() + "\""; }

// Box2D 2.4's category and mask bits are 16 wide and the game has 32 layers, so each fixture
// carries its layer in its user data and this filter looks the pair up in the matrix.
class LayerFilter : public b2ContactFilter {
 public:
  explicit LayerFilter(const std::array<std::uint32_t, PhysicsWorld::kLayerCount>& collidesWith)
      : collidesWith_(collidesWith) {}

  // Reads only the row of `a`, which is enough because SetLayersCollide keeps the matrix
  // symmetric. For layers 3 and 5 it tests bit 5 of row 3. The indexes are not checked here;
  // CheckedLayer has already brought them into 0 to 31.
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    const auto layerA = static_cast<std::size_t>(a->GetUserData().pointer);
    const auto layerB = static_cast<std::size_t>(b->GetUserData().pointer);
    return (collidesWith_[layerA] & (1u << layerB)) != 0;
  }

 private:
  // A reference, so changes to the world's matrix are seen without being copied here.
  const std::array<std::uint32_t, PhysicsWorld::kLayerCount>& collidesWith_;
};

}  // namespace

// The values a collider's Box2D fixtures were last built from.
struct ShapeValues {
  bool enabled = false;
  bool isTrigger = false;
  float bounciness = 0;
  float friction = 0;
  Vector2 offset;
  float radius = 0;
  std::vector<Vector2> points;
  Vector3 scale;

  // The comparison is exact because the built values are plain copies: they differ once a field or
  // the scale is set to something else. The scale counts since it is worked into the fixtures'
  // geometry.
  static bool Same(const ShapeValues& built, const Collider2D& collider, Vector3 scale) {
    if (built.enabled != collider.enabled || built.isTrigger != collider.isTrigger ||
        built.bounciness != collider.bounciness || built.friction != collider.friction ||
        !(built.offset == collider.offset) || !(built.scale == scale)) {
      return false;
    }
    if (const auto* circle = dynamic_cast<const CircleCollider2D*>(&collider)) {
      return built.radius == circle->radius;
    }
    if (const auto* edge = dynamic_cast<const EdgeCollider2D*>(&collider)) {
      return built.points == edge->points;
    }
    return true;
  }

  static ShapeValues Of(const Collider2D& collider, Vector3 scale) {
    ShapeValues values{collider.enabled,
                       collider.isTrigger,
                       collider.bounciness,
                       collider.friction,
                       collider.offset,
                       0,
                       {},
                       scale};
    if (const auto* circle = dynamic_cast<const CircleCollider2D*>(&collider)) {
      values.radius = circle->radius;
    }
    if (const auto* edge = dynamic_cast<const EdgeCollider2D*>(&collider)) {
      values.points = edge->points;
    }
    return values;
  }
};

struct PhysicsWorld::Fixture {
  Ref<Collider2D> collider;
  // The collider's address, used for comparing only, so that Detach can find the entry without
  // going through the Ref.
  const Collider2D* key = nullptr;
  // Owned by the Box2D body and freed with it. A circle has one part, an edge collider up to one
  // for each segment.
  std::vector<b2Fixture*> parts;
  // Empty until the fixture is first built, and again after its body is destroyed, which makes the
  // next sync build it.
  std::optional<ShapeValues> built;
};

struct PhysicsWorld::Body {
  Ref<GameObject> object;
  const GameObject* key = nullptr;
  Ref<Rigidbody2D> rigidbody;
  std::vector<Fixture> fixtures;
  b2Body* body = nullptr;
  // Compared with the present state before each step; a difference means a rigidbody came or went
  // and the body has to be rebuilt.
  bool builtWithRigidbody = false;
  // Set in place of erasing at once, which would shift bodies_ under a running loop and free a
  // record its caller still holds.
  bool gone = false;
  int layer = -1;
  // The pose the transform and Box2D last agreed on. A transform that differs from it was moved by
  // the game.
  Vector3 syncedPosition;
  float syncedRotation = 0;
};

PhysicsWorld::PhysicsWorld(Log& log)
    : log_(log),
      layerFilter_(std::make_unique<LayerFilter>(collidesWith_)),
      world_(std::make_unique<b2World>(b2Vec2(0, -9.81f))) {
  collidesWith_.fill(kAllLayers);
  // Box2D keeps just the pointer, so the filter has to live as long as the world uses it.
  world_->SetContactFilter(layerFilter_.get());
}

// Rigidbodies can outlive the world, while their Box2D bodies are freed with it, so their pointers
// are cleared first.
PhysicsWorld::~PhysicsWorld() {
  for (const auto& body : bodies_) {
    if (Rigidbody2D* rigidbody = body->rigidbody.Get()) rigidbody->body_ = nullptr;
  }
}

PhysicsWorld* PhysicsWorld::Of(Engine& engine) { return engine.system<PhysicsWorld>(); }

Vector2 PhysicsWorld::gravity() const {
  const b2Vec2 g = world_->GetGravity();
  return {g.x, g.y};
}

void PhysicsWorld::SetGravity(Vector2 gravity) {
  if (!std::isfinite(gravity.x) || !std::isfinite(gravity.y)) {
    log_.Line("physics: gravity must be finite; keeping the old one");
    return;
  }
  world_->SetGravity({gravity.x, gravity.y});
}

void PhysicsWorld::SetLayersCollide(int a, int b, bool collide) {
  if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) {
    log_.Line("physics: layers " + std::to_string(a) + " and " + std::to_string(b) +
              " are not both in 0 to 31; the collision matrix is unchanged");
    return;
  }
  // Both rows change together: turning off 3 and 5 clears bit 5 in row 3 and bit 3 in row 5.
  const std::uint32_t bitA = 1u << a;
  const std::uint32_t bitB = 1u << b;
  if (collide) {
    collidesWith_[a] |= bitB;
    collidesWith_[b] |= bitA;
  } else {
    collidesWith_[a] &= ~bitB;
    collidesWith_[b] &= ~bitA;
  }
  // Box2D keeps a contact it has already made, so the next step has the fixtures filtered again.
  filtersChanged_ = true;
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
  if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return false;
  return (collidesWith_[a] & (1u << b)) != 0;
}

void PhysicsWorld::SetBounceThreshold(float unitsPerSecond) {
  // Written as a negated test so that NaN, which fails every comparison, is refused too.
  if (!(unitsPerSecond >= 0) || !std::isfinite(unitsPerSecond)) {
    log_.Line("physics: the bounce threshold must be 0 or more; keeping " +
              std::to_string(bounceThreshold_));
    return;
  }
  bounceThreshold_ = unitsPerSecond;
  // Fixtures that exist get the value now; those built later take it from bounceThreshold_.
  for (const auto& body : bodies_) {
    for (Fixture& fixture : body->fixtures) {
      for (b2Fixture* part : fixture.parts) part->SetRestitutionThreshold(unitsPerSecond);
    }
  }
}

// Saves up frame time and spends it in whole steps. With steps of 1/60 s, a frame of 0.04 s runs
// two and leaves about 0.0067 s for the next frame. A zero, negative or NaN time, as when the game
// is paused, changes nothing.
void PhysicsWorld::OnPhysics(Engine& /*engine*/, float scaledDeltaSeconds) {
  if (!(scaledDeltaSeconds > 0)) return;
  accumulator_ += scaledDeltaSeconds;
  int steps = 0;
  while (accumulator_ + kStepTolerance >= kStepSeconds) {
    if (steps == kMaxStepsPerFrame) {
      // Another step is due but the frame has had its share. The remaining time is dropped, so the
      // game slows down and does not pile up steps that later frames could never catch up with.
      accumulator_ = 0;
      break;
    }
    Step();
    accumulator_ -= kStepSeconds;
    ++steps;
  }
}

void PhysicsWorld::Step() {
  std::erase_if(bodies_, [](const auto& body) { return body->gone; });
  // Indexing, not iterators: a sync may find a dead object and mark it gone.
  for (std::size_t i = 0; i < bodies_.size(); ++i) SyncBeforeStep(*bodies_[i]);
  // Cleared after the whole loop, since each body's sync has to see it.
  filtersChanged_ = false;
  world_->Step(kStepSeconds, kVelocityIterations, kPositionIterations);
  ++stepCount_;
  for (std::size_t i = 0; i < bodies_.size(); ++i) SyncAfterStep(*bodies_[i]);
}

// Finds the object's record or makes one. Each record is allocated on its own, so the pointers in
// bodyByObject_ stay valid when bodies_ grows.
PhysicsWorld::Body& PhysicsWorld::BodyOf(GameObject& object) {
  auto found = bodyByObject_.find(&object);
  if (found != bodyByObject_.end()) return *found->second;
  auto body = std::make_unique<Body>();
  body->object = RefTo(object);
  body->key = &object;
  Body& added = *body;
  bodies_.push_back(std::move(body));
  bodyByObject_.emplace(&object, &added);
  return added;
}

void PhysicsWorld::Attach(Rigidbody2D& rigidbody) {
  Body& body = BodyOf(rigidbody.gameObject());
  body.rigidbody = RefTo(rigidbody);
}

void PhysicsWorld::Attach(Collider2D& collider) {
  Body& body = BodyOf(collider.gameObject());
  for (const Fixture& fixture : body.fixtures) {
    if (fixture.key == &collider) return;
  }
  // With no parts and no built values, the entry looks changed to the next sync, which then makes
  // its fixtures.
  body.fixtures.push_back(Fixture{RefTo(collider), &collider, {}, std::nullopt});
}

void PhysicsWorld::Detach(Rigidbody2D& rigidbody) {
  auto found = bodyByObject_.find(&rigidbody.gameObject());
  if (found == bodyByObject_.end()) return;
  Body& body = *found->second;
  if (body.body) {
    // Read before the body is destroyed, so the rigidbody keeps its last velocity.
    const b2Vec2 velocity = body.body->GetLinearVelocity();
    rigidbody.velocity_ = {velocity.x, velocity.y};
    world_->DestroyBody(body.body);
    body.body = nullptr;
    // Destroying the body freed its fixtures, so these pointers are dropped. Colliders that stay
    // behind get a static body at the next step.
    for (Fixture& fixture : body.fixtures) {
      fixture.parts.clear();
      fixture.built.reset();
    }
  }
  rigidbody.body_ = nullptr;
  body.rigidbody.Reset();
  ForgetIfEmpty(body);
}

void PhysicsWorld::Detach(Collider2D& collider) {
  auto found = bodyByObject_.find(&collider.gameObject());
  if (found == bodyByObject_.end()) return;
  Body& body = *found->second;
  auto fixture = std::find_if(body.fixtures.begin(), body.fixtures.end(),
                              [&](const Fixture& f) { return f.key == &collider; });
  if (fixture == body.fixtures.end()) return;
  if (body.body) {
    for (b2Fixture* part : fixture->parts) body.body->DestroyFixture(part);
  }
  body.fixtures.erase(fixture);
  // Box2D works out the mass again from the remaining fixtures when one is destroyed, so the
  // rigidbody's own mass has to be applied afterwards.
  if (Rigidbody2D* rigidbody = body.rigidbody.Get()) rigidbody->ApplyMass();
  ForgetIfEmpty(body);
}

void PhysicsWorld::ForgetIfEmpty(Body& body) {
  if (body.rigidbody.Get() || !body.fixtures.empty()) return;
  if (body.body) {
    world_->DestroyBody(body.body);
    body.body = nullptr;
  }
  body.gone = true;
  // The map entry goes at once although the record lingers, so an object that gains a component
  // before the next step starts a fresh record.
  bodyByObject_.erase(body.key);
}

int PhysicsWorld::CheckedLayer(const GameObject& object) {
  const int layer = object.layer();
  if (layer >= 0 && layer < kLayerCount) return layer;
  log_.Line("physics: object " + Quoted(object) + " is on layer " + std::to_string(layer) +
            ", outside 0 to 31; it collides as layer 0");
  return 0;
}

// Replaces the Box2D body with a new one made from the components as they are now. The object must
// be alive, which SyncBeforeStep checks before calling.
void PhysicsWorld::Build(Body& body) {
  GameObject& object = *body.object.Get();
  Rigidbody2D* rigidbody = body.rigidbody.Get();
  if (body.body) {
    if (rigidbody && rigidbody->body_ == body.body) {
      // Carried over to the new body.
      rigidbody->velocity_ = rigidbody->velocity();
      rigidbody->velocityPending_ = true;
      rigidbody->body_ = nullptr;
    }
    world_->DestroyBody(body.body);
  }
  const Transform& transform = object.transform();
  Vector3 position = transform.position();
  if (!Finite(position)) {
    log_.Line("physics: object " + Quoted(object) + " has no finite position; it joins at 0, 0");
    position = {};
  }
  b2BodyDef def;
  def.type = rigidbody ? ToBox2D(rigidbody->bodyType_) : b2_staticBody;
  def.position = {position.x, position.y};
  def.angle = transform.rotation() / kDegreesPerRadian;
  def.enabled = object.activeInHierarchy();
  if (rigidbody) {
    def.gravityScale = rigidbody->gravityScale_;
    def.fixedRotation = rigidbody->freezeRotation_;
  }
  body.body = world_->CreateBody(&def);
  body.builtWithRigidbody = rigidbody != nullptr;
  body.layer = CheckedLayer(object);
  // The transform's own position is stored even when it is not finite: NaN equals nothing, so the
  // first finite position will count as a move.
  body.syncedPosition = transform.position();
  body.syncedRotation = transform.rotation();
  for (Fixture& fixture : body.fixtures) {
    // The old parts went with the old body; left in the list, BuildFixture would try to destroy
    // them again.
    fixture.parts.clear();
    BuildFixture(body, fixture);
  }
  if (rigidbody) {
    rigidbody->body_ = body.body;
    // Set before ApplyType, in the same order as SyncBeforeStep. An object with a parent is held:
    // it follows its transform, not the simulation.
    rigidbody->held_ = transform.parent() != nullptr;
    rigidbody->ApplyType();
  }
}

void PhysicsWorld::BuildFixture(Body& body, Fixture& fixture) {
  for (b2Fixture* part : fixture.parts) body.body->DestroyFixture(part);
  fixture.parts.clear();
  const Collider2D* collider = fixture.collider.Get();
  if (!collider) return;
  const GameObject& object = collider->gameObject();
  const Vector3 scale = object.transform().lossyScale();
  // Noted before the early returns below, so a disabled or malformed collider is not rebuilt, and
  // its message not logged again, until something changes.
  fixture.built = ShapeValues::Of(*collider, scale);
  if (!collider->enabled) return;

  b2FixtureDef def;
  def.friction = std::max(0.0f, collider->friction);
  def.restitution = std::max(0.0f, collider->bounciness);
  def.restitutionThreshold = bounceThreshold_;
  def.isSensor = collider->isTrigger;
  def.density = 1;
  // The layer number itself is stored in the pointer-sized field, not an address; LayerFilter
  // reads it back as a number.
  def.userData.pointer = static_cast<std::uintptr_t>(body.layer);
  const auto addPart = [&](const b2Shape& shape) {
    // CreateFixture copies the shape, so a local one will do.
    def.shape = &shape;
    fixture.parts.push_back(body.body->CreateFixture(&def));
  };

  if (const auto* circle = dynamic_cast<const CircleCollider2D*>(collider)) {
    const float radius = circle->radius * ShapeScale(scale);
    // The negated test also catches a NaN radius.
    if (!(radius > 0) || !std::isfinite(radius)) {
      log_.Line("physics: circle collider on " + Quoted(object) +
                " needs a radius above 0; it has no shape");
      return;
    }
    b2CircleShape shape;
    shape.m_p = Scaled(collider->offset, scale);
    shape.m_radius = radius;
    addPart(shape);
  } else if (const auto* edge = dynamic_cast<const EdgeCollider2D*>(collider)) {
    if (edge->points.size() < 2) {
      log_.Line("physics: edge collider on " + Quoted(object) +
                " needs at least two points; it has no shape");
      return;
    }
    // Each neighbouring pair of points gives a segment, so four points give three and the line
    // stays open.
    for (std::size_t i = 0; i + 1 < edge->points.size(); ++i) {
      const Vector2 from = edge->points[i];
      const Vector2 to = edge->points[i + 1];
      const b2Vec2 v1 = Scaled({from.x + collider->offset.x, from.y + collider->offset.y}, scale);
      const b2Vec2 v2 = Scaled({to.x + collider->offset.x, to.y + collider->offset.y}, scale);
      // A segment that is not finite or is shorter than Box2D's slop is left out alone; the others
      // are still built. Squared lengths are compared to spare a square root.
      if (!v1.IsValid() || !v2.IsValid() ||
          b2DistanceSquared(v1, v2) < b2_linearSlop * b2_linearSlop) {
        continue;
      }
      b2EdgeShape shape;
      shape.SetTwoSided(v1, v2);
      addPart(shape);
    }
  }
}

void PhysicsWorld::ApplyFilter(Body& body) {
  for (Fixture& fixture : body.fixtures) {
    for (b2Fixture* part : fixture.parts) {
      part->GetUserData().pointer = static_cast<std::uintptr_t>(body.layer);
      // Makes Box2D ask the filter again about contacts that already exist.
      part->Refilter();
    }
  }
}

// Brings one Box2D body up to date, in an order that matters: the body and its shapes first, then
// whether it is active, its layer, and last its type and pose, which need a body to act on.
void PhysicsWorld::SyncBeforeStep(Body& body) {
  GameObject* object = body.object.Get();
  if (!object || body.gone) {
    // Left without the components saying so; Box2D still owns the body.
    if (body.body) world_->DestroyBody(body.body);
    body.body = nullptr;
    // A record already marked gone left the map earlier, and its key may now belong to a newer
    // record.
    if (!body.gone) bodyByObject_.erase(body.key);
    body.gone = true;
    return;
  }
  Rigidbody2D* rigidbody = body.rigidbody.Get();
  if (!body.body || body.builtWithRigidbody != (rigidbody != nullptr)) {
    Build(body);
  } else {
    bool shapeChanged = false;
    const Vector3 scale = object->transform().lossyScale();
    for (Fixture& fixture : body.fixtures) {
      const Collider2D* collider = fixture.collider.Get();
      if (!collider || (fixture.built && ShapeValues::Same(*fixture.built, *collider, scale))) {
        continue;
      }
      BuildFixture(body, fixture);
      shapeChanged = true;
    }
    if (shapeChanged && rigidbody) rigidbody->ApplyMass();
  }

  const bool active = object->activeInHierarchy();
  if (body.body->IsEnabled() != active) body.body->SetEnabled(active);
  // The synced pose is left as it was, so a move made while inactive is noticed once the object is
  // active again.
  if (!active) return;

  const int layer = CheckedLayer(*object);
  if (layer != body.layer || filtersChanged_) {
    body.layer = layer;
    ApplyFilter(body);
  }

  const Transform& transform = object->transform();
  const Vector3 position = transform.position();
  const float rotation = transform.rotation();
  if (!Finite(position) || !std::isfinite(rotation)) return;
  // z is not compared, since the simulation is flat.
  const bool moved = position.x != body.syncedPosition.x || position.y != body.syncedPosition.y ||
                     rotation != body.syncedRotation;
  const bool held = transform.parent() != nullptr;
  if (rigidbody) {
    if (rigidbody->held_ != held) {
      rigidbody->held_ = held;
      rigidbody->ApplyType();
    }
    rigidbody->ApplyPending();
  }
  // A held body keeps still between moves of its transform, so both kinds need a move only then.
  if (moved) {
    body.body->SetTransform({position.x, position.y}, rotation / kDegreesPerRadian);
    // A sleeping body would stay where it was put, without falling or reacting, until something
    // touched it.
    body.body->SetAwake(true);
  }
  body.syncedPosition = position;
  body.syncedRotation = rotation;
}

// Copies the simulated pose to the transform, keeping its z. Static bodies do not move, and an
// object with a parent is placed by its transform, so both are left alone.
void PhysicsWorld::SyncAfterStep(Body& body) {
  GameObject* object = body.object.Get();
  if (body.gone || !object || !body.body || !body.body->IsEnabled()) return;
  if (body.body->GetType() == b2_staticBody) return;
  Transform& transform = object->transform();
  if (transform.parent()) return;
  const b2Vec2 position = body.body->GetPosition();
  transform.SetPosition({position.x, position.y, transform.position().z});
  transform.SetRotation(body.body->GetAngle() * kDegreesPerRadian);
  // Read back from the transform, not from Box2D, so that rounding between degrees and radians is
  // not taken for a move by the next sync.
  body.syncedPosition = transform.position();
  body.syncedRotation = transform.rotation();
}

// Adds the world to the engine, then attaches the components that already exist on living objects.
// Rigidbodies and colliders may come in either order, because both only fill in the object's
// record.
void InstallPhysics(Engine& engine) {
  PhysicsWorld& physics = engine.AddSystem(std::make_unique<PhysicsWorld>(engine.log()));
  // Components made before the system was there join now.
  for (const auto& object : engine.world().objects()) {
    if (!object->alive()) continue;
    for (const auto& component : object->components()) {
      if (auto* rigidbody = dynamic_cast<Rigidbody2D*>(component.get())) physics.Attach(*rigidbody);
      if (auto* collider = dynamic_cast<Collider2D*>(component.get())) physics.Attach(*collider);
    }
  }
}

}  // namespace nestfall

#ifndef __EMSCRIPTEN__
// Box2D times every step and each of its phases for a profile the game never reads, reading the
// clock some twenty times a step: on a virtual machine a tenth of a headless run. These take the
// place of the shared library's timer (the program's own definitions come first when the library
// calls them), so the clock is not read; b2World::GetProfile then reads zero.
b2Timer::b2Timer() = default;
void b2Timer::Reset() {}
float b2Timer::GetMilliseconds() const { return 0; }
#endif
