#pragma once
// The one place through which the CAD objects obtain and return raw memory. Every request goes
// to the heap of the run-time library; an out-of-memory handler may free memory and let the
// request be tried again. Neither allocate ever returns null.
#include <cstddef>
#include <cstdlib>

class MallocAlloc {
 public:
  using Handler = void (*)();

  static void* allocate(size_t n) {
    void* p = std::malloc(n);
    return p ? p : oom_malloc(n);
  }
  static void deallocate(void* p) { std::free(p); }
  static void deallocate(void* p, size_t /*n*/) { std::free(p); }
  static void* reallocate(void* p, size_t oldSize, size_t newSize);

  // Installs the out-of-memory handler and returns the previous one.
  static Handler set_malloc_handler(Handler handler);

 private:
  static void* oom_malloc(size_t n);
  static void* oom_realloc(void* p, size_t n);
};

class MemPoolAlloc {
 public:
  virtual ~MemPoolAlloc() = default;

  static void* allocate(size_t n) { return MallocAlloc::allocate(n); }
  static void deallocate(void* p, size_t n) { MallocAlloc::deallocate(p, n); }
  // Sizes of up to 128 bytes keep their block while they stay in the same 4-byte size class.
  static void* reallocate(void* p, size_t oldSize, size_t newSize);

 private:
  enum { ALIGN = 4, MAX_BYTES = 128 };
  static size_t ROUND_UP(size_t n) { return (n + ALIGN - 1) & ~static_cast<size_t>(ALIGN - 1); }
};
