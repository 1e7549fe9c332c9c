#pragma once
// The straight 2d curves of the API: the abstract linear entity and the unbounded line, the
// segment (parameter 0 at its start, 1 at its end) and the ray. Each keeps its kit object.
#include "geometry/api/QyGeCurve2d.h"
#include "geometry/api/QyOdNames.h"

class QyGeMatrix2d;
class QyGePoint3d;

KV_KIT2D_BEGIN

class QyGeLinearEnt2d : public QyGeCurve2d {
 public:
  QyGeLinearEnt2d(const QyGeLinearEnt2d&) = default;
  QyGeLinearEnt2d(QyGeLinearEnt2d&& other) : QyGeCurve2d(static_cast<const QyGeCurve2d&>(other)) {}
  QyGeLinearEnt2d& operator=(const QyGeLinearEnt2d&) = default;
  QyGeLinearEnt2d& operator=(QyGeLinearEnt2d&& other) {
    QyGeEntity2d::operator=(static_cast<const QyGeEntity2d&>(other));
    return *this;
  }
  ~QyGeLinearEnt2d() override = default;

  // Transforms the kit object; the kit's error is not caught.
  virtual QyGeEntity2d& transformBy(const QyGeMatrix2d& m);
  // The kit's intersection under tol, bounded by the extents of both (a segment or ray meets
  // only within itself): true and the point when they cross in one point.
  virtual bool intersectWith(const QyGeLinearEnt2d& other, QyGePoint2d& point,
                             const QyGeTol& tol = QyGeContext::gTol) const;
  // The kit's parallelism test of the two directions under tol. When the kit refuses (a null
  // direction) the answer is true and the debugger receives a line.
  virtual bool isParallelTo(const QyGeLinearEnt2d& other,
                            const QyGeTol& tol = QyGeContext::gTol) const;

 protected:
  QyGeLinearEnt2d() = default;
  using QyGeCurve2d::QyGeCurve2d;
};

class QyGeLine2d : public QyGeLinearEnt2d {
 public:
  // The kit's default line, the x axis.
  QyGeLine2d();
  // Through p1 and p2, directed from p1 to p2 (3d points: their x and y).
  QyGeLine2d(const QyGePoint2d& p1, const QyGePoint2d& p2);
  QyGeLine2d(const QyGePoint3d& p1, const QyGePoint3d& p2);
  QyGeLine2d(const QyGeLine2d&) = default;
  QyGeLine2d(QyGeLine2d&& other) : QyGeLinearEnt2d(static_cast<const QyGeLinearEnt2d&>(other)) {}
  QyGeLine2d& operator=(const QyGeLine2d&) = default;
  QyGeLine2d& operator=(QyGeLine2d&& other) {
    QyGeEntity2d::operator=(static_cast<const QyGeEntity2d&>(other));
    return *this;
  }
  ~QyGeLine2d() override = default;

  QyGeLine2d& set(const QyGePoint2d& p1, const QyGePoint2d& p2);
  QyGeLine2d& set(const QyGePoint3d& p1, const QyGePoint3d& p2);
};

class QyGeLineSeg2d : public QyGeLinearEnt2d {
 public:
  // The kit's default segment, (0, 0) to (1, 0).
  QyGeLineSeg2d();
  // Takes over a kit segment (an OdGeLineSeg2d); null gives the default one.
  explicit QyGeLineSeg2d(void* kitSegment);
  QyGeLineSeg2d(const QyGePoint2d& start, const QyGePoint2d& end);
  QyGeLineSeg2d(const QyGeLineSeg2d&) = default;
  QyGeLineSeg2d(QyGeLineSeg2d&& other)
      : QyGeLinearEnt2d(static_cast<const QyGeLinearEnt2d&>(other)) {}
  QyGeLineSeg2d& operator=(const QyGeLineSeg2d&) = default;
  QyGeLineSeg2d& operator=(QyGeLineSeg2d&& other) {
    QyGeEntity2d::operator=(static_cast<const QyGeEntity2d&>(other));
    return *this;
  }
  ~QyGeLineSeg2d() override = default;

  QyGeLineSeg2d& set(const QyGePoint2d& start, const QyGePoint2d& end);
  QyGePoint2d startPoint() const;
  QyGePoint2d endPoint() const;
  // The point at parameter 0.5.
  QyGePoint2d midPoint() const;
};

class QyGeRay2d : public QyGeLinearEnt2d {
 public:
  // The kit's default ray, from (0, 0) along the x axis.
  QyGeRay2d();
  // From start through the second point.
  QyGeRay2d(const QyGePoint2d& start, const QyGePoint2d& through);
  QyGeRay2d(const QyGeRay2d&) = default;
  QyGeRay2d(QyGeRay2d&& other) : QyGeLinearEnt2d(static_cast<const QyGeLinearEnt2d&>(other)) {}
  QyGeRay2d& operator=(const QyGeRay2d&) = default;
  QyGeRay2d& operator=(QyGeRay2d&& other) {
    QyGeEntity2d::operator=(static_cast<const QyGeEntity2d&>(other));
    return *this;
  }
  ~QyGeRay2d() override = default;
};

KV_KIT2D_END
