/*
 * Builds a temporary circle and line from the 2d input, lets the curve library intersect them and
 * turns the resulting line parameters back into points. A small service object wraps the same
 * function, so that code without access to this folder can call it through an interface.
 */
#include "cadapi/hatch/IntersectLineCircle.h"

#include <memory>
#include <new>

#include "cadapi/runtime/KvServices.h"
#include "geometry/curves/CurvePair.h"
#include "geometry/curves/Ellipse.h"
#include "geometry/curves/Line.h"
#include "geometry/curves/RealArray.h"

int IntersectLineCircle(const QyGePoint2d& start, const QyGePoint2d& end, const QyGePoint2d& centre,
                        double radius, QyArray<QyGePoint3d>& points) {
  std::unique_ptr<CEllipse> circle(new (std::nothrow)
                                       CEllipse(C3Point(centre.x, centre.y), radius));
  std::unique_ptr<CLine> line(new (std::nothrow)
                                  CLine(C3Point(start.x, start.y), C3Point(end.x, end.y)));
  if (!circle || !line) return 0;
  CRealArray onCircle, onLine;
  if (IntersectCurves(circle.get(), line.get(), &onCircle, &onLine, 1e-8) != kGeoOk) return 0;
  const int count = onLine.Count() < 2 ? onLine.Count() : 2;
  // Points wait here until both are evaluated, so a failure at the second leaves the caller's
  // array unchanged.
  QyGePoint3d found[2];
  for (int i = 0; i < count; ++i) {
    C3Point p;
    if (line->EvalPoint(onLine[i], p) != kGeoOk) return 0;
    found[i].set(p.x, p.y, 0);
  }
  for (int i = 0; i < count; ++i) points.append(found[i]);
  return count;
}

namespace {
class SegmentCircle : public KvPolylineIntersectService {
 public:
  int LineCircle(const QyGePoint2d& start, const QyGePoint2d& end, const QyGePoint2d& centre,
                 double radius, QyArray<QyGePoint3d>& points) override {
    return IntersectLineCircle(start, end, centre, radius, points);
  }
};
}  // namespace

KvPolylineIntersectService& IntersectLineCircleService() {
  // Made at the first call and shared from then on, so the returned reference stays valid for
  // later callers.
  static SegmentCircle service;
  return service;
}
