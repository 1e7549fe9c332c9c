// The server family's proxy entity, multiline and spline as a container file holds them: the
// first input byte picks the class, the entity part of a plain object of that class follows,
// then the rest of the input as the object's own part, read from a byte archive that ends
// where the input ends. Whatever was read writes itself, and what that reads back writes the
// same bytes again.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "cadapi/entities/QyDbMline.h"
#include "cadapi/entities/QyDbProxyEntity.h"
#include "cadapi/entities/QyDbSpline.h"
#include "cadapi/global/KvInitArx.h"
#include "cadapi/runtime/QyDbRoadFilers.h"
#include "fuzz/ArchiveFuzzSupport.h"
#include "fuzz/FuzzSupport.h"

namespace {
void Check(bool ok) {
  if (!ok) std::abort();
}

std::unique_ptr<QyDbEntity> Make(uint8_t kind) {
  switch (kind % 3) {
    case 0:
      return std::make_unique<QyDbProxyEntity>();
    case 1:
      return std::make_unique<QyDbMline>();
    default:
      return std::make_unique<QyDbSpline>();
  }
}

// The entity part that the object's own class writes before its own fields.
void WriteBasePart(const QyDbEntity& plain, QyDbDwgFiler* filer) {
  if (const QyDbCurve* curve = QyDbCurve::cast(&plain))
    curve->QyDbCurve::dwgOutFields(filer);
  else
    plain.QyDbEntity::dwgOutFields(filer);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Kv::InitArx(0, nullptr);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t kind = data[0];
  std::unique_ptr<QyDbEntity> read = Make(kind);
  kvfuzz::ReadAfterPrefix(*read, data + 1, size - 1, [kind](KvDataArchiveFiler& filer) {
    const std::unique_ptr<QyDbEntity> plain = Make(kind);
    WriteBasePart(*plain, &filer);
  });
  CKvDataMemBlockArchive first;
  kvfuzz::WriteAll(*read, first);
  std::unique_ptr<QyDbEntity> copy = Make(kind);
  kvfuzz::ReadArchive(*copy, first);
  CKvDataMemBlockArchive second;
  kvfuzz::WriteAll(*copy, second);
  Check(kvfuzz::SameBytes(first, second));
  return 0;
}
