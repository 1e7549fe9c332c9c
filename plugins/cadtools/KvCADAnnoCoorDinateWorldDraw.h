#pragma once
// The jig of the coordinate annotation: the annotation of the held point with its texts at the
// cursor, as the command would make it there.
#include "cadapi/editor/QyEdGetPointWorldDraw.h"
#include "geometry/api/QyGePoint3d.h"

namespace cadtools {

class KvCADAnnoCoorDinateWorldDraw : public QyEdGetPointWorldDraw {
 public:
  explicit KvCADAnnoCoorDinateWorldDraw(const QyGePoint3d& point) : m_point(point) {}
  bool worldDraw(QyGiWorldDraw* draw, const QyGePoint3d& point) override;

  QyGePoint3d m_point;
};

}  // namespace cadtools
