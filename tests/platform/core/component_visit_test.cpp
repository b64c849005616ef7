/*
 * Checks that World::ForEachComponent keeps up as components are added and objects made and
 * destroyed. A single test changes one world step by step and compares the names Marked collects
 * after each step, so each expectation rests on the steps before it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_fixture.h"
#include "platform/core/component.h"

namespace nestfall {
namespace {

class Mark : public Component {
 public:
  using Component::Component;
};

// Derives from Mark, so a visit for Mark has to find it as well; Other does not and has to be left
// out.
class Glow : public Mark {
 public:
  using Mark::Mark;
};

class Other : public Component {
 public:
  using Component::Component;
};

using ComponentVisitTest = testing::EngineTest;

// The visited marks, by their objects' names: the visit follows every change to what the world
// holds, though it looks for the objects holding one again only after a change.
std::vector<std::string> Marked(const World& world) {
  std::vector<std::string> names;
  world.ForEachComponent<Mark>([&](Mark& mark) { names.push_back(mark.gameObject().name()); });
  return names;
}

TEST_F(ComponentVisitTest, EveryChangeToTheObjectsShowsInTheNextVisit) {
  using Names = std::vector<std::string>;
  GameObject& egg = world().CreateObject("Egg");
  egg.AddComponent<Mark>();
  GameObject& shell = world().CreateObject("Shell");
  shell.AddComponent<Other>();
  EXPECT_EQ(Marked(world()), Names({"Egg"}));
  EXPECT_EQ(Marked(world()), Names({"Egg"})) << "asked again with nothing changed";

  shell.AddComponent<Glow>();
  EXPECT_EQ(Marked(world()), Names({"Egg", "Shell"})) << "a component added, a derived type";
  // Shell already holds a Glow, which is a Mark, so this second one must not list Shell twice.
  shell.AddComponent<Mark>();
  EXPECT_EQ(Marked(world()), Names({"Egg", "Shell"})) << "only the first on each object";

  // A child of Egg, so it has to go when Egg is destroyed below.
  GameObject& wall = world().CreateObject("Wall", &egg);
  wall.AddComponent<Mark>();
  EXPECT_EQ(Marked(world()), Names({"Egg", "Shell", "Wall"})) << "an object made, in its turn";

  world().Destroy(shell);
  EXPECT_EQ(Marked(world()), Names({"Egg", "Shell", "Wall"})) << "still there until the flush";
  // Destroyed objects leave at the end of a frame, so `shell` must not be used from here on.
  StepFrames(1);
  EXPECT_EQ(Marked(world()), Names({"Egg", "Wall"})) << "gone at the end of the frame";

  world().DestroyImmediate(egg);
  EXPECT_EQ(Marked(world()), Names({"Egg", "Wall"})) << "destroyed at once, there until the flush";
  StepFrames(1);
  EXPECT_EQ(Marked(world()), Names({})) << "at once, with its child";
  int others = 0;
  world().ForEachComponent<Other>([&](Other&) { ++others; });
  EXPECT_EQ(others, 0);
}

}  // namespace
}  // namespace nestfall
