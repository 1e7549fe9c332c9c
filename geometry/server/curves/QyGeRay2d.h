#pragma once
// The ray from a base point through a second point. It holds no curve-library object, so the
// generic queries of QyGeCurve2d fail on it.
#include "geometry/server/curves/QyGeCurve2d.h"

class QyGeRay2d : public QyGeCurve2d {
 public:
  // Both points (0, 0).
  QyGeRay2d();
  QyGeRay2d(const QyGePoint2d& base, const QyGePoint2d& through);
  QyGeRay2d(const QyGeRay2d& other);
  QyGeRay2d& operator=(const QyGeRay2d& other);
  ~QyGeRay2d() override;

  QyGeRay2d& set(const QyGePoint2d& base, const QyGePoint2d& through);

 protected:
  CCurve* getData() const override;

 private:
  friend class QyGeCurve2d;

  QyGePoint2d m_first;
  QyGePoint2d m_second;
};
