/*
 * Times one physics step over a board of circle colliders that sinks before each step, with moving
 * circles below it. The eggs are children of one container, so setting its position moves them
 * all.
 */
#include <benchmark/benchmark.h>

#include "platform/core/engine.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/edge_collider2d.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody2d.h"

namespace nestfall {
namespace {

constexpr int kShotLayer = 8;

// A board of placed eggs with colliders under a descending container, two lossless side walls,
// and shots bouncing between them: the physics load of a busy endless round.
void BM_PhysicsStepBoardAndShots(benchmark::State& state) {
  EngineOptions options;
  options.logToStderr = false;
  Engine engine(options);
  InstallPhysics(engine);
  PhysicsWorld& physics = *PhysicsWorld::Of(engine);
  physics.SetGravity({0, 0});

  for (const float x : {-3.15f, 3.15f}) {
    GameObject& wall = engine.world().CreateObject("Wall");
    wall.transform().SetPosition({x, 0, 0});
    auto& edge = wall.AddComponent<EdgeCollider2D>();
    edge.points = {{0, -10}, {0, 10}};
    edge.bounciness = 1;
    edge.friction = 0;
  }
  GameObject& container = engine.world().CreateObject("EggContainer");
  container.transform().SetPosition({-2.8f, 8, 0});
  for (int i = 0; i < state.range(0); ++i) {
    GameObject& egg = engine.world().CreateObject("Egg", &container);
    const int row = i / 9;
    // Odd rows sit half a pitch to the right: egg 10 is column 1 of row 1, at x 0.7 + 0.35 = 1.05
    // and y -0.624.
    egg.transform().SetLocalPosition({0.7f * (i % 9) + 0.35f * (row % 2), -0.624f * row, 0});
    egg.AddComponent<CircleCollider2D>().radius = 0.35f;
  }
  physics.SetLayersCollide(0, kShotLayer, false);
  for (int i = 0; i < state.range(1); ++i) {
    GameObject& shot = engine.world().CreateObject("Shot");
    shot.SetLayer(kShotLayer);
    shot.transform().SetPosition({-2.0f + 0.8f * i, -6, 0});
    auto& body = shot.AddComponent<Rigidbody2D>();
    body.SetGravityScale(0);
    // Even shots start leftwards and odd ones rightwards, at 12 units a second.
    body.SetVelocity({(i % 2 ? 1.0f : -1.0f) * 12, 0.5f});
    shot.AddComponent<CircleCollider2D>().radius = 0.35f;
  }
  // The first step runs untimed, so set-up work for new bodies and colliders is not measured.
  physics.Step();

  float descent = 0;
  for (auto _ : state) {
    // The descent adds up over the run: after 1000 iterations the container is about one unit
    // lower, near y 7.
    descent += 0.001f;
    container.transform().SetPosition({-2.8f, 8 - descent, 0});
    physics.Step();
  }
  state.SetItemsProcessed(state.iterations() * (state.range(0) + state.range(1)));
}
// The arguments are eggs, then shots: shots alone, both together, and the board alone, so each
// share of the cost can be told apart.
BENCHMARK(BM_PhysicsStepBoardAndShots)->Args({0, 5})->Args({200, 5})->Args({200, 0});

}  // namespace
}  // namespace nestfall
