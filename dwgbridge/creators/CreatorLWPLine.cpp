/*
 * Converts polylines both ways. Reading goes through polylineOd2Qy, which builds a CAD API
 * polyline of the requested type from the kit's lightweight one and mirrors planes that face down.
 * Writing picks one of three writers by the polyline's type, each returning a filled kit entity,
 * and then runs the common write step once for whichever was made. The CAD API side keeps the
 * elevation in the vertices' z, and builds with KV_SERVER_FAMILY have neither a separate elevation
 * nor extended data on vertices.
 */
#include "dwgbridge/creators/CreatorLWPLine.h"

#include <memory>

#include "base/core/KvNumeric.h"
#include "dwgbridge/converter/KvOptDatabase.h"
#include "dwgbridge/sdk/OdDb2dPolyline.h"
#include "dwgbridge/sdk/OdDb2dVertex.h"
#include "dwgbridge/sdk/OdDb3dPolyline.h"
#include "dwgbridge/sdk/OdDb3dPolylineVertex.h"
#include "dwgbridge/sdk/OdDbPolyline.h"
#include "dwgbridge/values/KvGeConvert.h"
#include "dwgbridge/values/KvResBufConvert.h"
#include "platform/win/Debug.h"

QyDbEntity* CreatorLWPLine::GetKvEntity(OdDbEntity* entity, QyDbBlockTableRecord* block) {
  OdDbPolylinePtr polyline = OdDbEntityPtr(entity);
  return polylineOd2Qy(polyline.get(), block, QyDbPolyline::kLwPolyline);
}

// The common entity data comes from properties when it is given, otherwise from the polyline
// itself, so a caller can pass the geometry of one entity and the data of another. The caller owns
// the returned polyline; until then the unique_ptr frees it if a kit call throws.
QyDbPolyline* CreatorLWPLine::polylineOd2Qy(const OdDbPolyline* polyline,
                                            QyDbBlockTableRecord* block,
                                            QyDbPolyline::PolylineType type,
                                            const OdDbEntity* properties) {
  // The CAD API's polylines lie in the world's plane. Seen from below, a polyline's plane has
  // its x axis and its z axis the other way round: it is taken up with x, elevation and
  // thickness mirrored and its arcs turning the other way, so that every world point stays
  // where it was. Any other plane is kept with the polyline.
  QyGeVector3d normal = KvGe::ToQy(polyline->normal());
  // With the normal at (0, 0, -1), side is -1: vertex (3, 4) at elevation 5 becomes (-3, 4, -5), a
  // bulge of 0.5 becomes -0.5 and a thickness of 2 becomes -2. The normal turns to (0, 0, 1) to
  // match, so these changes must stay together.
  const bool downward = KvT::IsEqual(normal.z, -1.0, KvBase::kDblEpsilon);
  const double side = downward ? -1.0 : 1.0;
  if (downward) normal = QyGeVector3d(0, 0, 1);
  auto qy = std::make_unique<QyDbPolyline>(type);
  qy->setClosed(polyline->isClosed());
  const double elevation = side * polyline->elevation();
#ifndef KV_SERVER_FAMILY
  qy->setElevation(elevation);
#endif
  const unsigned count = polyline->numVerts();
  const bool widths = polyline->hasWidth();
  // One constant width serves the whole polyline only when the vertices have none of their own;
  // otherwise the widths are read vertex by vertex below.
  if (!widths) qy->setConstantWidth(polyline->getConstantWidth());
  for (unsigned i = 0; i < count; ++i) {
    OdGePoint2d point;
    polyline->getPointAt(i, point);
    const QyGePoint3d at(side * point.x, point.y, elevation);
    double bulge = polyline->getBulgeAt(i);
    if (!KvT::IsZero(bulge, KvBase::kDblEpsilon)) bulge *= side;
    // The value -1 marks a vertex without its own width, and it stays when the polyline has no
    // vertex widths.
    double startWidth = -1.0, endWidth = -1.0;
    if (widths) {
      polyline->getWidthsAt(i, startWidth, endWidth);
      // A vertex without a width of its own takes none.
      if (!(startWidth > 0.0 || endWidth > 0.0)) startWidth = endWidth = -1.0;
    }
    qy->addVertexAt(at, bulge, startWidth, endWidth);
  }
  qy->setNormal(normal);
  qy->setThickness(side * polyline->thickness());
  ReadEntityDataOd2Kv(qy.get(), properties != nullptr ? properties : polyline, block, false, false);
  return qy.release();
}

OdSmartPtr<OdDbEntity> CreatorLWPLine::GetOdEntity(QyDbEntity* entity,
                                                   OdDbBlockTableRecord* block) {
  auto* qy = QyDbPolyline::cast(entity);
  if (qy == nullptr) return OdSmartPtr<OdDbEntity>();
  OdSmartPtr<OdDbEntity> written;
  switch (qy->getType()) {
    case QyDbPolyline::k3dPolyline:
      written = Write3d(qy);
      break;
    case QyDbPolyline::k2dPolyline:
      written = Write2d(qy);
      break;
    // The lightweight form also takes any type that is neither 2D nor 3D, so written is never left
    // unset by the switch.
    default:
      written = WriteLightweight(qy);
      break;
  }
  // Runs after the writer, so the common step receives a polyline that already holds its vertices.
  ReadEntityDataKv2Od(qy, written.get(), block, true, true);
  return written;
}

OdSmartPtr<OdDbEntity> CreatorLWPLine::WriteLightweight(const QyDbPolyline* qy) {
  OdDbPolylinePtr polyline = OdDbPolyline::createObject();
  polyline->setClosed(qy->isClosed());
  const unsigned count = qy->numVerts();
  for (unsigned i = 0; i < count; ++i) {
    QyGePoint2d point;
    double bulge = 0.0, startWidth = 0.0, endWidth = 0.0;
    qy->getPointAt(i, point);
    qy->getBulgeAt(i, bulge);
    qy->getWidthsAt(i, startWidth, endWidth);
    // One positive width is enough to keep the pair, so a taper from 0 to 2 survives. Two zeros or
    // negative values become -1, the same marker that reading uses.
    if (!(startWidth > 0.0 || endWidth > 0.0)) startWidth = endWidth = -1.0;
    polyline->addVertexAt(i, KvGe::ToOd(point), bulge, startWidth, endWidth);
  }
  // The elevation lives in the vertices' z; the polyline's own only without vertices.
  double elevation = 0.0;
  // Lightweight vertices are written as 2D points, so one elevation has to serve them all and the
  // first vertex supplies it: a first vertex at z 7 gives elevation 7, and the z of later vertices
  // is not looked at.
  if (count > 0) {
    QyGePoint3d first;
    qy->getPointAt(0u, first);
    elevation = first.z;
  } else {
#ifndef KV_SERVER_FAMILY
    elevation = qy->elevation();
#endif
  }
  polyline->setElevation(elevation);
  polyline->setNormal(KvGe::ToOd(qy->normal()));
  polyline->setThickness(qy->thickness());
  return polyline;
}

#ifndef KV_SERVER_FAMILY
// Carries one vertex's extended data over to its kit counterpart; a vertex without any is left
// untouched.
void CreatorLWPLine::WriteVertexXData(const QyDbPolyline* qy, unsigned index, OdDbEntity* vertex) {
  resbuf* list = qy->xDataAt(index, nullptr);
  if (list == nullptr) return;
  OdDbDatabase* odDb = m_pConverter->odDatabase();
  OdResBufPtr chain = QyResBuf2OdResBuf(list, odDb);
  // The CAD API's list belongs to this method and is released as soon as it is converted; from
  // here on only the kit's chain is used.
  Kv::qyutRelRb(list);
  // Extended data may only use application names registered in the drawing, so the names, group
  // code 1001, are registered before the chain is attached. One chain can hold several of them.
  for (const OdResBuf* item = chain.get(); item != nullptr; item = item->next().get()) {
    if (item->restype() == 1001 && !item->getString().isEmpty()) odDb->newRegApp(item->getString());
  }
  if (!chain.isNull()) vertex->setXData(chain.get());
}

#endif

OdSmartPtr<OdDbEntity> CreatorLWPLine::Write3d(const QyDbPolyline* qy) {
  OdDb3dPolylinePtr polyline = OdDb3dPolyline::createObject();
  polyline->setClosed(qy->isClosed());
#ifndef KV_SERVER_FAMILY
  auto* buffered = const_cast<QyDbPolyline*>(qy);
  // Buffering is not a const operation, hence the cast. Kit errors are caught inside the loop, so
  // endBuffer still runs after a failed vertex and the pair stays balanced.
  buffered->beginBuffer();
#endif
  for (unsigned i = 0; i < qy->numVerts(); ++i) {
    // Each vertex has its own try, so one that fails does not cost the rest of the polyline. If
    // only the extended data fails, the vertex has already been appended and stays without it.
    try {
      QyGePoint3d point;
      qy->getPointAt(i, point);
      OdDb3dPolylineVertexPtr vertex = OdDb3dPolylineVertex::createObject();
      vertex->setPosition(KvGe::ToOd(point));
      polyline->appendVertex(vertex.get());
#ifndef KV_SERVER_FAMILY
      WriteVertexXData(qy, i, vertex.get());
#endif
    } catch (const OdError&) {
      OutputDebugString(_T("OdDb3dPolylineVertex set error"));
    }
  }
#ifndef KV_SERVER_FAMILY
  buffered->endBuffer();
#endif
  return polyline;
}

OdSmartPtr<OdDbEntity> CreatorLWPLine::Write2d(const QyDbPolyline* qy) {
  OdDb2dPolylinePtr polyline = OdDb2dPolyline::createObject();
  polyline->setClosed(qy->isClosed());
#ifndef KV_SERVER_FAMILY
  polyline->setElevation(qy->elevation());
#else
  // The server family's polyline keeps its elevation in the vertices' z.
  QyGePoint3d first;
  // Without vertices, or when the first cannot be read, the new polyline keeps the elevation it
  // was created with.
  if (qy->numVerts() > 0 && qy->getPointAt(0u, first) == Qycore::eOk)
    polyline->setElevation(first.z);
#endif
  for (unsigned i = 0; i < qy->numVerts(); ++i) {
    // As in Write3d, an error is confined to its vertex and the loop goes on with the next one.
    try {
      QyGePoint3d point;
      double bulge = 0.0, startWidth = 0.0, endWidth = 0.0;
      qy->getPointAt(i, point);
      qy->getBulgeAt(i, bulge);
      qy->getWidthsAt(i, startWidth, endWidth);
      OdDb2dVertexPtr vertex = OdDb2dVertex::createObject();
      vertex->setVertexType(OdDb::k2dVertex);
      vertex->setPosition(KvGe::ToOd(point));
      vertex->setBulge(bulge);
      vertex->setStartWidth(startWidth);
      vertex->setEndWidth(endWidth);
      polyline->appendVertex(vertex.get());
#ifndef KV_SERVER_FAMILY
      WriteVertexXData(qy, i, vertex.get());
#endif
    } catch (const OdError&) {
      OutputDebugString(_T(" OdDb2dVertex::createObject add error"));
    }
  }
  return polyline;
}
