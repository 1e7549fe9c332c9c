#include "base/core/MemPoolAlloc.h"

#include <atomic>
#include <cstring>
#include <new>

namespace {
// The exhaustion the system reports carries the text its callers show.
class KvBadAlloc : public std::bad_alloc {
 public:
  const char* what() const noexcept override { return "bad allocation"; }
};

// Read anew on every pass of the out-of-memory loop, so another thread may replace it.
std::atomic<MallocAlloc::Handler> g_mallocHandler{nullptr};

// The one instance the library keeps.
[[maybe_unused]] MemPoolAlloc g_memPoolAlloc;
}  // namespace

MallocAlloc::Handler MallocAlloc::set_malloc_handler(Handler handler) {
  return g_mallocHandler.exchange(handler);
}

void* MallocAlloc::oom_malloc(size_t n) {
  for (;;) {
    Handler handler = g_mallocHandler.load();
    if (!handler) throw KvBadAlloc();
    handler();
    if (void* p = std::malloc(n)) return p;
  }
}

void* MallocAlloc::oom_realloc(void* p, size_t n) {
  for (;;) {
    Handler handler = g_mallocHandler.load();
    if (!handler) throw KvBadAlloc();
    handler();
    if (void* q = std::realloc(p, n)) return q;
  }
}

void* MallocAlloc::reallocate(void* p, size_t /*oldSize*/, size_t newSize) {
  // realloc to zero bytes would free the block and return null, which reads as exhaustion.
  if (newSize == 0) newSize = 1;
  void* q = std::realloc(p, newSize);
  return q ? q : oom_realloc(p, newSize);
}

void* MemPoolAlloc::reallocate(void* p, size_t oldSize, size_t newSize) {
  if (oldSize > MAX_BYTES && newSize > MAX_BYTES) {
    // A failure returns null and leaves the old block valid.
    return std::realloc(p, newSize);
  }
  if (ROUND_UP(oldSize) == ROUND_UP(newSize)) return p;
  void* q = allocate(newSize);
  if (p) std::memcpy(q, p, oldSize < newSize ? oldSize : newSize);
  deallocate(p, oldSize);
  return q;
}
