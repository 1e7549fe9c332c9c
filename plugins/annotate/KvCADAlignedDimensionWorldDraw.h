#pragma once
// The preview of the third pick of Kv_Aligned: the dimension of the two picked points with its
// line through the cursor, drawn as its pieces.
#include "cadapi/editor/QyEdGetPointWorldDraw.h"
#include "geometry/api/QyGePoint3d.h"

class KvCADAlignedDimensionWorldDraw : public QyEdGetPointWorldDraw {
 public:
  // The two picked points, in world coordinates.
  KvCADAlignedDimensionWorldDraw(const QyGePoint3d& first, const QyGePoint3d& second)
      : m_first(first), m_second(second) {}
  // A dimension made for the drawing at the current scale, without text style; true.
  bool worldDraw(QyGiWorldDraw* draw, const QyGePoint3d& point) override;

 private:
  QyGePoint3d m_first;
  QyGePoint3d m_second;
};
