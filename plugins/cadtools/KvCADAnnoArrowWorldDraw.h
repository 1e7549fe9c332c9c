#pragma once
// The jig of the leader comment: the arrow points at the base point, the text follows the
// cursor.
#include "geometry/api/QyGePoint3d.h"
#include "plugins/cadtools/KvCADAnnoWorldDraw.h"

namespace cadtools {

class KvCADAnnoArrowWorldDraw : public KvCADAnnoWorldDraw {
 public:
  bool worldDraw(QyGiWorldDraw* draw, const QyGePoint3d& point) override;
  bool buildComment(QyDbMText* text) override;

  QyGePoint3d m_basePoint{0, 0, 0};
};

}  // namespace cadtools
