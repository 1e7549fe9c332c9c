#include "dwgbridge/creators/CreatorOdDbPolyFaceMesh.h"
#include "dwgbridge/sdk/OdDbPolyFaceMesh.h"
#include "dwgbridge/sdk/OdDbPolyFaceMeshVertex.h"

#include <memory>

#include "cadapi/entities/QyDbPolyline.h"

QyDbEntity* CreatorOdDbPolyFaceMesh::GetKvEntity(OdDbEntity* entity, QyDbBlockTableRecord* block) {
  OdDbPolyFaceMeshPtr mesh = OdDbEntityPtr(entity);
  auto qy = std::make_unique<QyDbPolyline>(QyDbPolyline::kLwPolyline);
  qy->setClosed(true);
  // The iterator gives the mesh vertices first, then the face records, which are skipped.
  unsigned index = 0;
  for (OdDbObjectIteratorPtr it = mesh->vertexIterator(); !it->done(); it->step(), ++index) {
    OdDbEntityPtr object = it->entity();
    const auto* vertex = OdDbPolyFaceMeshVertex::cast(object.get());
    if (vertex == nullptr) continue;
    const OdGePoint3d at = vertex->position();
    qy->addVertexAt(index, QyGePoint2d(at.x, at.y), 0.0, -1.0, -1.0);
  }
  ReadEntityDataOd2Kv(qy.get(), mesh.get(), block, false, false);
  return qy.release();
}
