/*
 * Checks the scenes' random numbers: the fixed sequence that follows from a seed, and the mapping
 * of its values onto a range. The generator's state is shared by all its functions, so each test
 * seeds it before drawing.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "demo/builders/SceneRandom.h"

namespace {

std::vector<int> Draw(std::uint32_t seed, int count) {
  SeedSceneRandom(seed);
  std::vector<int> values;
  for (int i = 0; i < count; ++i) values.push_back(NextSceneRandom());
  return values;
}

// The first seed whose first value leaves the given remainder modulo 1001.
std::uint32_t SeedGivingRemainder(int remainder) {
  // The search itself draws from the generator, so the callers seed again with the result to get
  // the wanted value as their next one.
  for (std::uint32_t seed = 1;; ++seed) {
    SeedSceneRandom(seed);
    if (NextSceneRandom() % 1001 == remainder) return seed;
  }
}

TEST(SceneRandomTest, ClassicSequenceFromSeedOne) {
  EXPECT_EQ(Draw(1, 5), (std::vector<int>{16838, 5758, 10113, 17515, 31051}));
}

TEST(SceneRandomTest, ReseedingRepeatsTheSequenceAndValuesStayInFifteenBits) {
  const std::vector<int> first = Draw(100, 1000);
  EXPECT_EQ(Draw(100, 1000), first);
  EXPECT_NE(Draw(101, 1000), first);
  for (int value : first) {
    EXPECT_GE(value, 0);
    EXPECT_LE(value, kSceneRandomMax);
  }
}

TEST(SceneRandomTest, RandomRangeReachesBothEndsInThousandthSteps) {
  SeedSceneRandom(SeedGivingRemainder(0));
  EXPECT_FLOAT_EQ(RandomRange(5.0f, 7.0f), 5.0f);
  SeedSceneRandom(SeedGivingRemainder(1000));
  EXPECT_FLOAT_EQ(RandomRange(5.0f, 7.0f), 7.0f);
  // Remainder 500 of 1000 lies halfway: 5 + 2 * 0.5 = 6.
  SeedSceneRandom(SeedGivingRemainder(500));
  EXPECT_FLOAT_EQ(RandomRange(5.0f, 7.0f), 6.0f);
}

TEST(SceneRandomTest, RandomRangeStaysInsideItsBounds) {
  SeedSceneRandom(7);
  for (int i = 0; i < 5000; ++i) {
    const float value = RandomRange(-3.0f, 2.0f);
    ASSERT_GE(value, -3.0f);
    ASSERT_LE(value, 2.0f);
  }
}

}  // namespace
