#pragma once
// The kernel's shared scratch block. A user takes it with GetUseRight, writes into it and gives
// it back with FreeUseRight; while it is taken nobody else gets it. The in-use mark guards
// against re-entrant use on the one working thread, not against threads.
#include <cstdint>

class KvTempMemoryBuffer {
 public:
  KvTempMemoryBuffer();
  virtual ~KvTempMemoryBuffer();
  // Owns its block: not copyable.
  KvTempMemoryBuffer(const KvTempMemoryBuffer&) = delete;
  KvTempMemoryBuffer& operator=(const KvTempMemoryBuffer&) = delete;

  // Replaces the block by `size` zero bytes. False, with nothing changed, while the block is
  // taken; false, with no block left, when the memory cannot be had or the size is negative.
  bool AllocBuffer(int32_t size);
  // The block, now taken, when it is free and holds at least `size` bytes; null otherwise.
  char* GetUseRight(int32_t size);
  // Gives the block back and clears it to zero bytes. False when it was not taken or there
  // is no block.
  bool FreeUseRight();

 private:
  char* m_block;
  int32_t m_size;
  bool m_inUse;
};
