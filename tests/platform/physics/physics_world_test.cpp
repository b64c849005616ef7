/*
 * Runs rigid bodies and colliders through the engine's physics and compares speeds and positions
 * with values worked out by hand. The fixture installs a physics world without gravity and offers
 * helpers for balls, shots and side walls; a body made this way enters the simulation when a frame
 * is next stepped. Each frame from StepFrames is one physics step of a sixtieth of a second, so a
 * speed times the frames over 60 gives the distance. Later tests leave out the physics world or
 * install it late, and the last one uses Box2D directly.
 */
#include "platform/physics/physics_world.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <ostream>
#include <thread>

#include "engine_fixture.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/edge_collider2d.h"
#include "platform/physics/rigidbody2d.h"

namespace nestfall {
namespace {

constexpr int kShotLayer = 8;
constexpr int kWallLayer = 9;
// Forces act for exactly this long, so 1000 on a mass of 1 gives a speed of 1000 / 60, about
// 16.67.
constexpr float kStep = PhysicsWorld::kStepSeconds;

float Speed(Vector2 v) { return std::hypot(v.x, v.y); }

class PhysicsWorldTest : public testing::EngineTest {
 protected:
  // Gravity is off by default so that a velocity comes from what the test did and nothing else.
  // Tests about gravity switch it on themselves.
  PhysicsWorldTest() {
    InstallPhysics(engine());
    physics().SetGravity({0, 0});
  }

  // Of returns null when no physics is installed, so this relies on the constructor having run
  // InstallPhysics.
  PhysicsWorld& physics() { return *PhysicsWorld::Of(engine()); }

  Rigidbody2D& MakeBall(Vector3 at, float radius = 0.35f, float mass = 1,
                        GameObject* parent = nullptr) {
    GameObject& ball = world().CreateObject("Ball", parent);
    // SetPosition takes world coordinates, so the ball lands at the given point even under a
    // parent.
    ball.transform().SetPosition(at);
    auto& body = ball.AddComponent<Rigidbody2D>();
    body.SetMass(mass);
    ball.AddComponent<CircleCollider2D>().radius = radius;
    return body;
  }

  Rigidbody2D& MakeShot(Vector3 at, Vector2 velocity) {
    Rigidbody2D& shot = MakeBall(at);
    shot.gameObject().SetLayer(kShotLayer);
    shot.SetVelocity(velocity);
    return shot;
  }

  /// A side wall as the play field has them: static, lossless, from y -20 to 20.
  GameObject& MakeSideWall(float x, int layer = kWallLayer) {
    GameObject& wall = world().CreateObject("Wall");
    wall.SetLayer(layer);
    wall.transform().SetPosition({x, 0, 0});
    // The wall has no Rigidbody2D, and that is what makes it static. Its points are relative to
    // the object, so the transform alone decides x. Full bounciness reverses the speed across the
    // wall, and zero friction leaves the speed along it alone.
    auto& edge = wall.AddComponent<EdgeCollider2D>();
    edge.points = {{0, -20}, {0, 20}};
    edge.bounciness = 1;
    edge.friction = 0;
    return wall;
  }
};

// Mass and radius vary separately to show that the mass set on the body counts, not one worked out
// from the circle's area.
struct ForceCase {
  float mass;
  float radius;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to print the parameter
// in readable form.
void PrintTo(const ForceCase& c, std::ostream* os) {
  *os << "mass " << c.mass << ", radius " << c.radius;
}

class ForceOnceTest : public PhysicsWorldTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceOnceTest, ActsForOneStepWithTheMassAsked) {
  const ForceCase& c = GetParam();
  Rigidbody2D& egg = MakeBall({0, 0, 0}, c.radius, c.mass);
  StepFrames(1);  // the egg joins the simulation at rest

  egg.AddForce({0, 1000}, ForceMode2D::kForce);
  StepFrames(1);
  // Speed gained is force times time over mass: about 16.67 for mass 1 and 4.17 for mass 4,
  // whatever the radius.
  const float expected = 1000 * kStep / c.mass;
  EXPECT_NEAR(egg.velocity().y, expected, expected * 1e-5f);
  EXPECT_FLOAT_EQ(egg.velocity().x, 0);

  // A force that was not cleared after its step would make the speed four times as large by now.
  StepFrames(3);
  EXPECT_NEAR(egg.velocity().y, expected, expected * 1e-5f) << "the force went on acting";
}

INSTANTIATE_TEST_SUITE_P(Masses, ForceOnceTest,
                         ::testing::Values(ForceCase{1, 0.35f}, ForceCase{0.5f, 0.35f},
                                           ForceCase{2, 0.35f}, ForceCase{1, 2.0f},
                                           ForceCase{4, 0.05f}));

TEST_F(PhysicsWorldTest, ForceGivenBeforeTheBodyJoinsActsAtItsFirstStep) {
  Rigidbody2D& egg = MakeBall({0, 0, 0}, 0.35f, 2);
  // No body is simulated yet, so the force has to be kept until the first step, where it gives
  // 1000 / 60 / 2, about 8.33.
  egg.AddForce({0, 1000});
  StepFrames(1);
  EXPECT_NEAR(egg.velocity().y, 1000 * kStep / 2, 1e-3f);
}

TEST_F(PhysicsWorldTest, MassStaysWhatWasAskedWhenTheColliderChanges) {
  Rigidbody2D& egg = MakeBall({0, 0, 0}, 0.35f, 1);
  StepFrames(1);
  // The area grows about 73 times. If the mass were worked out again from the shape, the same
  // force would barely move the egg.
  egg.gameObject().GetComponent<CircleCollider2D>()->radius = 3;
  StepFrames(1);
  egg.AddForce({0, 1000});
  StepFrames(1);
  EXPECT_NEAR(egg.velocity().y, 1000 * kStep, 1e-3f);
}

TEST_F(PhysicsWorldTest, ImpulseChangesTheVelocityAtOnce) {
  Rigidbody2D& egg = MakeBall({0, 0, 0}, 0.35f, 2);
  StepFrames(1);
  egg.AddForce({4, 0}, ForceMode2D::kImpulse);
  // Read without stepping a frame: an impulse of 4 on a mass of 2 adds 2 right away, unlike a
  // force, which needs a step.
  EXPECT_NEAR(egg.velocity().x, 2, 1e-5f);
}

struct BounceCase {
  Vector2 velocity;
};

void PrintTo(const BounceCase& c, std::ostream* os) {
  *os << "velocity " << c.velocity.x << ", " << c.velocity.y;
}

class SideWallBounceTest : public PhysicsWorldTest,
                           public ::testing::WithParamInterface<BounceCase> {};

TEST_P(SideWallBounceTest, ShotKeepsItsSpeed) {
  const Vector2 velocity = GetParam().velocity;
  const float wallX = velocity.x > 0 ? 2.0f : -2.0f;
  MakeSideWall(wallX);
  Rigidbody2D& shot = MakeShot({0, 0, 0}, velocity);

  // The ball touches when its centre is still a radius away from the wall. At speed 10 that is
  // 1.65 / 10 = 0.165 s, or 9 whole frames, and the extra 30 leave time for the bounce to finish.
  const float secondsToWall = (std::abs(wallX) - 0.35f) / std::abs(velocity.x);
  StepFrames(static_cast<int>(secondsToWall * 60) + 30);

  EXPECT_NEAR(shot.velocity().x, -velocity.x, std::abs(velocity.x) * 1e-4f);
  EXPECT_NEAR(shot.velocity().y, velocity.y, std::abs(velocity.x) * 1e-4f);
  EXPECT_NEAR(Speed(shot.velocity()), Speed(velocity), Speed(velocity) * 1e-4f);
  // The factor of 1 or -1 mirrors the left wall onto the right, so one check shows for both that
  // the shot stayed inside.
  EXPECT_LT(shot.gameObject().transform().position().x * (wallX > 0 ? 1 : -1), std::abs(wallX));
}

// At 60 the shot moves a whole unit per step, more than its own width of 0.7, so that case also
// shows that a fast shot does not skip through the thin wall.
INSTANTIATE_TEST_SUITE_P(Shots, SideWallBounceTest,
                         ::testing::Values(BounceCase{{10, 5}}, BounceCase{{-10, 5}},
                                           BounceCase{{16.6f, 1}}, BounceCase{{2, 0}},
                                           BounceCase{{60, 40}}));

TEST_F(PhysicsWorldTest, ShotFiredByForceBouncesOffBothWalls) {
  MakeSideWall(-3);
  MakeSideWall(3);
  Rigidbody2D& shot = MakeShot({0, 0, 0}, {0, 0});
  StepFrames(1);
  // The direction has length 1, so the full force of 1000 goes into the speed.
  const Vector2 direction{0.8f, 0.6f};
  shot.AddForce({1000 * direction.x, 1000 * direction.y});
  StepFrames(1);
  const float speed = Speed(shot.velocity());
  EXPECT_NEAR(speed, 1000 * kStep, 1e-3f);

  float lastVx = shot.velocity().x;
  int bounces = 0;
  // The shot climbs at about 16.67 * 0.6 = 10 per second, so these two seconds take it up 20
  // units, as far as the walls reach. A longer run would need taller walls.
  for (int frame = 0; frame < 120; ++frame) {
    StepFrames(1);
    // A change of sign in the x velocity counts as one bounce. After one wall the shot can only
    // turn at the other, so two bounces prove both.
    if ((shot.velocity().x > 0) != (lastVx > 0)) ++bounces;
    lastVx = shot.velocity().x;
  }
  EXPECT_GE(bounces, 2);
  EXPECT_NEAR(Speed(shot.velocity()), speed, speed * 1e-4f);
}

TEST_F(PhysicsWorldTest, LayersSetNotToCollidePassThrough) {
  for (const bool collide : {true, false}) {
    SCOPED_TRACE(collide ? "colliding layers" : "layers that do not collide");
    physics().SetLayersCollide(kShotLayer, kWallLayer, collide);
    // Asked with the layers swapped, since the setting must hold in both orders.
    EXPECT_EQ(physics().LayersCollide(kWallLayer, kShotLayer), collide);
    GameObject& wall = MakeSideWall(2);
    Rigidbody2D& shot = MakeShot({0, 0, 0}, {10, 0});
    // 40 frames at speed 10 cover about 6.7 units, well past the wall at 2 if nothing stops the
    // shot.
    StepFrames(40);
    if (collide) {
      EXPECT_LT(shot.velocity().x, 0);
      EXPECT_LT(shot.gameObject().transform().position().x, 2);
    } else {
      EXPECT_FLOAT_EQ(shot.velocity().x, 10);
      EXPECT_GT(shot.gameObject().transform().position().x, 2);
    }
    // Both rounds share one world, so the wall and the shot must go before the next pair is made
    // at the same place.
    world().DestroyImmediate(wall);
    world().DestroyImmediate(shot.gameObject());
    StepFrames(1);
  }
}

TEST_F(PhysicsWorldTest, ChangingTheLayerOfAFlyingShotRefilters) {
  physics().SetLayersCollide(kShotLayer, kWallLayer, false);
  MakeSideWall(2);
  Rigidbody2D& shot = MakeBall({0, 0, 0});
  shot.SetVelocity({10, 0});
  // Five frames move the ball about 0.83, still short of the 1.65 where it would touch, so the
  // layer changes before any contact.
  StepFrames(5);  // on layer 0 it would hit the wall; the cannon puts it on the shot layer
  shot.gameObject().SetLayer(kShotLayer);
  StepFrames(40);
  EXPECT_GT(shot.gameObject().transform().position().x, 2);
}

TEST_F(PhysicsWorldTest, NothingMovesWhileTheTimeScaleIsZero) {
  physics().SetGravity({0, -9.81f});
  Rigidbody2D& egg = MakeBall({1, 2, 0});
  egg.SetVelocity({3, 0});
  StepFrames(1);
  const Vector3 before = egg.gameObject().transform().position();
  const Vector2 velocityBefore = egg.velocity();
  const long steps = physics().stepCount();

  engine().time().timeScale = 0;
  // Given while paused, the force must neither act nor get lost: it waits for the first step after
  // the pause.
  egg.AddForce({0, 1000});
  StepFrames(30);
  EXPECT_EQ(egg.gameObject().transform().position(), before);
  EXPECT_EQ(physics().stepCount(), steps);

  engine().time().timeScale = 1;
  StepFrames(1);
  // Exactly one step more: the paused frames are not caught up.
  EXPECT_EQ(physics().stepCount(), steps + 1);
  EXPECT_EQ(egg.velocity().x, velocityBefore.x);
  EXPECT_NEAR(egg.velocity().y, velocityBefore.y + (1000 - 9.81f) * kStep, 1e-3f);
}

TEST_F(PhysicsWorldTest, FrameTimeIsCutIntoFixedSteps) {
  struct Case {
    float frameSeconds;
    int frames;
    long steps;
  };
  // Time too short for a step is carried over, so ten half steps make five, and a frame of three
  // steps runs all three. A very long frame is cut off at kMaxStepsPerFrame. That case stands
  // last, so any time it leaves over cannot add to another count.
  for (const Case& c : {Case{kStep, 10, 10}, Case{kStep / 2, 10, 5}, Case{kStep * 3, 2, 6},
                        Case{1.0f, 1, PhysicsWorld::kMaxStepsPerFrame}}) {
    SCOPED_TRACE(c.frameSeconds);
    // The step count runs on through all the cases, so each one measures the difference.
    const long before = physics().stepCount();
    for (int i = 0; i < c.frames; ++i) engine().Step(c.frameSeconds);
    EXPECT_EQ(physics().stepCount() - before, c.steps);
  }
}

TEST_F(PhysicsWorldTest, BodyUnderAMovingParentFollowsIt) {
  physics().SetGravity({0, -9.81f});
  GameObject& firePos = world().CreateObject("FirePos");
  Rigidbody2D& loaded = MakeBall({0, 0, 0}, 0.35f, 1, &firePos);
  loaded.gameObject().transform().SetLocalPosition({0, 0.5f, 0});

  for (int frame = 1; frame <= 20; ++frame) {
    // The parent is moved before each step, and the body must be at the new place after it.
    // Gravity is on, yet the ball keeps its local offset and gains no speed: while it has a
    // parent, the parent decides where it is.
    firePos.transform().SetPosition({0.1f * frame, -0.05f * frame, 0});
    StepFrames(1);
    EXPECT_NEAR(loaded.position().x, 0.1f * frame, 1e-5f);
    EXPECT_NEAR(loaded.position().y, -0.05f * frame + 0.5f, 1e-5f);
  }
  EXPECT_EQ(loaded.gameObject().transform().localPosition(), (Vector3{0, 0.5f, 0}));
  EXPECT_EQ(loaded.velocity(), (Vector2{0, 0}));
}

TEST_F(PhysicsWorldTest, DetachedBodyIsMovedByTheSimulation) {
  GameObject& firePos = world().CreateObject("FirePos");
  firePos.transform().SetPosition({1, -4, 0});
  Rigidbody2D& loaded = MakeBall({1, -4, 0}, 0.35f, 1, &firePos);
  StepFrames(10);

  // The force is given while the body still hangs on its parent and has to survive the detaching,
  // since it acts in the first step afterwards.
  loaded.AddForce({0, 1000});
  loaded.gameObject().transform().SetParent(nullptr);
  StepFrames(10);
  const float speed = 1000 * kStep;
  EXPECT_NEAR(loaded.velocity().y, speed, 1e-3f);
  // The speed is there from the first of the ten steps, so the ball travels 16.67 * 10 / 60, about
  // 2.78, and ends near y -1.22.
  EXPECT_NEAR(loaded.gameObject().transform().position().y, -4 + speed * 10 * kStep, 1e-3f);
}

TEST_F(PhysicsWorldTest, ScriptMovesTeleportTheBody) {
  Rigidbody2D& egg = MakeBall({0, 0, 0});
  StepFrames(2);
  // The simulation works in x and y only, so the z given here must come through unchanged.
  egg.gameObject().transform().SetPosition({5, 6, 1});
  StepFrames(1);
  EXPECT_NEAR(egg.position().x, 5, 1e-5f);
  EXPECT_NEAR(egg.position().y, 6, 1e-5f);
  EXPECT_FLOAT_EQ(egg.gameObject().transform().position().z, 1);
}

TEST_F(PhysicsWorldTest, GravityScalesPerBody) {
  physics().SetGravity({0, -10});
  for (const float scale : {0.0f, 1.0f, 2.5f}) {
    SCOPED_TRACE(scale);
    Rigidbody2D& egg = MakeBall({0, 0, 0});
    egg.SetGravityScale(scale);
    StepFrames(6);
    // Six steps are a tenth of a second, so a scale of 2.5 gives -10 * 2.5 * 0.1 = -2.5, and a
    // scale of 0 leaves the egg at rest.
    EXPECT_NEAR(egg.velocity().y, -10 * scale * 6 * kStep, 1e-4f);
    world().DestroyImmediate(egg.gameObject());
  }
}

TEST_F(PhysicsWorldTest, WallsThatAreInactiveOrDestroyedLetShotsThrough) {
  for (const bool destroy : {false, true}) {
    SCOPED_TRACE(destroy ? "destroyed" : "inactive");
    GameObject& wall = MakeSideWall(2);
    // The wall has to be in the simulation first, so that the test shows it being taken out again.
    StepFrames(1);
    if (destroy) {
      world().DestroyImmediate(wall);
    } else {
      wall.SetActive(false);
    }
    Rigidbody2D& shot = MakeShot({0, 0, 0}, {10, 0});
    StepFrames(40);
    EXPECT_GT(shot.gameObject().transform().position().x, 2);
    world().DestroyImmediate(shot.gameObject());
    // An inactive wall still exists and must be removed here. In the other round it is already
    // gone, and the reference may no longer be used.
    if (!destroy) world().DestroyImmediate(wall);
  }
}

TEST_F(PhysicsWorldTest, ReactivatedWallStopsShotsAgain) {
  GameObject& wall = MakeSideWall(2);
  wall.SetActive(false);
  // The step in between lets the wall be seen as inactive before it returns.
  StepFrames(1);
  wall.SetActive(true);
  Rigidbody2D& shot = MakeShot({0, 0, 0}, {10, 0});
  StepFrames(40);
  EXPECT_LT(shot.velocity().x, 0);
}

TEST_F(PhysicsWorldTest, KinematicAndStaticBodiesIgnoreGravity) {
  physics().SetGravity({0, -10});
  Rigidbody2D& kinematic = MakeBall({0, 0, 0});
  kinematic.SetBodyType(BodyType2D::kKinematic);
  // A kinematic body still moves by its own velocity, so after 60 frames at speed 1 it stands at x
  // 1 and has not fallen.
  kinematic.SetVelocity({1, 0});
  Rigidbody2D& fixed = MakeBall({3, 0, 0});
  fixed.SetBodyType(BodyType2D::kStatic);
  StepFrames(60);
  EXPECT_NEAR(kinematic.gameObject().transform().position().x, 1, 1e-4f);
  EXPECT_NEAR(kinematic.gameObject().transform().position().y, 0, 1e-6f);
  EXPECT_EQ(fixed.gameObject().transform().position(), (Vector3{3, 0, 0}));
}

TEST_F(PhysicsWorldTest, DestroyingAShotMidFlightIsSafe) {
  MakeSideWall(2);
  Rigidbody2D& shot = MakeShot({0, 0, 0}, {10, 0});
  StepFrames(5);
  world().Destroy(shot.gameObject());
  StepFrames(5);
  // A second shot has to bounce as usual, which shows that the wall still works after a moving
  // body was removed.
  Rigidbody2D& another = MakeShot({0, 0, 0}, {10, 0});
  StepFrames(40);
  EXPECT_LT(another.velocity().x, 0);
}

TEST_F(PhysicsWorldTest, BadValuesAreLoggedAndRefused) {
  Rigidbody2D& egg = MakeBall({0, 0, 0}, 0.35f, 2);
  egg.SetMass(0);
  // A refused value leaves the previous one in place, so the mass is still 2 after both calls.
  egg.SetMass(std::nanf(""));
  EXPECT_FLOAT_EQ(egg.mass(), 2);
  egg.AddForce({std::nanf(""), 0});
  egg.gameObject().SetLayer(40);
  egg.gameObject().GetComponent<CircleCollider2D>()->radius = -1;
  physics().SetLayersCollide(3, 32, false);
  StepFrames(2);
  // A NaN that reached the body would show up here, because NaN compares unequal even to itself.
  EXPECT_EQ(egg.velocity(), (Vector2{0, 0}));
  EXPECT_TRUE(engine().log().Contains("must be above 0"));
  EXPECT_TRUE(engine().log().Contains("outside 0 to 31"));
  EXPECT_TRUE(engine().log().Contains("needs a radius above 0"));
  EXPECT_TRUE(engine().log().Contains("are not both in 0 to 31"));
}

using PhysicsWithoutWorldTest = testing::EngineTest;

TEST_F(PhysicsWithoutWorldTest, ComponentsKeepTheirValues) {
  GameObject& egg = world().CreateObject("Egg");
  auto& body = egg.AddComponent<Rigidbody2D>();
  egg.AddComponent<CircleCollider2D>();
  body.SetVelocity({1, 2});
  body.AddForce({0, 1000});
  // Without a physics world a step runs no simulation: the velocity reads back as it was set, and
  // the force changes nothing.
  StepFrames(1);
  EXPECT_EQ(body.velocity(), (Vector2{1, 2}));
  EXPECT_EQ(PhysicsWorld::Of(engine()), nullptr);
}

TEST_F(PhysicsWithoutWorldTest, InstallingLaterTakesInTheBodiesMadeBefore) {
  GameObject& egg = world().CreateObject("Egg");
  auto& body = egg.AddComponent<Rigidbody2D>();
  egg.AddComponent<CircleCollider2D>();
  body.SetVelocity({6, 0});
  // The body already exists with its velocity, and installing must pick up both. One second at
  // speed 6 then brings the egg to x 6.
  InstallPhysics(engine());
  // InstallPhysics is called directly here, so gravity has to be switched off by hand.
  PhysicsWorld::Of(engine())->SetGravity({0, 0});
  StepFrames(60);
  EXPECT_NEAR(egg.transform().position().x, 6, 1e-4f);
}

#ifndef __EMSCRIPTEN__
TEST(Box2dTimerTest, TheLibrarysStepProfileReadsNoClock) {
  b2Timer timer;
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  // A timer that read a real clock would show about 5 ms after this sleep.
  EXPECT_EQ(timer.GetMilliseconds(), 0);
  b2World world({0, -10});
  b2BodyDef falling;
  falling.type = b2_dynamicBody;
  b2CircleShape shape;
  shape.m_radius = 0.5f;
  // Enough bodies that a step takes far longer than the clock's microsecond.
  for (int body = 0; body < 300; ++body) {
    // Integer division lays the circles out in 15 rows of 20. They stand one unit apart, which is
    // their diameter, so neighbours touch and the solver has contacts to work on.
    falling.position.Set(static_cast<float>(body % 20), static_cast<float>(body / 20));
    world.CreateBody(&falling)->CreateFixture(&shape, 1);
  }
  // The last two arguments are Box2D's velocity and position iterations per step.
  for (int step = 0; step < 10; ++step) world.Step(PhysicsWorld::kStepSeconds, 8, 3);
  EXPECT_EQ(world.GetProfile().step, 0) << "Box2D's own calls reach the library's timer";
}
#endif

}  // namespace
}  // namespace nestfall
