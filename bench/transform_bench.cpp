/*
 * Times how transforms answer for their world placement, in two shapes of tree: a deep chain in
 * which nothing moves, and a wide family whose shared root moves before each round of reads. Each
 * benchmark builds its engine and objects ahead of the timed loop, so the setup is not measured.
 * The loops work through references and pointers into that engine's world, so the engine has to
 * stay alive until they end.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/engine.h"

namespace nestfall {
namespace {

// A chain as deep as the deepest art pieces: container, row, egg, face, eye, ...
std::vector<GameObject*> MakeChain(Engine& engine, int depth) {
  // Ordered from root to leaf, so back() is the deepest link. The depth must be at least 1, as the
  // caller takes back() without looking.
  std::vector<GameObject*> chain;
  GameObject* parent = nullptr;
  for (int i = 0; i < depth; ++i) {
    GameObject& link = engine.world().CreateObject("Link", parent);
    link.transform().SetLocalPosition({0.35f, -0.624f, 0});
    link.transform().SetLocalRotation(7.5f);
    link.transform().SetLocalScale({1.1f, 0.9f, 1});
    chain.push_back(&link);
    parent = &link;
  }
  return chain;
}

EngineOptions QuietOptions() {
  EngineOptions options;
  options.logToStderr = false;
  return options;
}

void BM_ReadWorldPlacementOfAStillLeaf(benchmark::State& state) {
  Engine engine(QuietOptions());
  const Transform& leaf = MakeChain(engine, static_cast<int>(state.range(0))).back()->transform();
  for (auto _ : state) {
    benchmark::DoNotOptimize(leaf.position());
    benchmark::DoNotOptimize(leaf.rotation());
    benchmark::DoNotOptimize(leaf.up());
  }
}
BENCHMARK(BM_ReadWorldPlacementOfAStillLeaf)->Arg(1)->Arg(3)->Arg(6);

// The wall's pattern: the root moves once a frame and every leaf is read after.
void BM_MoveRootThenReadEveryLeaf(benchmark::State& state) {
  Engine engine(QuietOptions());
  GameObject& container = engine.world().CreateObject("EggContainer");
  std::vector<const Transform*> eggs;
  for (int i = 0; i < state.range(0); ++i) {
    GameObject& egg = engine.world().CreateObject("Egg", &container);
    // Nine eggs to a row, by integer division: egg 10 falls in column 1 of row 1, at (0.7,
    // -0.624).
    egg.transform().SetLocalPosition({0.7f * (i % 9), -0.624f * (i / 9), 0});
    eggs.push_back(&egg.transform());
  }
  float y = 4;
  for (auto _ : state) {
    y -= 0.001f;
    container.transform().SetPosition({-2.8f, y, 0});
    for (const Transform* egg : eggs) benchmark::DoNotOptimize(egg->position());
  }
  // Counts one item per egg read, so the reported rate is per leaf and not per frame.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_MoveRootThenReadEveryLeaf)->Arg(200);

}  // namespace
}  // namespace nestfall
