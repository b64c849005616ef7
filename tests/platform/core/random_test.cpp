#include "platform/core/random.h"

#include <gtest/gtest.h>

#include <set>

namespace nestfall {
namespace {

TEST(RandomTest, IntegerDrawsIncludeTheLowEndAndExcludeTheHigh) {
  Random random(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) seen.insert(random.Range(15, 25));
  EXPECT_EQ(*seen.begin(), 15);
  EXPECT_EQ(*seen.rbegin(), 24);
  EXPECT_EQ(seen.size(), 10u);
  EXPECT_EQ(random.Range(3, 3), 3);
}

TEST(RandomTest, FloatDrawsStayWithinBothEnds) {
  Random random(7);
  float low = 1e9f;
  float high = -1e9f;
  for (int i = 0; i < 20000; ++i) {
    const float value = random.Range(90.0f, 120.0f);
    low = std::min(low, value);
    high = std::max(high, value);
  }
  EXPECT_GE(low, 90.0f);
  EXPECT_LE(high, 120.0f);
  EXPECT_LT(low, 90.1f);
  EXPECT_GT(high, 119.9f);
  EXPECT_EQ(random.Range(40.0f, 40.0f), 40.0f);
}

TEST(RandomTest, TheSameSeedGivesTheSameDraws) {
  Random first(99);
  Random second(99);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(first.Range(0, 1000), second.Range(0, 1000));
}

}  // namespace
}  // namespace nestfall
