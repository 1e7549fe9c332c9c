#pragma once
// Slab pools for the small objects a drawing holds by the million: the graph unit kinds, their
// vertex buffers and the links of their buffer lists. Objects of one size class are cut from 64 KiB
// slabs in the order they are made, so that the objects of consecutive units sit side by side,
// without a heap header each; a freed object's slot is reused by the next object of its class. When
// the last object of a class is freed, its slabs go back to the heap (one is kept for the next
// drawing).
//
// The pools are shared by every thread: each class has its own lock. In a build with
// AddressSanitizer, free slots and unused slab space are poisoned, so that a use after free
// of a pooled object is reported as it would be for a heap object.
#include <cstddef>
#include <new>

namespace KvUnitPool {

// Objects larger than this come from the heap.
constexpr size_t kLargestPooled = 256;

// A slot of at least `size` bytes, aligned to 8 bytes; null when no memory is left.
void* Allocate(size_t size) noexcept;
// Gives back a slot from Allocate with the size it was asked for; null is ignored.
void Release(void* p, size_t size) noexcept;
// Objects of the size class of `size` now alive, and the slabs the class holds (for tests).
size_t LiveObjects(size_t size) noexcept;
size_t Slabs(size_t size) noexcept;

}  // namespace KvUnitPool

// An allocator for the containers of those objects, whose nodes then come from the pools too.
template <class T>
struct KvUnitPoolAllocator {
  using value_type = T;
  KvUnitPoolAllocator() noexcept = default;
  template <class U>
  KvUnitPoolAllocator(const KvUnitPoolAllocator<U>&) noexcept {}
  T* allocate(size_t n) {
    if (n > size_t(-1) / sizeof(T)) throw std::bad_array_new_length();
    void* p = KvUnitPool::Allocate(n * sizeof(T));
    if (p == nullptr) throw std::bad_alloc();
    return static_cast<T*>(p);
  }
  void deallocate(T* p, size_t n) noexcept { KvUnitPool::Release(p, n * sizeof(T)); }
  friend bool operator==(const KvUnitPoolAllocator&, const KvUnitPoolAllocator&) { return true; }
};

// A base that makes a class's objects (and its derived classes' objects) come from the pools.
// The class must be deleted through a virtual destructor or as itself, so that the size
// handed back is the size that was allocated, and must need no more than 8-byte alignment.
struct KvUnitPooled {
  static void* operator new(size_t size) {
    void* p = KvUnitPool::Allocate(size);
    if (p == nullptr) throw std::bad_alloc();
    return p;
  }
  static void* operator new(size_t size, const std::nothrow_t&) noexcept {
    return KvUnitPool::Allocate(size);
  }
  static void operator delete(void* p, size_t size) noexcept { KvUnitPool::Release(p, size); }
  // The placement forms stay reachable for code that builds in storage of its own.
  static void* operator new(size_t, void* where) noexcept { return where; }
  static void operator delete(void*, void*) noexcept {}
};
