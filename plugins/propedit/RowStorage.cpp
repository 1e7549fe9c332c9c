#include "plugins/propedit/RowStorage.h"

#include <new>
#include <vector>

#include "plugins/propedit/CObjectPropertyData.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define KV_ROWS_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define KV_ROWS_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define KV_ROWS_POISON(p, n) ((void)(p), (void)(n))
#define KV_ROWS_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace KvPropEdit {

namespace {
constexpr std::size_t kSlot = (sizeof(CObjectPropertyData) + alignof(std::max_align_t) - 1) /
                              alignof(std::max_align_t) * alignof(std::max_align_t);
constexpr std::size_t kSlotsPerBlock = 4096;

struct FreeSlot {
  FreeSlot* next;
};

struct Storage {
  std::vector<char*> blocks;
  FreeSlot* free = nullptr;
  // The next slot never used in the last block, and that block's end.
  char* fresh = nullptr;
  char* end = nullptr;
  std::size_t live = 0;

  void* Take() {
    void* slot = nullptr;
    if (free != nullptr) {
      KV_ROWS_UNPOISON(free, kSlot);
      slot = free;
      free = free->next;
    } else {
      if (fresh == end) {
        char* block = static_cast<char*>(::operator new(kSlot* kSlotsPerBlock));
        blocks.push_back(block);
        fresh = block;
        end = block + kSlot * kSlotsPerBlock;
        KV_ROWS_POISON(block, kSlot * kSlotsPerBlock);
      }
      slot = fresh;
      fresh += kSlot;
      KV_ROWS_UNPOISON(slot, kSlot);
    }
    ++live;
    return slot;
  }

  void Give(void* memory) {
    auto* slot = static_cast<FreeSlot*>(memory);
    slot->next = free;
    free = slot;
    KV_ROWS_POISON(slot, kSlot);
    if (--live == 0) Release();
  }

  void Release() {
    for (char* block : blocks) {
      KV_ROWS_UNPOISON(block, kSlot * kSlotsPerBlock);
      ::operator delete(block);
    }
    blocks.clear();
    free = nullptr;
    fresh = end = nullptr;
  }
};

Storage& Rows() {
  static Storage storage;
  return storage;
}
}  // namespace

void* RowStorage::Take(std::size_t size) {
  if (size != sizeof(CObjectPropertyData)) return ::operator new(size);
  return Rows().Take();
}

void RowStorage::Give(void* memory, std::size_t size) {
  if (memory == nullptr) return;
  if (size != sizeof(CObjectPropertyData)) {
    ::operator delete(memory);
    return;
  }
  Rows().Give(memory);
}

}  // namespace KvPropEdit
