#pragma once
// The jig of the comment in a cloud rectangle: until the rectangle is fixed the cursor is its
// second corner and the comment sits at the upper right corner; then only the text follows.
#include "geometry/api/QyGePoint3d.h"
#include "plugins/cadtools/KvCADAnnoWorldDraw.h"

namespace cadtools {

class KvCADAnnoMatrixWorldDraw : public KvCADAnnoWorldDraw {
 public:
  bool worldDraw(QyGiWorldDraw* draw, const QyGePoint3d& point) override;
  bool buildComment(QyDbMText* text) override;
  // The rectangle of the first corner and this one; the comment at its upper right corner.
  void placeRectangle(const QyGePoint3d& secondCorner);

  QyGePoint3d m_firstCorner{0, 0, 0};
  QyGePoint3d m_secondCorner{0, 0, 0};
  bool m_fixed = false;
};

}  // namespace cadtools
