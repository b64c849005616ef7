#include "platform/core/transform.h"

#include <gtest/gtest.h>

#include "engine_fixture.h"

namespace nestfall {
namespace {

using TransformTest = testing::EngineTest;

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

  egg.transform().SetParent(&container.transform());
  ExpectNear(egg.transform().position(), before);
  EXPECT_NEAR(egg.transform().rotation(), 30, 1e-4f);
  EXPECT_EQ(egg.transform().parent(), &container.transform());
  ASSERT_EQ(container.transform().children().size(), 1u);
  EXPECT_TRUE(firePos.transform().children().empty());

  egg.transform().SetParent(nullptr);
  ExpectNear(egg.transform().position(), before);
  EXPECT_NEAR(egg.transform().localRotation(), 30, 1e-4f);
}

TEST_F(TransformTest, UpFollowsTheRotationAboutZ) {
  struct Case {
    float degrees;
    Vector3 up;
  };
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

TEST_F(TransformTest, ReparentingUnderAnOwnDescendantIsRefused) {
  GameObject& parent = world().CreateObject("Parent");
  GameObject& child = world().CreateObject("Child", &parent);
  parent.transform().SetParent(&child.transform());
  EXPECT_EQ(parent.transform().parent(), nullptr);
  EXPECT_EQ(child.transform().parent(), &parent.transform());
}

}  // namespace
}  // namespace nestfall
