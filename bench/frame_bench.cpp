/*
 * Times a whole engine step over many children of one container, each moving itself in Update and
 * reading its world position back in LateUpdate.
 */
#include <benchmark/benchmark.h>

#include "platform/core/behaviour.h"
#include "platform/core/engine.h"

namespace nestfall {
namespace {

class Drifter : public Behaviour {
 public:
  using Behaviour::Behaviour;
  void Update() override {
    Vector3 at = transform().localPosition();
    at.y -= 0.1f * time().deltaTime();
    transform().SetLocalPosition(at);
  }
  void LateUpdate() override { lowest = std::min(lowest, transform().position().y); }
  float lowest = 0;
};

void BM_HeadlessFrame500Objects(benchmark::State& state) {
  EngineOptions options;
  options.logToStderr = false;
  Engine engine(options);
  GameObject& container = engine.world().CreateObject("EggContainer");
  const auto egg = MakeTemplate("Egg", [](GameObject& object) { object.AddComponent<Drifter>(); });
  for (int i = 0; i < state.range(0); ++i) {
    // Nine to a row: object 10 gets column 1 of row 1, at x 0.7 and y 0.624.
    engine.world().Instantiate(egg, {0.7f * (i % 9), 0.624f * (i / 9), 0}, 0, &container);
  }
  // One step outside the timed loop keeps first-frame work out of the result.
  engine.Step();
  for (auto _ : state) engine.Step();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_HeadlessFrame500Objects)->Arg(500);

}  // namespace
}  // namespace nestfall
