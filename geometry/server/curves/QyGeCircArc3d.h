#pragma once
// The circular arc of space, held as one curve-library arc (see QyGeCircArc2d); it is no curve
// of the 2d family and offers only construction and read-back.
#include "geometry/api/QyGePoint3d.h"
#include "geometry/api/QyGeVector3d.h"

class CEllipArc;

class QyGeCircArc3d {
 public:
  // No centre, axes or radius; parameters 0 to 2 pi.
  QyGeCircArc3d();
  // Counter-clockwise about the normal from startAngle to endAngle (the end moved past the
  // start by whole turns); a radius of at most 1e-6 becomes 2e-6.
  QyGeCircArc3d(double radius, const QyGePoint3d& centre, QyGeVector3d normal, double startAngle,
                double endAngle);
  // The same about (0, 0, 1).
  QyGeCircArc3d(const QyGePoint3d& centre, double radius, double startAngle, double endAngle);
  // From start to end with the bulge; a bulge of at most 1e-6 becomes 1e-6 and coincident ends
  // are moved apart by (1e-9, 1e-9, 1e-9).
  QyGeCircArc3d(const QyGePoint3d& start, const QyGePoint3d& end, double bulge);
  QyGeCircArc3d(const QyGeCircArc3d& other);
  QyGeCircArc3d& operator=(const QyGeCircArc3d& other);
  virtual ~QyGeCircArc3d();

  QyGePoint3d center() const;
  double radius() const;
  QyGePoint3d startPoint() const;
  QyGePoint3d endPoint() const;
  bool getBulges(QyGePoint3d& start, QyGePoint3d& end, double& bulge) const;
  // The counter-clockwise angles from the x axis of the end points' projection on xy.
  bool getAngle(double& startAngle, double& endAngle) const;

 private:
  CEllipArc* m_arc;
};
