#pragma once
// The 2d elliptical arc of the API, kept in a kit arc: centre, unit major and minor axes, the
// two radii, start and end angle (from the major axis) and the direction. Its curve parameter
// is that angle: point(t) = centre + majorRadius cos t majorAxis + minorRadius sin t minorAxis.
#include "geometry/api/QyGeCurve2d.h"
#include "geometry/api/QyOdNames.h"

class QyGeMatrix2d;

KV_KIT2D_BEGIN

class QyGeEllipArc2d : public QyGeCurve2d {
 public:
  // The kit's default arc: the unit circle about the origin.
  QyGeEllipArc2d();
  // Takes over a kit arc (an OdGeEllipArc2d); null gives the default one.
  explicit QyGeEllipArc2d(void* kitArc);
  QyGeEllipArc2d(const QyGePoint2d& center, const QyGeVector2d& majorAxis,
                 const QyGeVector2d& minorAxis, double majorRadius, double minorRadius,
                 double startAngle, double endAngle);
  QyGeEllipArc2d(const QyGeEllipArc2d&) = default;
  QyGeEllipArc2d(QyGeEllipArc2d&& other) : QyGeCurve2d(static_cast<const QyGeCurve2d&>(other)) {}
  QyGeEllipArc2d& operator=(const QyGeEllipArc2d&) = default;
  QyGeEllipArc2d& operator=(QyGeEllipArc2d&& other) {
    QyGeEntity2d::operator=(static_cast<const QyGeEntity2d&>(other));
    return *this;
  }
  ~QyGeEllipArc2d() override = default;

  QyGePoint2d center() const;
  QyGeVector2d majorAxis() const;
  QyGeVector2d minorAxis() const;
  double majorRadius() const;
  double minorRadius() const;
  double startAng() const;
  double endAng() const;
  bool isClockWise() const;
  QyGePoint2d startPoint() const;
  QyGePoint2d endPoint() const;

  // A kit failure leaves the arc as the kit left it and writes a debugger line.
  QyGeEntity2d& transformBy(const QyGeMatrix2d& m);
};

KV_KIT2D_END
