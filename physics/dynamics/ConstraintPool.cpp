#include "physics/dynamics/ConstraintPool.h"

#include <algorithm>
#include <functional>
#include <new>

#include "physics/dynamics/PrefetchForWriting.h"

namespace {

// How many hand-outs ahead a free block is fetched.
constexpr std::uint16_t kBlocksAhead = 4;

}  // namespace

ConstraintPool::ConstraintPool(int blockSize, std::uint16_t capacity, bool growable,
                               ConstraintPool* parent)
    : m_Parent(parent),
      m_Capacity(capacity),
      m_BlockSize(blockSize),
      m_Growable(growable),
      m_Storage(static_cast<unsigned char*>(
          ::operator new(static_cast<std::size_t>(capacity) * blockSize))),
      m_FreeStack(new void*[capacity]) {
  m_Fresh = m_Storage;
  m_End = m_Storage + static_cast<std::size_t>(capacity) * blockSize;
  m_ByPlace.push_back(this);
}

ConstraintPool::~ConstraintPool() {
  delete m_Next;
  delete[] m_FreeStack;
  ::operator delete(m_Storage);
}

void* ConstraintPool::Allocate(std::size_t size) {
  if (size != static_cast<std::size_t>(m_BlockSize)) return ::operator new(size);
  // The first pool of the chain with a block to give, as a walk from the front would find it.
  for (; m_FirstOpen <= m_Chain.size(); ++m_FirstOpen) {
    if (void* block = PoolAt(m_FirstOpen)->TakeBlock()) return block;
  }
  if (!m_Growable) return nullptr;
  return ChainOverflowPool()->TakeBlock();
}

void ConstraintPool::Free(void* block) {
  if (block == nullptr) return;
  ConstraintPool* pool = FindPoolOf(block);
  if (pool == nullptr) {
    ::operator delete(block);
    return;
  }
  pool->m_FreeStack[pool->m_Top++] = block;
  m_FirstOpen = std::min(m_FirstOpen, pool->m_Depth);
  if (pool->m_Depth > 0 && pool->m_Depth == m_Chain.size() && pool->IsWhollyFree()) {
    UnchainLastPool();
  }
}

bool ConstraintPool::Contains(const void* block) const {
  const auto* address = static_cast<const unsigned char*>(block);
  return address >= m_Storage && address < m_End;
}

bool ConstraintPool::IsWhollyFree() const {
  return static_cast<std::ptrdiff_t>(m_Top) * m_BlockSize == m_Fresh - m_Storage;
}

void* ConstraintPool::TakeBlock() {
  if (m_Top > 0) {
    void* block = m_FreeStack[--m_Top];
    // Every block handed out is written through by its constraint's constructor, and in a
    // crowded step it has long left the cache. Fetching each line of the block a few hand-outs
    // ahead, for writing, lets those misses overlap the contacts made in between instead of
    // filling the store queue when the constructor writes.
    if (m_Top >= kBlocksAhead) {
      PrefetchForWriting(m_FreeStack[m_Top - kBlocksAhead], static_cast<std::size_t>(m_BlockSize));
    }
    return block;
  }
  if (m_Fresh == m_End) return nullptr;
  void* block = m_Fresh;
  m_Fresh += m_BlockSize;
  return block;
}

ConstraintPool* ConstraintPool::PoolAt(std::size_t depth) const {
  return depth == 0 ? const_cast<ConstraintPool*>(this) : m_Chain[depth - 1];
}

ConstraintPool* ConstraintPool::FindPoolOf(const void* block) const {
  const auto* address = static_cast<const unsigned char*>(block);
  // The last pool whose storage starts at or before the block, if the block lies inside it.
  auto after = std::upper_bound(m_ByPlace.begin(), m_ByPlace.end(), address,
                                [](const unsigned char* a, const ConstraintPool* pool) {
                                  return std::less<const unsigned char*>()(a, pool->m_Storage);
                                });
  if (after == m_ByPlace.begin()) return nullptr;
  ConstraintPool* pool = *(after - 1);
  return pool->Contains(block) ? pool : nullptr;
}

ConstraintPool* ConstraintPool::ChainOverflowPool() {
  ConstraintPool* last = PoolAt(m_Chain.size());
  auto* pool = new ConstraintPool(m_BlockSize, m_Capacity, true, last);
  pool->m_Depth = m_Chain.size() + 1;
  last->m_Next = pool;
  m_Chain.push_back(pool);
  auto place =
      std::upper_bound(m_ByPlace.begin(), m_ByPlace.end(), pool,
                       [](const ConstraintPool* a, const ConstraintPool* b) {
                         return std::less<const unsigned char*>()(a->m_Storage, b->m_Storage);
                       });
  m_ByPlace.insert(place, pool);
  m_FirstOpen = pool->m_Depth;
  return pool;
}

void ConstraintPool::UnchainLastPool() {
  ConstraintPool* pool = m_Chain.back();
  m_Chain.pop_back();
  m_ByPlace.erase(std::find(m_ByPlace.begin(), m_ByPlace.end(), pool));
  pool->m_Parent->m_Next = nullptr;
  delete pool;
}
