#include <gtest/gtest.h>

#include <ostream>

#include "feel/puzzle_feel.h"

namespace nestfall {
namespace {

// A level whose clear earns 3 stars under 10 shots and 2 under 15.
constexpr int kForStar2 = 15;
constexpr int kForStar3 = 10;

struct MeterCase {
  int shots;
  PuzzleFeel::StarMeter expected;
};

void PrintTo(const MeterCase& c, std::ostream* os) { *os << c.shots << " shots"; }

class StarMeterTest : public ::testing::TestWithParam<MeterCase> {};

TEST_P(StarMeterTest, EmptiesShotByShotForThreeStarsThenForTwo) {
  EXPECT_EQ(PuzzleFeel::StarMeterFor(GetParam().shots, kForStar2, kForStar3), GetParam().expected);
}

// Nine shots may clear for three stars (the tenth would take one away), then four more for two.
INSTANTIATE_TEST_SUITE_P(Shots, StarMeterTest,
                         ::testing::Values(MeterCase{0, {3, 9, 1}}, MeterCase{3, {3, 6, 6.0f / 9}},
                                           MeterCase{8, {3, 1, 1.0f / 9}}, MeterCase{9, {3, 0, 0}},
                                           MeterCase{10, {2, 4, 1}}, MeterCase{12, {2, 2, 0.5f}},
                                           MeterCase{14, {2, 0, 0}}, MeterCase{15, {1, 0, 0}},
                                           MeterCase{40, {1, 0, 0}}));

}  // namespace
}  // namespace nestfall
