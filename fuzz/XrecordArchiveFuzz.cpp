// The server family's extension record as a container file holds it: the object part of a
// record, then the input as the record's named-list map (entries, names, node counts, nodes
// with their item kinds), read from a byte archive that ends where the input ends. Whatever
// was read writes itself and reads back the same list.
#include <cstdint>
#include <cstdlib>

#include "cadapi/database/QyDbXrecord.h"
#include "cadapi/global/KvInitArx.h"
#include "cadapi/runtime/QyDbRoadFilers.h"
#include "fuzz/ArchiveFuzzSupport.h"
#include "fuzz/FuzzSupport.h"

namespace {
void Check(bool ok) {
  if (!ok) std::abort();
}

resbuf* ListOf(const QyDbXrecord& record) {
  resbuf* list = nullptr;
  record.rbChain(&list);
  return list;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Kv::InitArx(0, nullptr);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QyDbXrecord read;
  kvfuzz::ReadAfterPrefix(read, data, size, [](KvDataArchiveFiler& filer) {
    const QyDbXrecord plain;
    static_cast<const QyDbObject&>(plain).QyDbObject::dwgOutFields(&filer);
  });
  QyDbXrecord copy;
  kvfuzz::ReadBack(read, copy);

  resbuf* first = ListOf(read);
  resbuf* second = ListOf(copy);
  const resbuf* a = first;
  const resbuf* b = second;
  for (; a != nullptr && b != nullptr; a = a->rbnext, b = b->rbnext) {
    Check(a->restype == b->restype);
    CString code, left, right;
    Kv::DxfToStr(a, code, left);
    Kv::DxfToStr(b, code, right);
    Check(left == right);
  }
  Check(a == nullptr && b == nullptr);
  Kv::qyutRelRb(first);
  Kv::qyutRelRb(second);
  return 0;
}
