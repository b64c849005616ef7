/*
 * Checks how the engine finds a system by type. A lookup returns the first added system that is of
 * the asked type or derived from it, and null when there is none. Repeated lookups must agree, and
 * adding a system must correct an earlier miss.
 */
#include "platform/core/engine.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine_fixture.h"

namespace nestfall {
namespace {

using EngineSystemTest = testing::EngineTest;

class Painter : public EngineSystem {};
class FastPainter : public Painter {};
class Mixer : public EngineSystem {};

TEST_F(EngineSystemTest, FindsTheFirstSystemThatIsTheTypeAskedFor) {
  // Added before the plain Painter, so it answers for both types; the order of these two lines
  // decides the result.
  FastPainter& fast = engine().AddSystem(std::make_unique<FastPainter>());
  Painter& plain = engine().AddSystem(std::make_unique<Painter>());

  EXPECT_EQ(engine().system<Painter>(), &fast);
  EXPECT_EQ(engine().system<FastPainter>(), &fast);
  EXPECT_EQ(engine().system<Painter>(), &fast) << "asking again gives the same answer";
  EXPECT_NE(engine().system<Painter>(), &plain);
  EXPECT_EQ(engine().system<Mixer>(), nullptr);
}

TEST_F(EngineSystemTest, ASystemAddedAfterALookupIsFound) {
  // Both misses are asked for first, so a remembered null would show up after the systems are
  // added.
  ASSERT_EQ(engine().system<Mixer>(), nullptr);
  ASSERT_EQ(engine().system<Painter>(), nullptr);

  Mixer& mixer = engine().AddSystem(std::make_unique<Mixer>());
  EXPECT_EQ(engine().system<Mixer>(), &mixer);
  EXPECT_EQ(engine().system<Painter>(), nullptr);

  FastPainter& fast = engine().AddSystem(std::make_unique<FastPainter>());
  EXPECT_EQ(engine().system<Painter>(), &fast);
  EXPECT_EQ(engine().system<Mixer>(), &mixer);
}

}  // namespace
}  // namespace nestfall
