#pragma once
// The segment between two points, held as a curve-library line whose parameter runs from 0 at
// the start to 1 at the end.
#include "geometry/server/curves/QyGeLinearEnt2d.h"
#include "geometry/api/QyGeMatrix2d.h"

class CLine;

class QyGeLineSeg2d : public QyGeLinearEnt2d {
 public:
  // Both ends at the origin.
  QyGeLineSeg2d();
  QyGeLineSeg2d(const QyGePoint2d& start, const QyGePoint2d& end);
  QyGeLineSeg2d(const QyGeLineSeg2d& other);
  QyGeLineSeg2d& operator=(const QyGeLineSeg2d& other);
  ~QyGeLineSeg2d() override;

  QyGeLineSeg2d& set(const QyGePoint2d& start, const QyGePoint2d& end);
  // The origin when the segment holds no line.
  QyGePoint2d startPoint() const;
  QyGePoint2d endPoint() const;
  QyGePoint2d midPoint() const;
  // The box of the two end points.
  QyGeBoundBlock2d orthoBoundBlock() const override;
  // Maps both end points.
  QyGeLineSeg2d& transformBy(const QyGeMatrix2d& m);

 protected:
  CCurve* getData() const override;

 private:
  CLine* m_line;
};
