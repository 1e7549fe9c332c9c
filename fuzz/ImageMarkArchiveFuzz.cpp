// The desktop image mark as a container file holds it: the entity part of a plain mark, then
// the input as the mark's own part (version, texts, box, embedded pieces with their counts, and
// the twinkle pictures' pieces), read from a byte archive that ends where the input ends.
// Whatever was read writes itself, and what that reads back writes the same bytes again.
#include <cstdint>
#include <cstdlib>

#include "cadapi/global/KvInitArx.h"
#include "cadapi/picture/QyDbKvImageMark.h"
#include "cadapi/runtime/QyDbRoadFilers.h"
#include "fuzz/ArchiveFuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Kv::InitArx(0, nullptr);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QyDbKvImageMark read;
  kvfuzz::ReadAfterPrefix(read, data, size, [](KvDataArchiveFiler& filer) {
    const QyDbKvImageMark plain;
    plain.QyDbEntity::dwgOutFields(&filer);
  });
  CKvDataMemBlockArchive first;
  kvfuzz::WriteAll(read, first);
  QyDbKvImageMark copy;
  kvfuzz::ReadArchive(copy, first);
  CKvDataMemBlockArchive second;
  kvfuzz::WriteAll(copy, second);
  if (!kvfuzz::SameBytes(first, second)) std::abort();
  return 0;
}
