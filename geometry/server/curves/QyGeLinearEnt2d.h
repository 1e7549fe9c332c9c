#pragma once
// The base of the line, the segment and the polyline.
#include "geometry/server/curves/QyGeCurve2d.h"

class QyGeLinearEnt2d : public QyGeCurve2d {
 public:
  ~QyGeLinearEnt2d() override;

 protected:
  QyGeLinearEnt2d() = default;
  explicit QyGeLinearEnt2d(QyGe::EntityId type) : QyGeCurve2d(type) {}
  QyGeLinearEnt2d(const QyGeLinearEnt2d&) = default;
  QyGeLinearEnt2d& operator=(const QyGeLinearEnt2d&) = default;
};
