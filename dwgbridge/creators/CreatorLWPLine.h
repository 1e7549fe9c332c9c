#pragma once
// Lightweight polylines both ways, and the write of every QyDbPolyline: the polyline type
// chooses the kit class (a 3d polyline, a 2d polyline with vertex objects, or a lightweight
// polyline), and the two with vertex objects keep the vertices' extended data. A polyline read
// from below is taken into the world's plane with its world points kept.
#include "cadapi/entities/QyDbPolyline.h"
#include "dwgbridge/creators/EntityCreator.h"
#include "dwgbridge/sdk/OdDbPolyline.h"

class CreatorLWPLine : public EntityCreator {
 public:
  QyDbEntity* GetKvEntity(OdDbEntity* entity, QyDbBlockTableRecord* block) override;
  OdSmartPtr<OdDbEntity> GetOdEntity(QyDbEntity* entity, OdDbBlockTableRecord* block) override;

  // The read of a kit lightweight polyline as a QyDbPolyline of the type, ending with the
  // common read step (appended when a block record is given) on the properties' entity, the
  // polyline itself when none is given.
  QyDbPolyline* polylineOd2Qy(const OdDbPolyline* polyline, QyDbBlockTableRecord* block,
                              QyDbPolyline::PolylineType type,
                              const OdDbEntity* properties = nullptr);

 private:
  OdSmartPtr<OdDbEntity> WriteLightweight(const QyDbPolyline* qy);
  OdSmartPtr<OdDbEntity> Write3d(const QyDbPolyline* qy);
  OdSmartPtr<OdDbEntity> Write2d(const QyDbPolyline* qy);
#ifndef KV_SERVER_FAMILY
  // The vertex's extended data onto the kit vertex, its applications registered.
  void WriteVertexXData(const QyDbPolyline* qy, unsigned index, OdDbEntity* vertex);
#endif
};
