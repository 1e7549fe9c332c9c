// The curve classes' answers to the intersection table of the entity base.
#include <cmath>

#include "base/KvNumeric.h"
#include "cadapi/entities/KvPlanarArc.h"
#include "cadapi/entities/QyDbArc.h"
#include "cadapi/entities/QyDbCircle.h"
#include "cadapi/entities/QyDbCurve.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/entities/QyDbPolyline.h"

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

}  // namespace

namespace KvCurve {
void InstallShapeHook() {
  KvCurveShapeHooks::Get().shapeOf = &ShapeOf;
  KvCurveShapeHooks::Get().polylineWith = &PolylineIntersectWith;
  InstallPolylineDrawHook();
  InstallSplineDrawHook();
}
}  // namespace KvCurve
