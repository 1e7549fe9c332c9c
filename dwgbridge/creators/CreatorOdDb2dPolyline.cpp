#include "dwgbridge/creators/CreatorOdDb2dPolyline.h"

#include <memory>

#include "dwgbridge/converter/KvOptDatabase.h"
#include "dwgbridge/sdk/OdDb2dPolyline.h"
#include "dwgbridge/sdk/OdDb2dVertex.h"
#include "dwgbridge/sdk/OdDbPolyline.h"
#include "dwgbridge/values/KvGeConvert.h"
#include "dwgbridge/values/KvVertexXData.h"
#include "platform/win/Debug.h"

namespace {
// Spline control vertices shape the curve but are not on it.
bool IsTaken(const OdDb2dVertex* vertex) {
  return vertex->vertexType() != OdDb::k2dSplineCtlVertex;
}
}  // namespace

QyDbEntity* CreatorOdDb2dPolyline::GetKvEntity(OdDbEntity* entity, QyDbBlockTableRecord* block) {
  OdDb2dPolylinePtr polyline = OdDbEntityPtr(entity);
  QyDbPolyline* qy = polyline2dOd2Qy(polyline.get(), block);
  if (qy == nullptr) return nullptr;
#ifndef KV_SERVER_FAMILY
  qy->setElevation(polyline->elevation());
  qy->setPointZ(polyline->elevation());
  if (m_pConverter->readEntityXData()) {
    unsigned index = 0;
    for (OdDbObjectIteratorPtr it = polyline->vertexIterator(); !it->done(); it->step()) {
      if (index >= qy->numVerts()) break;
      OdDb2dVertexPtr vertex = it->entity();
      if (!IsTaken(vertex.get())) continue;
      resbuf* list = KvVertexXDataOd2Qy(vertex.get(), m_pConverter->qyDatabase());
      if (list != nullptr) {
        qy->setXDataAt(index, list);
        Kv::qyutRelRb(list);
      }
      ++index;
    }
  }
#endif
  return qy;
}

QyDbPolyline* CreatorOdDb2dPolyline::polyline2dOd2Qy(OdDb2dPolyline* polyline,
                                                     QyDbBlockTableRecord* block) {
  const OdDbObjectId id = polyline->objectId();
  if (!id.isNull()) {
    OdDbObjectPtr opened;
    try {
      opened = id.safeOpenObject(OdDb::kForWrite);
    } catch (const OdError&) {
      OutputDebugString(_T("Error pPolyline = sourceId.safeOpenObject(OdDb::kForWrite);"));
    }
    if (!opened.isNull()) {
      // The kit's own conversion keeps what it knows of fitted curves; when it refuses, the
      // vertices are taken one by one below.
      OdDbPolylinePtr lightweight = OdDbPolyline::createObject();
      bool converted = false;
      try {
        lightweight->convertFrom(OdDbEntity::cast(opened.get()), true);
        converted = true;
      } catch (const OdError&) {
      }
      if (converted) return polylineOd2Qy(lightweight.get(), block, QyDbPolyline::k2dPolyline);
    }
  }
  // By hand: the vertices as a lightweight polyline of the kit, taken up as one is, so that
  // the plane (its elevation and normal) comes along the same way.
  OdDbPolylinePtr lightweight = OdDbPolyline::createObject();
  unsigned index = 0;
  for (OdDbObjectIteratorPtr it = polyline->vertexIterator(); !it->done(); it->step()) {
    OdDb2dVertexPtr vertex = it->entity();
    if (!IsTaken(vertex.get())) continue;
    const OdGePoint3d at = vertex->position();
    lightweight->addVertexAt(index++, OdGePoint2d(at.x, at.y), vertex->bulge(),
                             vertex->startWidth(), vertex->endWidth());
  }
  lightweight->setClosed(polyline->isClosed());
  lightweight->setElevation(polyline->elevation());
  lightweight->setNormal(polyline->normal());
  lightweight->setThickness(polyline->thickness());
  return polylineOd2Qy(lightweight.get(), block, QyDbPolyline::k2dPolyline, polyline);
}
