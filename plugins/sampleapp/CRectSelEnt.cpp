#include "plugins/sampleapp/CRectSelEnt.h"

#include <memory>

#include "cadapi/entities/QyDbPolyline.h"
#include "geometry/api/QyGePoint2d.h"

CRectSelEnt::CRectSelEnt() { m_points.setGrowLength(8); }

CRectSelEnt::~CRectSelEnt() = default;

QyDbPolyline* CRectSelEnt::CloudThrough(const QyArray<QyGePoint3d>& points) {
  auto* polyline = new QyDbPolyline();
  for (int i = 0; i < points.length(); ++i)
    polyline->addVertexAt(static_cast<unsigned>(i), QyGePoint2d(points[i].x, points[i].y), kBulge,
                          -1.0, -1.0);
  return polyline;
}

bool CRectSelEnt::worldDraw(QyGiWorldDraw* worldDraw) {
  if (worldDraw == nullptr) return true;
  std::unique_ptr<QyDbPolyline> preview(CloudThrough(m_points));
  preview->worldDraw(worldDraw);
  return true;
}
