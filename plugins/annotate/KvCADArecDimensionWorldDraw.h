#pragma once
// The preview of Kv_Arec: the polygon through the cursor while vertices are picked (with its
// texts at the centre of its box from the third vertex on), or the texts following the cursor
// while they are placed.
#include "cadapi/editor/QyEdGetPointWorldDraw.h"
#include "geometry/api/QyArray.h"
#include "geometry/api/QyGePoint3d.h"

class KvCADArecDimensionWorldDraw : public QyEdGetPointWorldDraw {
 public:
  // Appends the cursor as a new vertex on the next drawing, or moves the last vertex to it.
  enum PointMode { kAppend = 1, kMoveLast = 2 };

  bool worldDraw(QyGiWorldDraw* draw, const QyGePoint3d& point) override;

  QyArray<QyGePoint3d> vertices;
  int pointMode = kAppend;
  bool textMode = false;  // the cursor places the texts
};
