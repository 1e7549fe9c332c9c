// The curve classes' answers to the intersection table of the entity base, and the polyline's
// and the spline's drawing behind the drawing sink.
#include <cmath>

#include "base/core/KvNumeric.h"
#include "cadapi/entities/KvPlanarArc.h"
#include "cadapi/entities/QyDbArc.h"
#include "cadapi/entities/QyDbCircle.h"
#include "cadapi/entities/QyDbCurve.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/entities/QyDbPolyline.h"
#include "cadapi/entities/QyDbPolylineImp.h"
#include "cadapi/entities/QyDbSpline.h"
#include "cadapi/runtime/KvServices.h"

namespace {

KvCurveShape::Kind ShapeOf(const QyDbEntity* entity, KvCurveShape& shape) {
  if (const QyDbLine* line = QyDbLine::cast(entity)) {
    shape.kind = KvCurveShape::kLine;
    shape.start = line->startPoint();
    shape.end = line->endPoint();
  } else if (const QyDbArc* arc = QyDbArc::cast(entity)) {
    shape.kind = KvCurveShape::kArc;
    shape.center = arc->center();
    shape.radius = arc->radius();
    shape.startAngle = arc->startAngle();
    shape.endAngle = arc->endAngle();
    if (std::fabs(arc->normal().z + 1) <= KvBase::kDblEpsilon) {
      // A -Z arc is seen reflected about the vertical line through its centre.
      shape.startAngle = KvCurve::NormalizeArcAngle(KvBase::kPI - arc->endAngle());
      shape.endAngle = KvCurve::NormalizeArcAngle(KvBase::kPI - arc->startAngle());
    }
  } else if (const QyDbCircle* circle = QyDbCircle::cast(entity)) {
    shape.kind = KvCurveShape::kCircle;
    shape.center = circle->center();
    shape.radius = circle->radius();
  } else if (QyDbPolyline::cast(entity) != nullptr) {
    shape.kind = KvCurveShape::kPolyline;
  } else {
    shape.kind = KvCurveShape::kNone;
  }
  return shape.kind;
}

class CurveShapes : public KvCurveShapeService {
 public:
  KvCurveShape::Kind ShapeOf(const QyDbEntity* entity, KvCurveShape& shape) override {
    return ::ShapeOf(entity, shape);
  }
  Qycore::ErrorStatus PolylineWith(const QyDbEntity* polyline, const QyDbEntity* other,
                                   const KvCurveShape& otherShape, QyDb::Intersect mode,
                                   QyArray<QyGePoint3d>& points, int flags) override {
    return KvCurve::PolylineIntersectWith(polyline, other, otherShape, mode, points, flags);
  }
};

class CurveDrawing : public KvCurveDrawService {
 public:
  bool DrawWidePolyline(const QyDbPolyline& polyline, GraphUnitOpt* writer, bool continuous,
                        const QyGeMatrix3d* transform, bool arcsAsArcs,
                        double widthScale) override {
    return polyline.imp()->DrawWidePolyline(writer, continuous, transform, arcsAsArcs, widthScale);
  }
  bool DrawSpline(const QyDbSplineImp& spline, GraphUnitOpt* writer,
                  const QyGeMatrix3d* transform) override {
    return spline.DrawToGraphUnits(writer, transform);
  }
};

}  // namespace

namespace KvCurve {
KvCurveShapeService& ShapeService() {
  static CurveShapes service;
  return service;
}

KvCurveDrawService& DrawService() {
  static CurveDrawing service;
  return service;
}
}  // namespace KvCurve
