#include "physics/dynamics/ConstraintPool.h"

#include <new>

#include "physics/dynamics/ContactConstraint.h"
#include "physics/dynamics/FrictionConstraint.h"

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
}

ConstraintPool::~ConstraintPool() {
  delete m_Next;
  delete[] m_FreeStack;
  ::operator delete(m_Storage);
}

void* ConstraintPool::Allocate(std::size_t size) {
  if (size != static_cast<std::size_t>(m_BlockSize)) return ::operator new(size);
  if (m_Top > 0) return m_FreeStack[--m_Top];
  if (m_Fresh < m_End) {
    void* block = m_Fresh;
    m_Fresh += m_BlockSize;
    return block;
  }
  if (m_Next == nullptr) {
    if (!m_Growable) return nullptr;
    m_Next = new ConstraintPool(m_BlockSize, m_Capacity, true, this);
  }
  return m_Next->Allocate(size);
}

void ConstraintPool::Free(void* block) {
  if (block == nullptr) return;
  ConstraintPool* pool = this;
  while (pool != nullptr && !pool->Contains(block)) pool = pool->m_Next;
  if (pool == nullptr) {
    ::operator delete(block);
    return;
  }
  pool->m_FreeStack[pool->m_Top++] = block;
  if (pool->m_Parent != nullptr && pool->m_Next == nullptr && pool->IsWhollyFree()) {
    pool->m_Parent->m_Next = nullptr;
    delete pool;
  }
}

bool ConstraintPool::Contains(const void* block) const {
  const auto* address = static_cast<const unsigned char*>(block);
  return address >= m_Storage && address < m_End;
}

bool ConstraintPool::IsWhollyFree() const {
  return static_cast<std::ptrdiff_t>(m_Top) * m_BlockSize == m_Fresh - m_Storage;
}

ConstraintPool& ContactConstraintPool() {
  static auto* pool = new ConstraintPool(sizeof(ContactConstraint));
  return *pool;
}

ConstraintPool& FrictionConstraintPool() {
  static auto* pool = new ConstraintPool(sizeof(FrictionConstraint));
  return *pool;
}
