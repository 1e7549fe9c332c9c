#pragma once
// The 2d circular arc (and full circle) of the API, kept in a kit arc: centre, radius, unit
// reference vector, start and end angle from the reference vector in the arc's direction
// (start <= end) and the direction.
//
// Absolute angles: with a the direction angle of the reference vector, a counter-clockwise arc
// runs from a + start to a + end, a clockwise one from a - end to a - start, both read
// counter-clockwise. The curve queries of QyGeCurve2d use these absolute angles as parameters.
#include "geometry/api/QyGeCurve2d.h"
#include "geometry/api/QyOdNames.h"

class QyGeMatrix2d;

KV_KIT2D_BEGIN

class QyGeLinearEnt2d;

class QyGeCircArc2d : public QyGeCurve2d {
 public:
  // The kit's default arc: the unit circle about the origin.
  QyGeCircArc2d();
  // Takes over a kit arc (an OdGeCircArc2d); null gives the default one.
  explicit QyGeCircArc2d(void* kitArc);
  // The full circle; reference vector (1, 0), or (-1, 0) for a negative radius whose magnitude
  // becomes the radius.
  QyGeCircArc2d(const QyGePoint2d& center, double radius);
  QyGeCircArc2d(const QyGePoint2d& center, double radius, double startAngle, double endAngle,
                const QyGeVector2d& refVec, bool isClockWise);
  // From p1 through p2 to p3. The kit refuses points on one line (its error reaches the caller).
  QyGeCircArc2d(const QyGePoint2d& p1, const QyGePoint2d& p2, const QyGePoint2d& p3);
  // From start to end with a bulge: tan(included angle / 4) (bulgeFlag false), or the height
  // of the arc over its chord (bulgeFlag true); positive runs counter-clockwise. A bulge within
  // 1e-9 of 0 becomes 1e-9 (with a debugger line); a chord within 1e-10 of 0 (or not longer
  // than the default equalPoint) is widened to (1e-9, 1e-9), or (0.001, 0.001) when the kit
  // refuses that. With a proper chord a refusal of the kit (bulgeFlag true and height / half
  // chord at most 1e-10) reaches the caller.
  QyGeCircArc2d(const QyGePoint2d& start, const QyGePoint2d& end, double bulge, bool bulgeFlag);
  QyGeCircArc2d(const QyGeCircArc2d&) = default;
  QyGeCircArc2d(QyGeCircArc2d&& other) : QyGeCurve2d(static_cast<const QyGeCurve2d&>(other)) {}
  QyGeCircArc2d& operator=(const QyGeCircArc2d&) = default;
  QyGeCircArc2d& operator=(QyGeCircArc2d&& other) {
    QyGeEntity2d::operator=(static_cast<const QyGeEntity2d&>(other));
    return *this;
  }
  ~QyGeCircArc2d() override = default;

  QyGePoint2d center() const;
  double radius() const;
  double startAng() const;
  double endAng() const;
  bool isClockWise() const;
  QyGeVector2d refVec() const;
  QyGePoint2d startPoint() const;
  QyGePoint2d endPoint() const;

  // A kit failure leaves the arc as the kit left it and writes a debugger line.
  QyGeEntity2d& transformBy(const QyGeMatrix2d& m);
  // With the straight curve (within its extents): the kit under tol; when that finds nothing,
  // the arc widened by tol.equalPoint, then narrowed by it.
  bool intersectWith(const QyGeLinearEnt2d& line, int& count, QyGePoint2d& p1, QyGePoint2d& p2,
                     const QyGeTol& tol = QyGeContext::gTol) const;
  // With another arc, on the absolute angles of both, retrying with the radii widened and
  // narrowed by tol.equalPoint. False with count 0 when they do not meet.
  bool intersectWith(const QyGeCircArc2d& arc, int& count, QyGePoint2d& p1, QyGePoint2d& p2,
                     const QyGeTol& tol = QyGeContext::gTol) const;
};

KV_KIT2D_END
