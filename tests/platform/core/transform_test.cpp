/*
 * Checks how a transform's world placement follows from its own local values and those of its
 * parents, and that it stays right as the chain changes. Tests build small parent and child chains
 * in the fixture's world, change a link and compare the world position, rotation or up vector with
 * values worked out by hand. Several of them read a placement before the change, because a
 * remembered result that was not renewed would otherwise go unnoticed. The last ones compare two
 * long chains exactly and try to make a loop.
 */
#include "platform/core/transform.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine_fixture.h"

namespace nestfall {
namespace {

using TransformTest = testing::EngineTest;

// Compares each component with an absolute tolerance, which allows for float rounding at the small
// coordinates used here.
void ExpectNear(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f);
  EXPECT_NEAR(actual.y, expected.y, 1e-5f);
  EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

TEST_F(TransformTest, WorldPositionGoesThroughEveryParent) {
  GameObject& container = world().CreateObject("EggContainer");
  container.transform().SetPosition({-2.8f, 4, 0});
  GameObject& row = world().CreateObject("Row", &container);
  row.transform().SetLocalPosition({0, -0.624f, 0});
  GameObject& egg = world().CreateObject("Egg", &row);
  egg.transform().SetLocalPosition({0.35f, 0, 0});

  // The offsets add up along the chain: x is -2.8 + 0 + 0.35 = -2.45 and y is 4 - 0.624 + 0 =
  // 3.376.
  ExpectNear(egg.transform().position(), {-2.45f, 3.376f, 0});

  container.transform().SetPosition({0, 0, 0});
  ExpectNear(egg.transform().position(), {0.35f, -0.624f, 0});
}

TEST_F(TransformTest, RotationAndScaleOfTheParentApplyToChildren) {
  GameObject& cannon = world().CreateObject("Cannon");
  cannon.transform().SetPosition({1, 1, 0});
  cannon.transform().SetRotation(90);
  cannon.transform().SetLocalScale({2, 2, 1});
  GameObject& firePos = world().CreateObject("FirePos", &cannon);
  firePos.transform().SetLocalPosition({0, 1, 0});

  // Scale comes first, then rotation, then the move: (0, 1) doubles to (0, 2), a quarter turn
  // makes it (-2, 0), and adding (1, 1) gives (-1, 1). The inverse call below undoes the same
  // steps in reverse.
  ExpectNear(firePos.transform().position(), {-1, 1, 0});
  EXPECT_FLOAT_EQ(firePos.transform().rotation(), 90);
  ExpectNear(cannon.transform().InverseTransformPoint(firePos.transform().position()), {0, 1, 0});
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPlacement) {
  GameObject& firePos = world().CreateObject("FirePos");
  firePos.transform().SetPosition({0, -5, 0});
  firePos.transform().SetRotation(30);
  GameObject& container = world().CreateObject("EggContainer");
  container.transform().SetPosition({-2.8f, 3, 0});
  container.transform().SetRotation(-10);

  GameObject& egg = world().CreateObject("Egg", &firePos);
  egg.transform().SetLocalPosition({0, 0.5f, 0});
  const Vector3 before = egg.transform().position();

  // Without a second argument SetParent keeps the world placement and works out new local values.
  // The container is turned by -10, so the egg's local rotation has to become 40 for its world
  // rotation to stay at 30.
  egg.transform().SetParent(&container.transform());
  ExpectNear(egg.transform().position(), before);
  EXPECT_NEAR(egg.transform().rotation(), 30, 1e-4f);
  EXPECT_EQ(egg.transform().parent(), &container.transform());
  ASSERT_EQ(container.transform().children().size(), 1u);
  EXPECT_TRUE(firePos.transform().children().empty());

  egg.transform().SetParent(nullptr);
  ExpectNear(egg.transform().position(), before);
  // With no parent, local and world rotation are the same number.
  EXPECT_NEAR(egg.transform().localRotation(), 30, 1e-4f);
}

TEST_F(TransformTest, UpFollowsTheRotationAboutZ) {
  struct Case {
    float degrees;
    Vector3 up;
  };
  // For an angle a, up is (-sin a, cos a), so positive angles turn counter-clockwise. At -75 that
  // gives (0.966, 0.259), pointing mostly to the right.
  const Case cases[] = {
      {0, {0, 1, 0}},
      {90, {-1, 0, 0}},
      {-90, {1, 0, 0}},
      {180, {0, -1, 0}},
      {-75, {0.9659258f, 0.2588190f, 0}},
  };
  GameObject& cannon = world().CreateObject("Cannon");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.degrees);
    cannon.transform().SetRotation(c.degrees);
    ExpectNear(cannon.transform().up(), c.up);
  }
}

// Each case reads the egg's world placement first, so a stale kept value would show.
TEST_F(TransformTest, AChildFollowsEveryChangeAboveIt) {
  struct Case {
    const char* change;
    std::function<void(Transform& container, Transform& row)> apply;
    Vector3 eggPosition;
    float eggRotation;
  };
  // Everything starts at the origin with the egg at x 0.5, so each expected value shows one change
  // alone: a quarter turn of the container takes (0.5, 0) to (0, 0.5), and doubling its scale
  // takes it to (1, 0).
  const Case cases[] = {
      {"container moved",
       [](Transform& container, Transform&) {
         container.SetPosition({1, 2, 0});
       },
       {1.5f, 2, 0},
       0},
      {"container turned",
       [](Transform& container, Transform&) { container.SetLocalRotation(90); },
       {0, 0.5f, 0},
       90},
      {"container scaled",
       [](Transform& container, Transform&) {
         container.SetLocalScale({2, 2, 1});
       },
       {1, 0, 0},
       0},
      {"row moved",
       [](Transform&, Transform& row) {
         row.SetLocalPosition({0, -1, 0});
       },
       {0.5f, -1, 0},
       0},
      {"row turned in the world",
       [](Transform&, Transform& row) { row.SetRotation(-90); },
       {0, -0.5f, 0},
       -90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    GameObject& container = world().CreateObject("EggContainer");
    GameObject& row = world().CreateObject("Row", &container);
    GameObject& egg = world().CreateObject("Egg", &row);
    egg.transform().SetLocalPosition({0.5f, 0, 0});
    ExpectNear(egg.transform().position(), {0.5f, 0, 0});

    c.apply(container.transform(), row.transform());
    ExpectNear(egg.transform().position(), c.eggPosition);
    EXPECT_NEAR(egg.transform().rotation(), c.eggRotation, 1e-4f);
    // Each case builds its own chain, so the old one is removed before the next.
    world().DestroyImmediate(container);
  }
}

TEST_F(TransformTest, AReparentedChildFollowsItsNewParentOnly) {
  GameObject& firePos = world().CreateObject("FirePos");
  GameObject& container = world().CreateObject("EggContainer");
  container.transform().SetPosition({-2, 3, 0});
  GameObject& egg = world().CreateObject("Egg", &firePos);
  egg.transform().SetLocalPosition({0, 1, 0});
  ExpectNear(egg.transform().position(), {0, 1, 0});

  // Passing false keeps the local values instead of the world placement, so the egg jumps to (-2,
  // 3) + (0, 1) = (-2, 4).
  egg.transform().SetParent(&container.transform(), false);
  ExpectNear(egg.transform().position(), {-2, 4, 0});

  // Moving the former parent must leave no trace. The half turn of the new one flips the egg's
  // offset to (0, -1), which puts it at (-2, 2).
  firePos.transform().SetPosition({5, 5, 0});
  container.transform().SetRotation(180);
  ExpectNear(egg.transform().position(), {-2, 2, 0});
  ExpectNear(egg.transform().up(), {0, -1, 0});
}

TEST_F(TransformTest, ChildrenOfADestroyedObjectStopFollowingWhatWasAboveIt) {
  GameObject& container = world().CreateObject("EggContainer");
  GameObject& row = world().CreateObject("Row", &container);
  row.transform().SetLocalPosition({0, -1, 0});
  GameObject& egg = world().CreateObject("Egg", &row);
  egg.transform().SetLocalPosition({0.5f, 0, 0});
  GameObject& sibling = world().CreateObject("Sibling", &container);
  sibling.transform().SetLocalPosition({0, 2, 0});
  ExpectNear(egg.transform().position(), {0.5f, -1, 0});

  world().DestroyImmediate(row);
  container.transform().SetPosition({3, 0, 0});

  // With its parent gone the egg falls back on its local values alone, so the container's move to
  // x 3 does not reach it. The sibling, still attached, gets (3, 0) + (0, 2).
  ExpectNear(egg.transform().position(), {0.5f, 0, 0});
  ExpectNear(sibling.transform().position(), {3, 2, 0});
  ASSERT_EQ(container.transform().children().size(), 1u);
  EXPECT_EQ(container.transform().children()[0], &sibling.transform());
}

// A kept placement must be the very floats a freshly built chain works out, since dumps and
// pictures are compared byte for byte.
TEST_F(TransformTest, ADeepChainReadsTheSameAsOneBuiltFresh) {
  constexpr int kDepth = 12;
  // Only the first link's rotation and the middle link's x differ between calls; the other values
  // are fixed, so two chains given the same arguments must agree throughout.
  auto makeChain = [this](float rootRotation, float middleX) {
    std::vector<Transform*> chain;
    GameObject* parent = nullptr;
    for (int i = 0; i < kDepth; ++i) {
      GameObject& link = world().CreateObject("Link", parent);
      link.transform().SetLocalPosition({i == kDepth / 2 ? middleX : 0.35f, -0.624f, 0.1f});
      link.transform().SetLocalRotation(i == 0 ? rootRotation : 7.5f);
      link.transform().SetLocalScale({1.05f, 0.95f, 1});
      chain.push_back(&link.transform());
      parent = &link;
    }
    return chain;
  };

  const std::vector<Transform*> kept = makeChain(0, 0.35f);
  // Reading each link gives it a placement to remember. The root is then turned and just the last
  // link read, and after that the middle is moved, so some links have to renew their values twice
  // and others once.
  for (Transform* link : kept) (void)link->position();
  kept.front()->SetLocalRotation(33);
  (void)kept.back()->position();
  Vector3 middle = kept[kDepth / 2]->localPosition();
  middle.x = -1.25f;
  kept[kDepth / 2]->SetLocalPosition(middle);

  const std::vector<Transform*> fresh = makeChain(33, -1.25f);
  for (int i = 0; i < kDepth; ++i) {
    SCOPED_TRACE(i);
    // Exact equality is meant here: a tolerance would hide a kept value that was worked out by a
    // different order of float operations.
    EXPECT_EQ(kept[i]->position().x, fresh[i]->position().x);
    EXPECT_EQ(kept[i]->position().y, fresh[i]->position().y);
    EXPECT_EQ(kept[i]->position().z, fresh[i]->position().z);
    EXPECT_EQ(kept[i]->rotation(), fresh[i]->rotation());
    EXPECT_EQ(kept[i]->up().x, fresh[i]->up().x);
    EXPECT_EQ(kept[i]->lossyScale().y, fresh[i]->lossyScale().y);
  }
}

TEST_F(TransformTest, ReparentingUnderAnOwnDescendantIsRefused) {
  GameObject& parent = world().CreateObject("Parent");
  GameObject& child = world().CreateObject("Child", &parent);
  // Accepting this would make a loop with no root, and a walk up the parents would never end. The
  // call must leave both links as they were.
  parent.transform().SetParent(&child.transform());
  EXPECT_EQ(parent.transform().parent(), nullptr);
  EXPECT_EQ(child.transform().parent(), &parent.transform());
}

}  // namespace
}  // namespace nestfall
