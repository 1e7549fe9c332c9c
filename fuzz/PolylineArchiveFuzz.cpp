// The server family's polyline as a container file holds it: the entity part of a plain
// polyline, then the input as the polyline's own part (closed flag, constant width, the vertex
// records and their end), read from a byte archive that ends where the input ends. Whatever
// was read writes itself and reads back the same.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "cadapi/entities/QyDbPolyline.h"
#include "cadapi/global/KvInitArx.h"
#include "cadapi/runtime/QyDbRoadFilers.h"
#include "fuzz/ArchiveFuzzSupport.h"
#include "fuzz/FuzzSupport.h"

namespace {
void Check(bool ok) {
  if (!ok) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Kv::InitArx(0, nullptr);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QyDbPolyline read;
  kvfuzz::ReadAfterPrefix(read, data, size, [](KvDataArchiveFiler& filer) {
    const QyDbPolyline plain;
    static_cast<const QyDbCurve&>(plain).QyDbCurve::dwgOutFields(&filer);
  });
  QyDbPolyline copy;
  kvfuzz::ReadBack(read, copy);
  Check(copy.numVerts() == read.numVerts());
  for (unsigned int i = 0; i < read.numVerts(); ++i) {
    QyGePoint3d a, b;
    read.getPointAt(i, a);
    copy.getPointAt(i, b);
    double ab = 0, bb = 0;
    read.getBulgeAt(i, ab);
    copy.getBulgeAt(i, bb);
    // NaN coordinates compare unequal to themselves; compare their bytes.
    Check(std::memcmp(&a, &b, sizeof a) == 0 && std::memcmp(&ab, &bb, sizeof ab) == 0);
  }
  return 0;
}
