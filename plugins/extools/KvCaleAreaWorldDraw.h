#pragma once
// The preview of the area command's polygon: the points picked so far and the cursor as the
// next one, joined in order, and closed back to the first once there are three.
#include <vector>

#include "cadapi/editor/QyEdGetPointWorldDraw.h"

class KvCaleAreaWorldDraw : public QyEdGetPointWorldDraw {
 public:
  bool worldDraw(QyGiWorldDraw* draw, const QyGePoint3d& point) override;

  std::vector<QyGePoint3d> m_points;
};
