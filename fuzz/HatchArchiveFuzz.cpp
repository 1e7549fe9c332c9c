// A hatch as a container file holds it, in each family: the entity part of a plain hatch, then
// the input as the hatch's own part (pattern and gradient fields, definition lines, loops up to
// their end mark, pixel size, gradient colours and values, transparency), read from a byte
// archive that ends where the input ends. Whatever was read writes itself and reads back into
// a hatch of the same loops and definition lines.
#include <cstdint>
#include <cstdlib>

#include "cadapi/global/KvInitArx.h"
#include "cadapi/hatch/QyDbHatch.h"
#include "cadapi/runtime/QyDbRoadFilers.h"
#include "fuzz/ArchiveFuzzSupport.h"
#include "fuzz/FuzzSupport.h"

namespace {
void Check(bool ok) {
  if (!ok) std::abort();
}

// Loop kinds and edge counts, and the definition lines' dash counts, of a hatch.
std::vector<int> Shape(const QyDbHatch& hatch) {
  std::vector<int> shape;
  for (int i = 0; i < hatch.numLoops(); ++i) {
    int32_t type = 0;
    QyArray<void*> edges;
    QyArray<int> types;
    QyArray<QyGePoint2d> vertices;
    QyArray<double> bulges;
    if (hatch.getLoopAt(i, type, edges, types) == Qycore::eOk) {
      shape.push_back(2);
      shape.push_back(types.length());
    } else {
      Check(hatch.getLoopAt(i, type, vertices, bulges) == Qycore::eOk);
      shape.push_back(1);
      shape.push_back(vertices.length());
    }
    shape.push_back(type);
  }
  for (int i = 0; i < hatch.numPatternDefinitions(); ++i) {
    double a, bx, by, ox, oy;
    QyArray<double> dashes;
    Check(hatch.getPatternDefinitionAt(i, a, bx, by, ox, oy, dashes) == Qycore::eOk);
    shape.push_back(dashes.length());
  }
  return shape;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Kv::InitArx(0, nullptr);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QyDbHatch read;
  kvfuzz::ReadAfterPrefix(read, data, size, [](KvDataArchiveFiler& filer) {
    const QyDbHatch plain;
    static_cast<const QyDbEntity&>(plain).QyDbEntity::dwgOutFields(&filer);
  });
  QyDbHatch copy;
  Check(kvfuzz::ReadBack(read, copy) == Qycore::eOk);
  Check(Shape(copy) == Shape(read));
  // The boundary still measures itself without harm.
  QyDbExtents extents;
  read.getGeomExtents(extents);
  return 0;
}
