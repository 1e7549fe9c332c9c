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

// The object's bytes as it writes them.
void WriteAll(const QyDbEntity& entity, CKvDataMemBlockArchive& out) {
  out.SetUpForWriting();
  KvDataArchiveFiler filer(&out);
  Check(entity.dwgOutFields(&filer) == Qycore::eOk);
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Kv::InitArx(0, nullptr);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t kind = data[0];
  CKvDataMemBlockArchive out;
  out.SetUpForWriting();
  {
    std::unique_ptr<QyDbEntity> plain = Make(kind);
    KvDataArchiveFiler filer(&out);
    WriteBasePart(*plain, &filer);
    for (size_t i = 1; i < size; ++i) filer.writeUInt8(data[i]);
  }
  CKvDataMemBlockArchive in;
  in.SetUpForReading(out.data(), out.usedLength());
  KvDataArchiveFiler reader(&in);
  std::unique_ptr<QyDbEntity> read = Make(kind);
  read->dwgInFields(&reader);

  CKvDataMemBlockArchive first;
  WriteAll(*read, first);
  CKvDataMemBlockArchive back;
  back.SetUpForReading(first.data(), first.usedLength());
  KvDataArchiveFiler backReader(&back);
  std::unique_ptr<QyDbEntity> copy = Make(kind);
  copy->dwgInFields(&backReader);
  CKvDataMemBlockArchive second;
  WriteAll(*copy, second);
  Check(first.usedLength() == second.usedLength() &&
        std::memcmp(first.data(), second.data(), static_cast<size_t>(first.usedLength())) == 0);
  return 0;
}
