#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Fixed-size block allocator for constraints, which are made and deleted every step. Freed
// blocks are reused last in, first out; when a pool runs dry a growable pool chains an overflow
// pool, which is released again as soon as it is the last in the chain and wholly free.
//
// A crowded world chains dozens of overflow pools, and every contact of a step is allocated and
// freed once, so the pool that the chain is used through keeps an index of it: which pools are
// known to be full from the front, and the pools sorted by address for finding a freed block's
// pool by bisection instead of a walk down the chain.
class ConstraintPool {
 public:
  static constexpr std::uint16_t kDefaultCapacity = 1000;

  ConstraintPool(int blockSize, std::uint16_t capacity = kDefaultCapacity, bool growable = true,
                 ConstraintPool* parent = nullptr);
  // Releases the storage and every overflow pool chained after this one.
  ~ConstraintPool();

  ConstraintPool(const ConstraintPool&) = delete;
  ConstraintPool& operator=(const ConstraintPool&) = delete;

  // A block of this pool's size, or a plain heap block for any other size; null only when the
  // pool is full and may not grow.
  void* Allocate(std::size_t size);
  // Returns a block to the pool of the chain that holds it, or to the heap; ignores null.
  void Free(void* block);

  // The overflow pool chained after this one; overflow pools are used only through the pool at
  // the head of their chain.
  ConstraintPool* GetNext() const { return m_Next; }

 private:
  bool Contains(const void* block) const;
  bool IsWhollyFree() const;
  // A block of this pool alone, or null when it has none left.
  void* TakeBlock();
  // The pool at place depth of the chain (0 is this pool).
  ConstraintPool* PoolAt(std::size_t depth) const;
  ConstraintPool* FindPoolOf(const void* block) const;
  ConstraintPool* ChainOverflowPool();
  void UnchainLastPool();

  ConstraintPool* m_Parent;
  ConstraintPool* m_Next = nullptr;
  std::uint16_t m_Capacity;
  int m_BlockSize;
  unsigned char* m_Fresh;
  unsigned char* m_End;
  std::uint16_t m_Top = 0;
  bool m_Growable;
  unsigned char* m_Storage;
  void** m_FreeStack;

  std::size_t m_Depth = 0;                 // place in the chain, 0 for a primary pool
  std::vector<ConstraintPool*> m_Chain;    // the overflow pools in chain order
  std::vector<ConstraintPool*> m_ByPlace;  // this pool and its overflow pools, by address
  std::size_t m_FirstOpen = 0;             // every pool of the chain before it is full
};
