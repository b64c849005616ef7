/*
 * Times looking up an engine system by its type after eight have been added, for a type that is
 * there and for one that is not.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/core/engine.h"

namespace nestfall {
namespace {

// Each Tag value makes a distinct type, so one empty class supplies every system the lookup must
// tell apart.
template <int Tag>
class NamedSystem : public EngineSystem {};

// The looked-up system sits behind as many others as a running game installs.
void BM_FindSystemBehindOthers(benchmark::State& state) {
  EngineOptions options;
  options.logToStderr = false;
  Engine engine(options);
  engine.AddSystem(std::make_unique<NamedSystem<0>>());
  engine.AddSystem(std::make_unique<NamedSystem<1>>());
  engine.AddSystem(std::make_unique<NamedSystem<2>>());
  engine.AddSystem(std::make_unique<NamedSystem<3>>());
  engine.AddSystem(std::make_unique<NamedSystem<4>>());
  engine.AddSystem(std::make_unique<NamedSystem<5>>());
  engine.AddSystem(std::make_unique<NamedSystem<6>>());
  engine.AddSystem(std::make_unique<NamedSystem<7>>());
  for (auto _ : state) {
    benchmark::DoNotOptimize(engine.system<NamedSystem<7>>());
    // Nothing with tag 99 was added, so this is the miss; the reported time covers both lookups
    // together.
    benchmark::DoNotOptimize(engine.system<NamedSystem<99>>());
  }
}
BENCHMARK(BM_FindSystemBehindOthers);

}  // namespace
}  // namespace nestfall
