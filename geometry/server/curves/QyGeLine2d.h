#pragma once
// The unbounded line through two points, directed from the first to the second. It holds no
// curve-library object, so the generic queries of QyGeCurve2d fail on it.
#include "geometry/server/curves/QyGeLinearEnt2d.h"
#include "geometry/api/QyGeMatrix2d.h"

class QyGeLine2d : public QyGeLinearEnt2d {
 public:
  // Both points (0, 0).
  QyGeLine2d();
  QyGeLine2d(const QyGePoint2d& p1, const QyGePoint2d& p2);
  QyGeLine2d(const QyGeLine2d& other);
  QyGeLine2d& operator=(const QyGeLine2d& other);
  ~QyGeLine2d() override;

  QyGeLine2d& set(const QyGePoint2d& p1, const QyGePoint2d& p2);
  // Maps both points.
  QyGeLine2d& transformBy(const QyGeMatrix2d& m);

 protected:
  CCurve* getData() const override;

 private:
  friend class QyGeCurve2d;
  friend class QyGeCircArc2d;
  friend class QyGeMatrix2d;

  QyGePoint2d m_first;
  QyGePoint2d m_second;
};
