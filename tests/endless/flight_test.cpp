#include <gtest/gtest.h>

#include "board/lattice.h"
#include "endless/cannon_fixture.h"

namespace nestfall {
namespace {

/// A wide row of five eggs of colour 0 at world y 0, x = 0, 0.7, ... 2.8; the cells under it are
/// free. A shot at the midpoint of two of its eggs touches the wall without a free cell there.
class FlightTest : public testing::CannonTest {
 protected:
  static constexpr Vector3 kBetweenEggs{1.05f, 0, 0};

  FlightTest() {
    for (int k = 0; k < 5; ++k) AddEgg({kColumnPitch * static_cast<float>(k), 0, 0}, 0);
  }

  /// A flying egg of colour 1 whose last frame went from `from` to `to`, flight enabled.
  EggController& Shot(Vector3 from, Vector3 to) {
    GameObject& shot = world().Instantiate(FlyingTemplate(1), to);
    auto& flight = *shot.GetComponent<EggController>();
    flight.enabled = true;
    flight.prePos = from;
    return flight;
  }

  [[nodiscard]] std::size_t BoardSize() const { return game().listEgg.size(); }
};

TEST_F(FlightTest, TheStartStepTakesTheCurrentPosition) {
  EggController& flight = Shot({0, 0, 0}, {-2, -4, 0});
  flight.Start();
  EXPECT_EQ(flight.prePos, Vector3(-2, -4, 0));
}

TEST_F(FlightTest, AShotAboveTheUpperPlayLimitIsDiscardedUnplaced) {
  AddEgg({0, 9.5f, 0}, 1);
  EggController& above = Shot({0, 9.0f, 0}, {0.35f, 9.11f, 0});
  const Ref<GameObject> shot = RefTo(above.gameObject());
  above.Update();
  EXPECT_FALSE(shot);
  EXPECT_EQ(BoardSize(), 6u);
  EXPECT_EQ(above.prePos, Vector3(0, 9.0f, 0)) << "not updated in the frame that ends the shot";

  EggController& atLimit = Shot({-2, 9.0f, 0}, {-2, kUpperPlayLimit, 0});
  atLimit.Update();
  EXPECT_TRUE(RefTo(atLimit.gameObject())) << "the limit itself is still in play";
}

TEST_F(FlightTest, ALandingRemovesTheShotAtOnce) {
  EggController& flight = Shot({0.35f, -2, 0}, {0.35f, -0.5f, 0});
  const Ref<GameObject> shot = RefTo(flight.gameObject());
  flight.Update();
  EXPECT_FALSE(shot);
  EXPECT_EQ(BoardSize(), 6u);
  EXPECT_EQ(EggStateOf(*game().listEgg.back()).eggIndex, 1) << "placed with the shot's kind";
  EXPECT_EQ(flight.prePos, Vector3(0.35f, -2, 0));
}

TEST_F(FlightTest, NoContactMakesNoProbes) {
  // A probe at t = 0.9, at (1.05, -0.3), would find the free cell under the row.
  const Vector3 current{1.05f, -2, 0};
  const Vector3 probe{1.05f, -0.3f, 0};
  EggController& flight = Shot((probe - current * 0.9f) / 0.1f, current);
  flight.Update();
  EXPECT_TRUE(RefTo(flight.gameObject()));
  EXPECT_EQ(BoardSize(), 5u);
  EXPECT_EQ(flight.prePos, current);
}

TEST_F(FlightTest, ContactWithoutAFreeCellProbesBackAlongTheLastFrame) {
  EggController& flight = Shot({1.05f, -3, 0}, kBetweenEggs);
  const Ref<GameObject> shot = RefTo(flight.gameObject());
  flight.Update();
  EXPECT_FALSE(shot) << "placed by the probe at t = 0.9";
  ASSERT_EQ(BoardSize(), 6u);
  const Vector3 placed = game().listEgg.back()->transform().position();
  EXPECT_NEAR(placed.x, 1.05f, 1e-5f);
  EXPECT_NEAR(placed.y, -kRowPitch, 1e-5f);
  EXPECT_EQ(flight.prePos, Vector3(1.05f, -3, 0));
}

TEST_F(FlightTest, ProbingStopsAtTheFirstProbeWithoutContact) {
  // t = 0.9 probes (1.05, -1), touching nothing; t = 0.8 would land beside the lone egg.
  AddEgg({0.7f, -2, 0}, 2);
  EggController& flight = Shot({1.05f, -10, 0}, kBetweenEggs);
  flight.Update();
  EXPECT_TRUE(RefTo(flight.gameObject()));
  EXPECT_EQ(BoardSize(), 6u);
  EXPECT_EQ(flight.prePos, kBetweenEggs);
}

TEST_F(FlightTest, AShotWhoseProbesAllTouchWithoutAFreeCellFliesOn) {
  // The whole last frame ran between the centres of two eggs of the row.
  EggController& flight = Shot({0.7f, 0, 0}, kBetweenEggs);
  flight.Update();
  EXPECT_TRUE(RefTo(flight.gameObject()));
  EXPECT_EQ(BoardSize(), 5u);
  EXPECT_EQ(flight.prePos, kBetweenEggs);
}

TEST_F(FlightTest, AGrenadeExplodesOnContactAndIsRemovedAtOnce) {
  GameObject& far = world().Instantiate(FlyingTemplate(kGrenadeEgg), {0, -0.36f, 0});
  auto& farFlight = *far.GetComponent<GranedaController>();
  farFlight.Update();
  EXPECT_TRUE(RefTo(far)) << "0.36 from the nearest egg: no contact";
  EXPECT_EQ(BoardSize(), 5u);

  GameObject& near = world().Instantiate(FlyingTemplate(kGrenadeEgg), {0, -0.35f, 0});
  near.GetComponent<GranedaController>()->Update();
  EXPECT_FALSE(RefTo(near));
  EXPECT_EQ(BoardSize(), 0u) << "the whole row lay within the blast";
}

}  // namespace
}  // namespace nestfall
