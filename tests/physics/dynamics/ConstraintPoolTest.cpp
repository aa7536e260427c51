#include <gtest/gtest.h>

#include <vector>

#include "physics/dynamics/ConstraintPool.h"

namespace {

constexpr int kBlock = 32;

TEST(ConstraintPoolTest, OverflowChainsOnePoolAndReleasesItWhenEmptiedAgain) {
  ConstraintPool pool(kBlock);
  std::vector<void*> blocks;
  for (int i = 0; i < 1000; ++i) blocks.push_back(pool.Allocate(kBlock));
  EXPECT_EQ(pool.GetNext(), nullptr);
  blocks.push_back(pool.Allocate(kBlock));
  ASSERT_NE(pool.GetNext(), nullptr);
  EXPECT_EQ(pool.GetNext()->GetNext(), nullptr);

  for (void* block : blocks) pool.Free(block);
  EXPECT_EQ(pool.GetNext(), nullptr);
}

TEST(ConstraintPoolTest, OverflowPoolStaysWhileAnyOfItsBlocksIsOut) {
  ConstraintPool pool(kBlock, 2);
  void* a = pool.Allocate(kBlock);
  void* b = pool.Allocate(kBlock);
  void* c = pool.Allocate(kBlock);
  void* d = pool.Allocate(kBlock);
  pool.Free(c);
  EXPECT_NE(pool.GetNext(), nullptr);
  pool.Free(a);
  pool.Free(b);
  EXPECT_NE(pool.GetNext(), nullptr);
  pool.Free(d);
  EXPECT_EQ(pool.GetNext(), nullptr);
}

TEST(ConstraintPoolTest, FreedBlocksAreReusedLastInFirstOut) {
  ConstraintPool pool(kBlock);
  void* a = pool.Allocate(kBlock);
  void* b = pool.Allocate(kBlock);
  pool.Free(a);
  pool.Free(b);
  EXPECT_EQ(pool.Allocate(kBlock), b);
  EXPECT_EQ(pool.Allocate(kBlock), a);
}

TEST(ConstraintPoolTest, OtherSizesAndNullGoToTheHeap) {
  ConstraintPool pool(kBlock, 1, false);
  void* odd = pool.Allocate(kBlock + 8);
  ASSERT_NE(odd, nullptr);
  pool.Free(odd);
  pool.Free(nullptr);
  void* only = pool.Allocate(kBlock);
  EXPECT_NE(only, nullptr);
  EXPECT_EQ(pool.Allocate(kBlock), nullptr) << "a full pool that may not grow";
  pool.Free(only);
}

}  // namespace
