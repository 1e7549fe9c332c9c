#pragma once
// Reads a 2d polyline with vertex objects as a QyDbPolyline of the 2d kind: through the kit's
// lightweight conversion when the kit makes one, else vertex by vertex (spline control vertices
// left out); every point at the polyline's elevation, and the vertices' extended data with the
// option to read it. Writing belongs to the lightweight polyline creator, which serves every
// QyDbPolyline.
#include "dwgbridge/creators/CreatorLWPLine.h"
#include "dwgbridge/sdk/OdDb2dPolyline.h"

class CreatorOdDb2dPolyline : public CreatorLWPLine {
 public:
  QyDbEntity* GetKvEntity(OdDbEntity* entity, QyDbBlockTableRecord* block) override;

 private:
  QyDbPolyline* polyline2dOd2Qy(OdDb2dPolyline* polyline, QyDbBlockTableRecord* block);
};
