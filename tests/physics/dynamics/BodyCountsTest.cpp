#include <gtest/gtest.h>

#include <map>
#include <random>
#include <vector>

#include "physics/dynamics/BodyCounts.h"

namespace {

// Addresses stand in for bodies: the table never reads through them. Bodies 16 bytes apart fill
// neighbouring slots, so removals have long probe runs to repair.
class BodyCountsTest : public ::testing::Test {
 protected:
  RigidBody* Body(int i) { return reinterpret_cast<RigidBody*>(m_Storage.data() + 16 * i); }

  void ExpectSame(const BodyCounts& counts, const std::map<RigidBody*, int>& expected) {
    ASSERT_EQ(counts.Size(), expected.size());
    std::map<RigidBody*, int> listed;
    for (const auto& entry : counts) listed[entry.first] += entry.second;
    EXPECT_EQ(listed, expected);
    for (int i = 0; i < kBodies; ++i) {
      const auto found = expected.find(Body(i));
      EXPECT_EQ(counts.CountOf(Body(i)), found == expected.end() ? 0 : found->second) << i;
    }
  }

  static constexpr int kBodies = 300;
  std::vector<char> m_Storage = std::vector<char>(16 * kBodies);
};

TEST_F(BodyCountsTest, FollowsAnOrderedMapThroughRandomAddsReleasesAndErasures) {
  BodyCounts counts;
  std::map<RigidBody*, int> expected;
  std::mt19937 random(7);
  // Half the time one of the last two bodies again, as a contact's constraints come in runs on
  // the same pair.
  RigidBody* recent[2] = {Body(0), Body(1)};
  for (int step = 0; step < 20000; ++step) {
    RigidBody* body =
        (random() % 2 == 0) ? recent[random() % 2] : Body(static_cast<int>(random() % kBodies));
    recent[1] = recent[0];
    recent[0] = body;
    switch (random() % 4) {
      case 0:
      case 1:
        counts.Add(body, 1);
        ++expected[body];
        break;
      case 2: {
        const auto found = expected.find(body);
        const bool last = found != expected.end() && found->second == 1;
        EXPECT_EQ(counts.Release(body), last);
        if (found != expected.end() && --found->second == 0) expected.erase(found);
        break;
      }
      default:
        counts.Erase(body);
        expected.erase(body);
    }
    if (step % 1000 == 0) ExpectSame(counts, expected);
  }
  ExpectSame(counts, expected);
}

TEST_F(BodyCountsTest, PairsCountedTwiceInARowKeepTheirCountsAsTheTableGrows) {
  // A contact point counts its two bodies for its normal and again for its friction, and
  // counting the second of a new pair may grow the table between. One body ahead of the pairs
  // or none moves where the growth falls.
  for (int ahead = 0; ahead < 2; ++ahead) {
    BodyCounts counts;
    std::map<RigidBody*, int> expected;
    if (ahead == 1) {
      counts.Add(Body(0), 1);
      expected[Body(0)] = 1;
    }
    for (int i = 1; i + 1 < kBodies; i += 2) {
      for (int constraint = 0; constraint < 2; ++constraint) {
        counts.Add(Body(i), 1);
        counts.Add(Body(i + 1), 1);
      }
      expected[Body(i)] = expected[Body(i + 1)] = 2;
    }
    ExpectSame(counts, expected);
  }
}

TEST_F(BodyCountsTest, MergedCountsAddUpAndClearEmpties) {
  BodyCounts a, b;
  for (int i = 0; i < 100; ++i) a.Add(Body(i), i + 1);
  for (int i = 50; i < 150; ++i) b.Add(Body(i), 2);
  for (const auto& entry : b) a.Add(entry.first, entry.second);
  EXPECT_EQ(a.Size(), 150u);
  EXPECT_EQ(a.CountOf(Body(10)), 11);
  EXPECT_EQ(a.CountOf(Body(60)), 63);
  EXPECT_EQ(a.CountOf(Body(120)), 2);
  a.Clear();
  EXPECT_TRUE(a.IsEmpty());
  EXPECT_FALSE(a.Contains(Body(10)));
  EXPECT_FALSE(a.Release(Body(10)));
  EXPECT_FALSE(a.begin() != a.end());
}

TEST_F(BodyCountsTest, ClearedTablesServeAgain) {
  // A small table keeps its storage through Clear and a large one gives it up; both must count
  // afresh afterwards, starting with the bodies counted last before.
  for (int bodies : {3, 200}) {
    BodyCounts counts;
    for (int i = 0; i < bodies; ++i) counts.Add(Body(i), 1);
    counts.Clear();
    for (int i = bodies - 1; i < 2 * bodies - 1; ++i) counts.Add(Body(i), 2);
    EXPECT_EQ(counts.Size(), static_cast<size_t>(bodies));
    EXPECT_EQ(counts.CountOf(Body(0)), 0);
    int visited = 0;
    for (const auto& entry : counts) {
      EXPECT_EQ(entry.second, 2);
      ++visited;
    }
    EXPECT_EQ(visited, bodies);
  }
}

}  // namespace
