#include "plugins/propedit/RowStorage.h"

#include <bit>
#include <cstdint>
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
// A block is aligned to its own size, so that a slot finds its block from its address.
constexpr std::size_t kBlockBytes = std::bit_ceil(kSlot * kSlotsPerBlock);

struct FreeSlot {
  FreeSlot* next;
};

// The head of a block, in its first slot; the rest are rows. A block whose rows are all given
// back starts afresh, so that the rows of the next rebuild lie side by side in the order they
// are made (and read) instead of scattered over the slots the last one left.
struct Block {
  FreeSlot* free = nullptr;
  char* fresh = nullptr;
  char* end = nullptr;
  std::size_t live = 0;
  // Whether the block is in the list of blocks with room.
  bool listed = false;

  char* First();
  void Reset();
  bool HasRoom() const { return free != nullptr || fresh != end; }
};

constexpr std::size_t kHeadBytes = (sizeof(Block) + kSlot - 1) / kSlot * kSlot;

char* Block::First() { return reinterpret_cast<char*>(this) + kHeadBytes; }

void Block::Reset() {
  free = nullptr;
  fresh = First();
  end = reinterpret_cast<char*>(this) + kBlockBytes;
}

Block* BlockOf(void* slot) {
  return reinterpret_cast<Block*>(reinterpret_cast<std::uintptr_t>(slot) & ~(kBlockBytes - 1));
}

struct Storage {
  std::vector<Block*> blocks;
  // Blocks given rows back while another was being filled, emptied ones last.
  std::vector<Block*> withRoom;
  Block* current = nullptr;
  std::size_t live = 0;

  Block* NextBlock() {
    while (!withRoom.empty()) {
      Block* block = withRoom.back();
      withRoom.pop_back();
      block->listed = false;
      if (block->HasRoom()) return block;
    }
    auto* memory = ::operator new(kBlockBytes, std::align_val_t(kBlockBytes));
    auto* block = new (memory) Block();
    block->Reset();
    KV_ROWS_POISON(block->First(), kBlockBytes - kHeadBytes);
    blocks.push_back(block);
    return block;
  }

  void* Take() {
    if (current == nullptr || !current->HasRoom()) current = NextBlock();
    Block& block = *current;
    void* slot = nullptr;
    if (block.fresh != block.end) {
      slot = block.fresh;
      block.fresh += kSlot;
      KV_ROWS_UNPOISON(slot, kSlot);
    } else {
      KV_ROWS_UNPOISON(block.free, kSlot);
      slot = block.free;
      block.free = block.free->next;
    }
    ++block.live;
    ++live;
    return slot;
  }

  void Give(void* memory) {
    Block* block = BlockOf(memory);
    auto* slot = static_cast<FreeSlot*>(memory);
    slot->next = block->free;
    block->free = slot;
    KV_ROWS_POISON(slot, kSlot);
    --live;
    if (--block->live == 0) {
      // Nothing left in it: the slots are handed out again from the start.
      block->Reset();
      KV_ROWS_POISON(block->First(), kBlockBytes - kHeadBytes);
      if (block != current && !block->listed) {
        block->listed = true;
        withRoom.push_back(block);
      }
    } else if (block != current && !block->listed) {
      block->listed = true;
      withRoom.insert(withRoom.begin(), block);
    }
    if (live == 0) Release();
  }

  void Release() {
    for (Block* block : blocks) {
      KV_ROWS_UNPOISON(block, kBlockBytes);
      block->~Block();
      ::operator delete(block, std::align_val_t(kBlockBytes));
    }
    blocks.clear();
    withRoom.clear();
    current = nullptr;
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
