/*
 * Backs each memory handle with a heap object registered in the shared handle table. Every call
 * after allocation starts from the handle and looks the block up again, so an unknown handle
 * yields null, zero or FALSE instead of a stray pointer.
 */
#include "platform/ui/GlobalMemory.h"

#include <memory>
#include <vector>

#include "platform/win/WinHandle.h"

namespace {

class GlobalBlock : public WinHandleObject {
 public:
  explicit GlobalBlock(size_t bytes) : data(bytes, 0) {}
  // Sized once at construction and not resized here, so repeated locks return the same address.
  std::vector<unsigned char> data;
  int locks = 0;
};

GlobalBlock* Block(HGLOBAL memory) {
  return memory ? WinLookupHandleAs<GlobalBlock>(memory) : nullptr;
}

}  // namespace

HGLOBAL GlobalAlloc(UINT, size_t bytes) {
  if (bytes == 0) return nullptr;
  // Zeroed whatever the flags: nothing reads uninitialised bytes by accident.
  return WinRegisterHandle(std::make_unique<GlobalBlock>(bytes));
}

void* GlobalLock(HGLOBAL memory) {
  GlobalBlock* block = Block(memory);
  if (block == nullptr) return nullptr;
  ++block->locks;
  return block->data.data();
}

BOOL GlobalUnlock(HGLOBAL memory) {
  GlobalBlock* block = Block(memory);
  // An unlock without a matching lock stops here, which keeps the count from going below zero.
  if (block == nullptr || block->locks == 0) return FALSE;
  --block->locks;
  // After two locks the first unlock returns TRUE and the second FALSE, so FALSE is also the
  // normal result of the last unlock.
  return block->locks > 0 ? TRUE : FALSE;
}

size_t GlobalSize(HGLOBAL memory) {
  GlobalBlock* block = Block(memory);
  return block ? block->data.size() : 0;
}

HGLOBAL GlobalFree(HGLOBAL memory) {
  if (Block(memory) == nullptr) return memory;
  CloseHandle(memory);
  return nullptr;
}

int UiGlobalLockCount(HGLOBAL memory) {
  GlobalBlock* block = Block(memory);
  return block ? block->locks : 0;
}
