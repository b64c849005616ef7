/*
 * Checks, over a table of shot counts on both sides of the two limits, which star count a clear
 * can still earn and the last shot that earns it.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "feel/puzzle_feel.h"

namespace nestfall {
namespace {

// A level whose clear earns 3 stars under 10 shots and 2 under 15.
constexpr int kForStar2 = 15;
constexpr int kForStar3 = 10;

struct NextStarCase {
  int shots;
  PuzzleFeel::NextStar expected;
};

void PrintTo(const NextStarCase& c, std::ostream* os) { *os << c.shots << " shots"; }

class NextStarTest : public ::testing::TestWithParam<NextStarCase> {};

TEST_P(NextStarTest, NamesTheBestStarsStillToBeHadAndTheLastShotThatEarnsThem) {
  EXPECT_EQ(PuzzleFeel::NextStarFor(GetParam().shots, kForStar2, kForStar3), GetParam().expected);
}

// Both limits are exclusive: 9 shots still allow 3 stars, 10 drops to 2 with shot 14 the last, and
// 15 gives {1, 0}.
INSTANTIATE_TEST_SUITE_P(Shots, NextStarTest,
                         ::testing::Values(NextStarCase{0, {3, 9}}, NextStarCase{9, {3, 9}},
                                           NextStarCase{10, {2, 14}}, NextStarCase{14, {2, 14}},
                                           NextStarCase{15, {1, 0}}, NextStarCase{40, {1, 0}}));

}  // namespace
}  // namespace nestfall
