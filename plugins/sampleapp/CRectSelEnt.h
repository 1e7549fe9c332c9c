#pragma once
// The freehand cloud while it is drawn: the points so far, shown as one open polyline of
// clockwise arcs. Never put in a database.
#include "cadapi/runtime/QyDbEntity.h"
#include "geometry/api/QyArray.h"
#include "geometry/api/QyGePoint3d.h"

class QyDbPolyline;

class CRectSelEnt : public QyDbEntity {
 public:
  // The bulge of every arc of the cloud.
  static constexpr double kBulge = -0.9;

  CRectSelEnt();
  ~CRectSelEnt() override;
  bool worldDraw(QyGiWorldDraw* worldDraw) override;

  // A new polyline through the points, each arc of the cloud's bulge; owned by the caller.
  static QyDbPolyline* CloudThrough(const QyArray<QyGePoint3d>& points);

  QyArray<QyGePoint3d> m_points;
};
