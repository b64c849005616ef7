/*
 * Checks when the engine calls the steps of a Behaviour and how objects are built, looked up and
 * counted. The order tests attach a Recorder that writes "object.step" into a journal, then
 * compare the whole journal with the expected sequence. Clearing the journal between phases leaves
 * only the steps of the phase under test. Awake comes from instantiating, AwakeAll or activation,
 * outside a frame, while Start, Update and LateUpdate come from stepping frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_fixture.h"
#include "platform/core/behaviour.h"

namespace nestfall {
namespace {

using Journal = std::vector<std::string>;

// Holds the journal by reference. The journal is a local of the test body, so no step may be noted
// once that body has ended.
class Recorder : public Behaviour {
 public:
  Recorder(GameObject& owner, Journal& journal) : Behaviour(owner), journal_(journal) {}
  void Awake() override { Note("Awake"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }

 private:
  void Note(const char* step) { journal_.push_back(gameObject().name() + "." + step); }
  Journal& journal_;
};

// Base and Derived add nothing of their own; they exist so that a component can be asked for by a
// type it inherits from.
class Base : public Behaviour {
 public:
  using Behaviour::Behaviour;
};
class Derived : public Base {
 public:
  using Base::Base;
};

using LifecycleTest = testing::EngineTest;

TEST_F(LifecycleTest, StepsRunInFrameOrder) {
  Journal journal;
  const auto recipe = MakeTemplate("A", [&](GameObject& o) { o.AddComponent<Recorder>(journal); });
  world().Instantiate(recipe, {});
  // Reuses the build function of the first template, so B carries the same Recorder and differs
  // only in name.
  world().Instantiate(MakeTemplate("B", recipe->build), {});
  // No frame has been stepped yet, so Awake ran within Instantiate.
  EXPECT_EQ(journal, (Journal{"A.Awake", "B.Awake"}));

  journal.clear();
  StepFrames(2);
  // A step runs for both objects before the next step begins, and the second frame has no Start.
  EXPECT_EQ(journal,
            (Journal{"A.Start", "B.Start", "A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate",
                     "A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate"}));
}

TEST_F(LifecycleTest, StartWaitsUntilTheBehaviourIsEnabled) {
  Journal journal;
  GameObject& shot = world().Instantiate(
      MakeTemplate("Shot",
                   [&](GameObject& o) { o.AddComponent<Recorder>(journal).enabled = false; }),
      {});
  journal.clear();
  StepFrames(3);
  EXPECT_TRUE(journal.empty());

  // Enabled between frames, so the next frame runs Start and both updates together.
  shot.GetComponent<Recorder>()->enabled = true;
  StepFrames(1);
  EXPECT_EQ(journal, (Journal{"Shot.Start", "Shot.Update", "Shot.LateUpdate"}));

  journal.clear();
  shot.GetComponent<Recorder>()->enabled = false;
  StepFrames(1);
  shot.GetComponent<Recorder>()->enabled = true;
  StepFrames(1);
  EXPECT_EQ(journal, (Journal{"Shot.Update", "Shot.LateUpdate"})) << "Start runs only once";
}

// Switches another behaviour on from inside Update, which is the only way here to enable something
// in the middle of a frame.
class Enabler : public Behaviour {
 public:
  using Behaviour::Behaviour;
  Ref<Behaviour> target;
  void Update() override {
    if (target) target->enabled = true;
  }
};

TEST_F(LifecycleTest, ABehaviourEnabledDuringUpdateStartsNextFrame) {
  Journal journal;
  GameObject& cannon = world().CreateObject("Cannon");
  auto& enabler = cannon.AddComponent<Enabler>();
  GameObject& egg = world().CreateObject("Egg");
  auto& flight = egg.AddComponent<Recorder>(journal);
  flight.enabled = false;
  // The Cannon is created before the Egg, yet the Egg must not join the frame already running:
  // neither its Update nor its LateUpdate appears until the next one.
  enabler.target = RefTo<Behaviour>(flight);
  world().AwakeAll();
  journal.clear();

  StepFrames(1);
  EXPECT_TRUE(journal.empty());
  StepFrames(1);
  EXPECT_EQ(journal, (Journal{"Egg.Start", "Egg.Update", "Egg.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectsWaitForAwakeAndRunNoSteps) {
  Journal journal;
  GameObject& panel = world().CreateObject("Panel");
  panel.SetActive(false);
  // The button itself is never deactivated; its inactive parent alone holds back Awake and the
  // frame steps.
  GameObject& button = world().CreateObject("Button", &panel);
  button.AddComponent<Recorder>(journal);
  world().AwakeAll();
  StepFrames(2);
  EXPECT_TRUE(journal.empty());

  panel.SetActive(true);
  // Awake runs inside SetActive, before another frame; Start still waits for the frame.
  EXPECT_EQ(journal, (Journal{"Button.Awake"}));
  StepFrames(1);
  EXPECT_EQ(journal,
            (Journal{"Button.Awake", "Button.Start", "Button.Update", "Button.LateUpdate"}));
}

TEST_F(LifecycleTest, GetComponentFindsDerivedTypes) {
  GameObject& egg = world().CreateObject("Egg");
  Derived& derived = egg.AddComponent<Derived>();
  EXPECT_EQ(egg.GetComponent<Base>(), static_cast<Base*>(&derived));
  EXPECT_NE(egg.GetComponent<Behaviour>(), nullptr);
  // This failed lookup has to come before the Recorder is added, or the check below would not show
  // that a miss is not remembered.
  EXPECT_EQ(egg.GetComponent<Recorder>(), nullptr);
  // A component added after a lookup that found none is found from then on.
  Journal journal;
  Recorder& recorder = egg.AddComponent<Recorder>(journal);
  EXPECT_EQ(egg.GetComponent<Recorder>(), &recorder);
  EXPECT_EQ(egg.GetComponent<Base>(), static_cast<Base*>(&derived));
}

TEST_F(LifecycleTest, InstantiatePlacesTheTreeUnderItsParent) {
  GameObject& container = world().CreateObject("EggContainer");
  container.transform().SetPosition({-2.8f, 1, 0});
  const auto egg = MakeTemplate("Egg", [&](GameObject& o) {
    world().CreateObject("Shine", &o).transform().SetLocalPosition({0.1f, 0.1f, 0});
  });
  GameObject& placed = world().Instantiate(egg, {0.7f, 2, 0}, 30, &container);

  EXPECT_EQ(placed.name(), "Egg");
  EXPECT_EQ(placed.transform().parent(), &container.transform());
  EXPECT_NEAR(placed.transform().position().x, 0.7f, 1e-6f);
  // The position given to Instantiate is in world space, so the local x is 0.7 - (-2.8) = 3.5
  // under the container.
  EXPECT_NEAR(placed.transform().localPosition().x, 3.5f, 1e-6f);
  EXPECT_FLOAT_EQ(placed.transform().rotation(), 30);
  ASSERT_EQ(placed.transform().children().size(), 1u);
  EXPECT_EQ(placed.transform().Find("Shine")->gameObject().name(), "Shine");
}

TEST_F(LifecycleTest, CountsLiveActiveObjectsCarryingAScript) {
  const auto master = MakeTemplate("GameMaster", [](GameObject& o) { o.AddComponent<Derived>(); });
  GameObject& first = world().Instantiate(master, {});
  GameObject& second = world().Instantiate(master, {});
  world().CreateObject("Plain");
  // The objects carry Derived but are counted through Base, and Plain carries neither.
  // Deactivating one takes the count from 2 to 1, and destroying the other takes it to 0.
  EXPECT_EQ(world().CountObjectsWith<Base>(), 2);

  second.SetActive(false);
  EXPECT_EQ(world().CountObjectsWith<Base>(), 1);
  world().DestroyImmediate(first);
  EXPECT_EQ(world().CountObjectsWith<Base>(), 0);
}

}  // namespace
}  // namespace nestfall
