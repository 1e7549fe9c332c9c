#pragma once
// The circular arc of the plane, held as one curve-library arc: centre C, axes U and V and
// parameters t0 to t1, the point at t being C + U cos t + V sin t. The arc runs from t0 to t1
// through increasing t: counter-clockwise when V is U turned a quarter turn counter-clockwise,
// clockwise when V points the other way. Its bulge is tan(sweep / 4), negative when clockwise.
// Every query of an arc without its object (after orphanData) answers the origin, 0 or false.
#include <cstdint>

#include "geometry/server/curves/QyGeCurve2d.h"
#include "geometry/api/QyGeMatrix2d.h"
#include "geometry/api/QyGeVector3d.h"

class CEllipArc;
class QyGeLinearEnt2d;

class QyGeCircArc2d : public QyGeCurve2d {
 public:
  // No centre, axes or radius; parameters 0 to 2 pi.
  QyGeCircArc2d();
  // The arc from p1 through p2 to p3. The status, when asked for, is 14 for coincident or
  // collinear points, -1 when no valid circle results, 0 otherwise; the arc is kept either
  // way.
  QyGeCircArc2d(const QyGePoint2d& p1, const QyGePoint2d& p2, const QyGePoint2d& p3,
                int32_t* status = nullptr);
  // Centre, axes and parameters as given.
  QyGeCircArc2d(const QyGePoint2d& centre, QyGeVector3d majorVec, QyGeVector3d minorVec, double t0,
                double t1);
  // Counter-clockwise about the normal from startAngle to endAngle (the end moved past the
  // start by whole turns); a radius of at most 1e-6 becomes 2e-6.
  QyGeCircArc2d(double radius, const QyGePoint2d& centre, QyGeVector3d normal, double startAngle,
                double endAngle);
  // The same about (0, 0, 1).
  QyGeCircArc2d(const QyGePoint2d& centre, double radius, double startAngle, double endAngle);
  // From start to end with the bulge; a bulge of at most 1e-6 becomes 1e-6 and coincident ends
  // are moved apart by (1e-9, 1e-9).
  QyGeCircArc2d(const QyGePoint2d& start, const QyGePoint2d& end, double bulge);
  QyGeCircArc2d(const QyGeCircArc2d& other);
  QyGeCircArc2d& operator=(const QyGeCircArc2d& other);
  ~QyGeCircArc2d() override;

  QyGePoint2d center() const;
  double radius() const;
  // The parameters t0 and t1 in the arc's own frame, not angles from the x axis (getAngle
  // gives those).
  double startAng() const;
  double endAng() const;
  QyGePoint2d startPoint() const;
  QyGePoint2d endPoint() const;
  bool isClockWise() const;
  // The end points and the bulge.
  bool getBulges(QyGePoint2d& start, QyGePoint2d& end, double& bulge) const;
  // The counter-clockwise angles from the x axis, both in [0, 2 pi), from start to end.
  bool getAngle(double& startAngle, double& endAngle) const;

  // [t0, t1]; unchanged without the arc.
  void getInterval(QyGeInterval& interval) const override;
  QyGeBoundBlock2d orthoBoundBlock() const override;
  // Both arrays are replaced by the samples of the whole arc and their parameters; the range
  // form samples the whole arc too.
  void getSamplePoints(double tol, QyArray<QyGePoint2d>& points,
                       QyArray<double>& params) const override;
  void getSamplePoints(double from, double to, double tol, QyArray<QyGePoint2d>& points,
                       QyArray<double>& params) const override;
  QyGeCircArc2d& transformBy(const QyGeMatrix2d& m);

  // The held arc; the arc keeps it.
  CCurve* getData() const override;
  // Hands the held arc to the caller, who deletes it; the arc holds none afterwards.
  CEllipArc* orphanData();

  // The crossings with a line (type 18) or a segment (type 22), at most two, within the arc
  // and, for a segment, within the segment.
  bool intersectWith(const QyGeLinearEnt2d& line, int& count, QyGePoint2d& p1, QyGePoint2d& p2,
                     const QyGeTol& tol = QyGeContext::gTol) const;
  // The crossings with another arc, at most two, within both arcs.
  bool intersectWith(const QyGeCircArc2d& other, int& count, QyGePoint2d& p1, QyGePoint2d& p2,
                     const QyGeTol& tol = QyGeContext::gTol) const;

 private:
  CEllipArc* m_arc;
};
