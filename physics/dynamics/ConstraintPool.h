#pragma once

#include <cstddef>
#include <cstdint>

// Fixed-size block allocator for constraints, which are made and deleted every step. Freed
// blocks are reused last in, first out; when a pool runs dry a growable pool chains an overflow
// pool, which is released again as soon as it is the last in the chain and wholly free.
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

  ConstraintPool* GetNext() const { return m_Next; }

 private:
  bool Contains(const void* block) const;
  bool IsWhollyFree() const;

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
};

// The two program-wide pools, made on first use and never destroyed.
ConstraintPool& ContactConstraintPool();
ConstraintPool& FrictionConstraintPool();
