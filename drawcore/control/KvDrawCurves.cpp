// The static face's curve operations: a curved entity replaced by a chain of lines and flat
// arcs that follow it.
#include <cmath>

#include "base/core/KvNumeric.h"
#include "cadapi/entities/QyDbArc.h"
#include "cadapi/entities/QyDbCircle.h"
#include "cadapi/entities/QyDbEllipse.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/entities/QyDbPolyline.h"
#include "cadapi/entities/QyDbSpline.h"
#include "drawcore/control/KvDraw.h"

namespace {

// Arc segments of a polyline are sampled again this finely, whatever the caller asked for.
constexpr double kPolylineArcTolerance = 0.1;
// A free-mode arc stands for its three points only while the two chords are of like length
// and the arc stays flat.
constexpr double kMinChordRatio = 0.7;
constexpr double kMaxChordRatio = 1.4;
constexpr double kMaxFreeSweepDegrees = 30.0;
// The degrees of a radian as the sweep test has always reckoned them.
constexpr double kDegreesPerRadian = 180.0 / 3.14159265;

void AppendLine(const QyGePoint3d& from, const QyGePoint3d& to, QyArray<QyDbEntity*>& out) {
  out.append(new QyDbLine(from, to));
}

// Whether the arc through first, middle and last may stand for them when the curve is not
// itself an arc: a flat arc over chords of like length.
bool FreeArcFits(const QyDbArc& arc, const QyGePoint3d& first, const QyGePoint3d& middle,
                 const QyGePoint3d& last) {
  const double a = first.distanceTo(middle);
  const double b = last.distanceTo(middle);
  if (a <= KvBase::kDblEpsilon || b <= KvBase::kDblEpsilon) return false;
  const double ratio = a / b;
  if (ratio < kMinChordRatio || ratio > kMaxChordRatio) return false;
  const double start = arc.startAngle() * kDegreesPerRadian;
  double end = arc.endAngle() * kDegreesPerRadian;
  if (start > end) end += 360.0;
  return end - start < kMaxFreeSweepDegrees;
}

// The points in overlapping triples (P0, P1, P2), (P2, P3, P4), ...: an arc through each
// triple, or two lines where no arc is had or (in free mode) the arc does not fit; an even
// count ends with a line over the last two points.
void PointsToPieces(const QyArray<QyGePoint3d>& points, bool arcMode, QyArray<QyDbEntity*>& out) {
  const int n = points.length();
  for (int i = 0; i + 2 < n; i += 2) {
    const QyGePoint3d& first = points[i];
    const QyGePoint3d& middle = points[i + 1];
    const QyGePoint3d& last = points[i + 2];
    auto* arc = new QyDbArc();
    if (arc->computeArc(first, middle, last) == Qycore::eOk &&
        (arcMode || FreeArcFits(*arc, first, middle, last))) {
      out.append(arc);
      continue;
    }
    delete arc;
    AppendLine(first, middle, out);
    AppendLine(middle, last, out);
  }
  if (n >= 2 && n % 2 == 0) AppendLine(points[n - 2], points[n - 1], out);
}

// A polyline keeps its straight segments and has each arc segment turned into flat arcs when
// it samples into more than two points.
void PolylineToPieces(const QyDbPolyline& polyline, QyArray<QyDbEntity*>& out) {
  QyArray<void*> segments;
  if (polyline.explode(segments) != Qycore::eOk) {
    for (void* segment : segments) delete static_cast<QyDbEntity*>(segment);
    return;
  }
  for (void* item : segments) {
    auto* segment = static_cast<QyDbEntity*>(item);
    if (segment->isKindOf(QyDbLine::desc())) {
      out.append(segment);
      continue;
    }
    if (!segment->isKindOf(QyDbArc::desc())) {
      delete segment;
      continue;
    }
    auto* arc = static_cast<QyDbArc*>(segment);
    QyArray<QyGePoint3d> samples;
    QyArray<double> params;
    arc->QYDB_CURVE_SAMPLES(kPolylineArcTolerance, samples, params);
    if (samples.length() > 2) {
      PointsToPieces(samples, true, out);
      delete arc;
    } else {
      out.append(arc);
    }
  }
}

}  // namespace

bool KvDraw::discreteCurve(QyDbCurve* curve, QyArray<QyDbEntity*>& entities, double tolerance) {
  if (curve == nullptr) return !entities.isEmpty();
  const bool polyline = curve->isKindOf(QyDbPolyline::desc());
  const bool circle = curve->isKindOf(QyDbCircle::desc());
  const bool arc = curve->isKindOf(QyDbArc::desc());
  const bool free = curve->isKindOf(QyDbSpline::desc()) || curve->isKindOf(QyDbEllipse::desc());
  if (!polyline && !circle && !arc && !free) return !entities.isEmpty();
  QyArray<QyGePoint3d> samples;
  QyArray<double> params;
  curve->QYDB_CURVE_SAMPLES(tolerance, samples, params);
  if (samples.isEmpty()) return false;
  if (polyline) {
    PolylineToPieces(*static_cast<QyDbPolyline*>(curve), entities);
  } else if (circle) {
    for (int i = 0; i + 1 < samples.length(); ++i) AppendLine(samples[i], samples[i + 1], entities);
  } else {
    PointsToPieces(samples, arc, entities);
  }
  return !entities.isEmpty();
}
