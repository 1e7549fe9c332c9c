#include "dwgbridge/creators/CreatorOdDb3dPolyline.h"

#include <memory>

#include "cadapi/entities/QyDbPolyline.h"
#include "dwgbridge/converter/KvOptDatabase.h"
#include "dwgbridge/sdk/OdDb3dPolyline.h"
#include "dwgbridge/sdk/OdDb3dPolylineVertex.h"
#include "dwgbridge/values/KvGeConvert.h"
#include "dwgbridge/values/KvVertexXData.h"

QyDbEntity* CreatorOdDb3dPolyline::GetKvEntity(OdDbEntity* entity, QyDbBlockTableRecord* block) {
  OdDb3dPolylinePtr polyline = OdDbEntityPtr(entity);
  auto qy = std::make_unique<QyDbPolyline>(QyDbPolyline::k3dPolyline);
  qy->setClosed(polyline->isClosed());
  for (OdDbObjectIteratorPtr it = polyline->vertexIterator(); !it->done(); it->step()) {
    OdDb3dPolylineVertexPtr vertex = it->entity();
    qy->addVertexAt(KvGe::ToQy(vertex->position()), 0.0, -1.0, -1.0);
#ifndef KV_SERVER_FAMILY
    if (m_pConverter->readEntityXData()) {
      resbuf* list = KvVertexXDataOd2Qy(vertex.get(), m_pConverter->qyDatabase());
      if (list != nullptr) {
        qy->setXDataAt(qy->numVerts() - 1, list);
        Kv::qyutRelRb(list);
      }
    }
#endif
  }
  ReadEntityDataOd2Kv(qy.get(), polyline.get(), block, false, false);
  return qy.release();
}
