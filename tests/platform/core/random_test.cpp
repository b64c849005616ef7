/*
 * Checks the range rules of Random and the exact numbers it draws from a seed. Integer ranges
 * leave out the high end, while float draws may lie anywhere between both ends. The sequence test
 * compares stored draws for several seeds, so changing the generator, the mapping to a range or
 * the number of values a draw consumes can break it.
 */
#include "platform/core/random.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <ostream>
#include <set>
#include <utility>

namespace nestfall {
namespace {

TEST(RandomTest, IntegerDrawsIncludeTheLowEndAndExcludeTheHigh) {
  Random random(7);
  std::set<int> seen;
  // With 2000 draws over ten values, each from 15 to 24 turns up; the fixed seed makes the outcome
  // repeatable.
  for (int i = 0; i < 2000; ++i) seen.insert(random.Range(15, 25));
  EXPECT_EQ(*seen.begin(), 15);
  EXPECT_EQ(*seen.rbegin(), 24);
  EXPECT_EQ(seen.size(), 10u);
  // An empty range returns its low end.
  EXPECT_EQ(random.Range(3, 3), 3);
}

TEST(RandomTest, FloatDrawsStayWithinBothEnds) {
  Random random(7);
  // Both start far outside the range, so the first draw replaces them.
  float low = 1e9f;
  float high = -1e9f;
  for (int i = 0; i < 20000; ++i) {
    const float value = random.Range(90.0f, 120.0f);
    low = std::min(low, value);
    high = std::max(high, value);
  }
  EXPECT_GE(low, 90.0f);
  EXPECT_LE(high, 120.0f);
  // Among 20000 draws over a span of 30, about 67 are expected within 0.1 of each end, so the
  // extremes must come this close.
  EXPECT_LT(low, 90.1f);
  EXPECT_GT(high, 119.9f);
  EXPECT_EQ(random.Range(40.0f, 40.0f), 40.0f);
}

// The draws a seed gives are part of the game: a replay or a seeded run must play the same on
// every compiler and standard library. These were worked out from the generator's outputs.
struct SeededDraws {
  std::uint32_t seed;
  std::array<int, 12> integers;  // three each from [0, 7), [15, 25), [-3, 4), [0, 1000000007)
  float wide;                    // then one from [90, 120]
  float unit;                    // and one from [-1, 1]
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SeededDraws; failures then name the seed.
void PrintTo(const SeededDraws& c, std::ostream* os) { *os << "seed " << c.seed; }

class RandomSequenceTest : public ::testing::TestWithParam<SeededDraws> {};

TEST_P(RandomSequenceTest, ASeedGivesTheSameDrawsEverywhere) {
  const SeededDraws& expected = GetParam();
  Random random(expected.seed);
  constexpr std::array<std::pair<int, int>, 4> kRanges{
      {{0, 7}, {15, 25}, {-3, 4}, {0, 1000000007}}};
  std::array<int, 12> integers{};
  for (std::size_t i = 0; i < integers.size(); ++i) {
    // i / 3 picks the range: draws 0 to 2 use the first and 9 to 11 the fourth. The order matters,
    // since each draw continues from the state the last one left.
    integers[i] = random.Range(kRanges[i / 3].first, kRanges[i / 3].second);
  }
  EXPECT_EQ(integers, expected.integers);
  // Compared exactly, without a tolerance, because a replay needs identical values.
  EXPECT_EQ(random.Range(90.0f, 120.0f), expected.wide);
  EXPECT_EQ(random.Range(-1.0f, 1.0f), expected.unit);
}

// The seeds include both ends of the 32-bit range, 0 and 4294967295.
INSTANTIATE_TEST_SUITE_P(
    Seeds, RandomSequenceTest,
    ::testing::Values(SeededDraws{0,
                                  {4, 3, 0, 15, 18, 24, 3, 0, 1, 678185669, 774094087, 650906859},
                                  103.127617f,
                                  -0.4049308f},
                      SeededDraws{19,
                                  {6, 0, 5, 15, 19, 24, -2, 1, -2, 901820212, 356480440, 172715542},
                                  110.159309f,
                                  -0.764928877f},
                      SeededDraws{4294967295u,
                                  {2, 5, 2, 24, 15, 15, 0, 2, 3, 217888025, 166321773, 547668708},
                                  110.864967f,
                                  -0.707765698f}));

TEST(RandomTest, AnySpanOfIntegersIsDrawnWithoutOverflow) {
  Random random(5);
  for (int i = 0; i < 100; ++i) {
    // The span here is 4294967295, more than an int can hold, so high minus low must not be
    // computed in int.
    const int value =
        random.Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    EXPECT_LT(value, std::numeric_limits<int>::max());
  }
}

TEST(RandomTest, TheSameSeedGivesTheSameDraws) {
  Random first(99);
  Random second(99);
  // The draws are interleaved, so two generators sharing state would give different values.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(first.Range(0, 1000), second.Range(0, 1000));
}

}  // namespace
}  // namespace nestfall
