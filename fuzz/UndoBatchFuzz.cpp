// Undo batch files: any bytes are decoded without harm (a batch that is not well formed is
// refused whole), and what decodes encodes into a batch that decodes and encodes to itself.
#include <vector>

#include "cadapi/database/KvUndoDataTempFile.h"
#include "fuzz/FuzzSupport.h"

namespace {
struct Units {
  ~Units() {
    for (KvUndo::stuUdUnit* unit : list) delete unit;
  }
  std::vector<KvUndo::stuUdUnit*> list;
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Units first;
  if (!KvUndoBatch::Decode(data, size, first.list)) {
    KV_FUZZ_CHECK(first.list.empty());
    return 0;
  }
  const std::vector<uint8_t> encoded = KvUndoBatch::Encode(first.list);
  Units second;
  KV_FUZZ_CHECK(KvUndoBatch::Decode(encoded.data(), encoded.size(), second.list));
  KV_FUZZ_CHECK(second.list.size() == first.list.size());
  KV_FUZZ_CHECK(KvUndoBatch::Encode(second.list) == encoded);
  return 0;
}
