/*
 * Checks how a pool of fixed-size blocks grows by chaining further pools, which free block it
 * hands out next and when a chained pool is released. The tests see the chain only through
 * GetNext, so the first pool is never counted, and they use small capacities to make clear which
 * pool each block came from.
 */
#include <gtest/gtest.h>

#include <vector>

#include "physics/dynamics/ConstraintPool.h"

namespace {

constexpr int kBlock = 32;

// The default capacity is 1000, so only the 1001st block needs a second pool. It is also freed
// last, which empties that pool.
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

// With two blocks per pool, a and b fill the first and c and d the second. Emptying the first
// releases nothing; the second goes only once both c and d are back.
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

int ChainedPools(const ConstraintPool& pool) {
  int count = 0;
  for (const ConstraintPool* next = pool.GetNext(); next != nullptr; next = next->GetNext()) {
    ++count;
  }
  return count;
}

// Five pools of two blocks: blocks[2k] and blocks[2k + 1] come from pool k.
std::vector<void*> FillFivePools(ConstraintPool& pool) {
  // The pairing holds only for a capacity of 2 and with no block out at the start.
  std::vector<void*> blocks;
  for (int i = 0; i < 10; ++i) blocks.push_back(pool.Allocate(kBlock));
  return blocks;
}

// The blocks are freed in the order 7, 2, 6, so one last-in-first-out list across the chain would
// return 6 first. Getting 2 shows that position in the chain decides first and recency only within
// a pool.
TEST(ConstraintPoolTest, LongChainGivesTheFrontmostFreeBlockFirst) {
  ConstraintPool pool(kBlock, 2);
  std::vector<void*> blocks = FillFivePools(pool);
  ASSERT_EQ(ChainedPools(pool), 4);
  pool.Free(blocks[7]);
  pool.Free(blocks[2]);
  pool.Free(blocks[6]);
  EXPECT_EQ(pool.Allocate(kBlock), blocks[2]) << "pool 1 comes before pool 3";
  EXPECT_EQ(pool.Allocate(kBlock), blocks[6]) << "then pool 3, last in first out";
  EXPECT_EQ(pool.Allocate(kBlock), blocks[7]);
  void* fresh = pool.Allocate(kBlock);
  EXPECT_EQ(ChainedPools(pool), 5) << "every pool was full again";
  pool.Free(fresh);
  EXPECT_EQ(ChainedPools(pool), 4);
  for (void* block : blocks) pool.Free(block);
}

TEST(ConstraintPoolTest, OnlyTheLastPoolOfTheChainIsReleasedWhenEmptied) {
  ConstraintPool pool(kBlock, 2);
  std::vector<void*> blocks = FillFivePools(pool);
  // Front to back: pools 1 to 3 empty while a later pool still holds blocks, so they stay.
  for (void* block : blocks) pool.Free(block);
  // Freeing the last two blocks releases pool 4 alone. Pool 3 is now the last and empty, but
  // release looks only at the pool just emptied, so three remain.
  EXPECT_EQ(ChainedPools(pool), 3);
  // Back to front after refilling: each emptied pool is the last by then.
  std::vector<void*> again = FillFivePools(pool);
  EXPECT_EQ(ChainedPools(pool), 4);
  for (auto block = again.rbegin(); block != again.rend(); ++block) pool.Free(*block);
  EXPECT_EQ(ChainedPools(pool), 0);
}

TEST(ConstraintPoolTest, OtherSizesAndNullGoToTheHeap) {
  ConstraintPool pool(kBlock, 1, false);
  void* odd = pool.Allocate(kBlock + 8);
  ASSERT_NE(odd, nullptr);
  pool.Free(odd);
  pool.Free(nullptr);
  void* only = pool.Allocate(kBlock);
  EXPECT_NE(only, nullptr);
  // This also shows that the odd-sized block never joined the free list: had Free put it there, a
  // second block would be available.
  EXPECT_EQ(pool.Allocate(kBlock), nullptr) << "a full pool that may not grow";
  pool.Free(only);
}

}  // namespace
