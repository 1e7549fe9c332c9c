// The server family's extension record as a container file holds it: the object part of a
// record, then the input as the record's named-list map (entries, names, node counts, nodes
// with their item kinds), read from a byte archive that ends where the input ends. Whatever
// was read writes itself and reads back the same list.
#include <cstdint>
#include <cstdlib>

#include "cadapi/database/QyDbXrecord.h"
#include "cadapi/global/KvInitArx.h"
#include "cadapi/runtime/QyDbRoadFilers.h"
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
  CKvDataMemBlockArchive out;
  out.SetUpForWriting();
  {
    const QyDbXrecord plain;
    KvDataArchiveFiler filer(&out);
    static_cast<const QyDbObject&>(plain).QyDbObject::dwgOutFields(&filer);
    for (size_t i = 0; i < size; ++i) filer.writeUInt8(data[i]);
  }
  CKvDataMemBlockArchive in;
  in.SetUpForReading(out.data(), out.usedLength());
  KvDataArchiveFiler reader(&in);
  QyDbXrecord read;
  read.dwgInFields(&reader);

  CKvDataMemBlockArchive again;
  again.SetUpForWriting();
  {
    KvDataArchiveFiler filer(&again);
    Check(read.dwgOutFields(&filer) == Qycore::eOk);
  }
  CKvDataMemBlockArchive back;
  back.SetUpForReading(again.data(), again.usedLength());
  KvDataArchiveFiler backReader(&back);
  QyDbXrecord copy;
  copy.dwgInFields(&backReader);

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
