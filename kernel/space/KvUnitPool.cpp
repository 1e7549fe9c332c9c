#include "kernel/space/KvUnitPool.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <thread>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define KV_POOL_POISON(p, n) ASAN_POISON_MEMORY_REGION((p), (n))
#define KV_POOL_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION((p), (n))
#else
#define KV_POOL_POISON(p, n) ((void)(p), (void)(n))
#define KV_POOL_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace {

// The step between size classes and the slots' alignment: the pooled classes hold pointers and
// 64-bit values, nothing aligned more strictly.
constexpr size_t kGrain = 8;
constexpr size_t kClasses = KvUnitPool::kLargestPooled / kGrain;
constexpr size_t kSlabBytes = 64 * 1024;

// A free slot holds the link to the next free slot.
struct FreeSlot {
  FreeSlot* next;
};

class SizeClass {
 public:
  void* Allocate(size_t slotBytes) noexcept {
    Lock lock(m_busy);
    void* p = nullptr;
    if (m_free != nullptr) {
      FreeSlot* slot = m_free;
      KV_POOL_UNPOISON(slot, sizeof(FreeSlot));
      m_free = slot->next;
      p = slot;
    } else if (m_end - m_next >= static_cast<ptrdiff_t>(slotBytes)) {
      p = m_next;
      m_next += slotBytes;
    } else {
      // Out of line, so that the common paths above keep no registers for it.
      p = FromNewSlab(slotBytes);
      if (p == nullptr) return nullptr;
    }
    KV_POOL_UNPOISON(p, slotBytes);
    ++m_live;
    return p;
  }

  void Release(void* p, size_t slotBytes) noexcept {
    Lock lock(m_busy);
    if (--m_live == 0) {
      Reset();
      return;
    }
    FreeSlot* slot = static_cast<FreeSlot*>(p);
    slot->next = m_free;
    m_free = slot;
    KV_POOL_POISON(p, slotBytes);
  }

  size_t Live() noexcept {
    Lock lock(m_busy);
    return m_live;
  }
  size_t SlabCount() noexcept {
    Lock lock(m_busy);
    return m_slabs.size();
  }

 private:
  class Lock {
   public:
    explicit Lock(std::atomic<bool>& busy) : m_flag(busy) {
      while (m_flag.exchange(true, std::memory_order_acquire)) {
        while (m_flag.load(std::memory_order_relaxed)) std::this_thread::yield();
      }
    }
    ~Lock() { m_flag.store(false, std::memory_order_release); }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

   private:
    std::atomic<bool>& m_flag;
  };

  __attribute__((noinline)) void* FromNewSlab(size_t slotBytes) noexcept {
    if (!NewSlab()) return nullptr;
    void* p = m_next;
    m_next += slotBytes;
    return p;
  }

  bool NewSlab() noexcept {
    char* slab = static_cast<char*>(std::malloc(kSlabBytes));
    if (slab == nullptr) return false;
    try {
      m_slabs.push_back(slab);
    } catch (const std::bad_alloc&) {
      // The pool answers a failed allocation with null, as malloc does, and keeps no slab it
      // could not list.
      std::free(slab);
      return false;
    }
    KV_POOL_POISON(slab, kSlabBytes);
    m_next = slab;
    m_end = slab + kSlabBytes;
    return true;
  }

  // No object is alive: every slab but the first goes back to the heap and the first is cut
  // again from its start.
  void Reset() noexcept {
    for (size_t i = 1; i < m_slabs.size(); ++i) {
      KV_POOL_UNPOISON(m_slabs[i], kSlabBytes);
      std::free(m_slabs[i]);
    }
    m_slabs.resize(m_slabs.empty() ? 0 : 1);
    m_free = nullptr;
    m_next = m_end = nullptr;
    if (!m_slabs.empty()) {
      KV_POOL_POISON(m_slabs[0], kSlabBytes);
      m_next = m_slabs[0];
      m_end = m_next + kSlabBytes;
    }
  }

  std::atomic<bool> m_busy{false};
  FreeSlot* m_free = nullptr;
  char* m_next = nullptr;
  char* m_end = nullptr;
  size_t m_live = 0;
  std::vector<char*> m_slabs;
};

// Never destroyed: objects may be freed by static destructors that run after this file's.
// Constant-initialized, so that no allocation asks whether the classes exist yet.
union ClassTable {
  SizeClass classes[kClasses];
  constexpr ClassTable() : classes{} {}
  ~ClassTable() {}
};
constinit ClassTable g_table;

SizeClass* Classes() { return g_table.classes; }

size_t ClassOf(size_t size) { return size == 0 ? 0 : (size - 1) / kGrain; }
size_t SlotBytes(size_t size) { return (ClassOf(size) + 1) * kGrain; }

}  // namespace

void* KvUnitPool::Allocate(size_t size) noexcept {
  if (size > kLargestPooled) return ::operator new(size, std::nothrow);
  return Classes()[ClassOf(size)].Allocate(SlotBytes(size));
}

void KvUnitPool::Release(void* p, size_t size) noexcept {
  if (p == nullptr) return;
  if (size > kLargestPooled) {
    ::operator delete(p);
    return;
  }
  Classes()[ClassOf(size)].Release(p, SlotBytes(size));
}

size_t KvUnitPool::LiveObjects(size_t size) noexcept {
  return size > kLargestPooled ? 0 : Classes()[ClassOf(size)].Live();
}

size_t KvUnitPool::Slabs(size_t size) noexcept {
  return size > kLargestPooled ? 0 : Classes()[ClassOf(size)].SlabCount();
}
