/*
 * Checks that a level tile turns a star count from 0 to 3 into the right set of visible star
 * objects and ignores other counts. The fixture builds one tile with six star objects and links
 * them to its LevelData; the tests call SetStar and read the visibility back through Showing.
 */
#include <gtest/gtest.h>

#include <array>
#include <climits>

#include "engine_fixture.h"
#include "puzzle/level_data.h"

namespace nestfall {
namespace {

using Shown = std::array<bool, 6>;  // star1BG, star2BG, star3BG, star1, star2, star3

class LevelDataTest : public testing::EngineTest {
 protected:
  LevelDataTest() : stars_(world().CreateObject("Level_1").AddComponent<LevelData>()) {
    GameObject& tile = stars_.gameObject();
    // The order matches that of Shown.
    Ref<GameObject>* slots[] = {&stars_.star1BG, &stars_.star2BG, &stars_.star3BG,
                                &stars_.star1,   &stars_.star2,   &stars_.star3};
    for (Ref<GameObject>* slot : slots) *slot = RefTo(world().CreateObject("star", &tile));
  }

  Shown Showing() const {
    return {stars_.star1BG->activeSelf(), stars_.star2BG->activeSelf(),
            stars_.star3BG->activeSelf(), stars_.star1->activeSelf(),
            stars_.star2->activeSelf(),   stars_.star3->activeSelf()};
  }

  LevelData& stars_;
};

TEST_F(LevelDataTest, EachStarCountShowsItsFilledStarsThenEmptySlots) {
  struct Case {
    int star;
    Shown shown;
  };
  // A filled star replaces the background in its place, so one star shows star1 and the
  // backgrounds of the other two. A count of 0 hides the backgrounds as well.
  const Case cases[] = {
      {0, {false, false, false, false, false, false}},
      {1, {false, true, true, true, false, false}},
      {2, {false, false, true, true, true, false}},
      {3, {false, false, false, true, true, true}},
  };
  // Every count from every other count, so no row depends on what was shown before.
  for (const Case& from : cases) {
    for (const Case& to : cases) {
      SCOPED_TRACE(::testing::Message() << from.star << " then " << to.star);
      stars_.SetStar(from.star);
      stars_.SetStar(to.star);
      EXPECT_EQ(Showing(), to.shown);
    }
  }
}

TEST_F(LevelDataTest, CountsOutsideZeroToThreeChangeNothing) {
  // Several starting counts are needed to tell ignoring from clamping: 4 clamped to 3 would go
  // unnoticed from 3 but not from 0 or 2.
  for (const int start : {0, 2, 3}) {
    stars_.SetStar(start);
    const Shown before = Showing();
    for (const int star : {-1, 4, 5, 100, INT_MIN, INT_MAX}) {
      SCOPED_TRACE(::testing::Message() << start << " then " << star);
      stars_.SetStar(star);
      EXPECT_EQ(Showing(), before);
    }
  }
}

TEST_F(LevelDataTest, AStarObjectTheSceneLacksIsSkipped) {
  // Two stars call for star1, star2 and the third background. With star2 gone, the steps after it
  // must still run and its background must still be hidden.
  world().DestroyImmediate(*stars_.star2);
  stars_.SetStar(2);
  EXPECT_TRUE(stars_.star1->activeSelf());
  EXPECT_TRUE(stars_.star3BG->activeSelf());
  EXPECT_FALSE(stars_.star2BG->activeSelf());
}

}  // namespace
}  // namespace nestfall
