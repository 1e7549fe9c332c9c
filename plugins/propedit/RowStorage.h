#pragma once
// The storage of the palette's single rows. A rebuild over a large selection makes and deletes
// rows by the hundred thousand; taking them from large blocks instead of the heap one by one
// keeps the heap from sorting through each of them again. The blocks are given back once no
// row is left. Rows are made and deleted on the user-interface thread only.
#include <cstddef>

namespace KvPropEdit {

class RowStorage {
 public:
  // Room for one object of `size` bytes; sizes other than the row's go to the heap.
  static void* Take(std::size_t size);
  static void Give(void* memory, std::size_t size);
};

}  // namespace KvPropEdit
