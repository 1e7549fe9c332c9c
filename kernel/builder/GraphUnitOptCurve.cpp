// Circles and arcs as graph units, and the chord points of arcs, ellipses and splines for
// callers that draw them as polylines. The chord step comes from the step table by the curve's
// radius on the view; circles and arcs walk whole degrees of the cosine and sine tables.
#include <algorithm>
#include <cmath>
#include <exception>

#include "kernel/builder/GraphUnitOpt.h"
#include "kernel/builder/KvArcChords.h"
#include "kernel/builder/KvBuilderRuns.h"
#include "kernel/builder/KvNurbCurveDisperse.h"
#include "kernel/space/SpaceDataPropery.h"
#include "kernel/view/KvViewData.h"
// The kit-based 2d curves (under their QyOd names in the server family), and the server
// family's own curves.
#include "geometry/api/QyGeBoundBlock2d.h"
#include "geometry/api/QyGeCircArc2d.h"
#include "geometry/api/QyGeCurve2d.h"
#include "geometry/api/QyGeEllipArc2d.h"
#include "geometry/api/QyGeNurbCurve2d.h"
#ifdef KV_SERVER_FAMILY
#include "geometry/server/curves/QyGeCircArc2d.h"
#include "geometry/server/curves/QyGeEllipArc2d.h"
#include "geometry/server/curves/QyGeNurbCurve2d.h"
#include "geometry/server/curves/QyGeNurbCurve3d.h"
#endif

using KvBuilder::ForEachArcChord;
using KvBuilder::ForEachCircleChord;
using KvBuilder::PoolArray;
using KvBuilder::PoolNew;
using KvBuilder::TruncToI32;

namespace {

// Points per axis of the chord gathering of circles and arcs: a full turn of 2-degree steps
// takes at most 182.
constexpr uint32_t kChordPoints = 364;

// Adds the clipped chord to runs of consecutive points: a run ends where a chord leaves the
// logic range.
void GatherClippedChord(const SpaceData* space,
                        KvBuilder::RunGatherer<SpaceData::stuDashedLineProperyUnit>& runs,
                        double px, double py, double qx, double qy) {
  unsigned ox1, oy1, ox2, oy2;
  unsigned char code1 = 0, code2 = 0;
  if (!space->LineClip(px, py, qx, qy, ox1, oy1, ox2, oy2, code1, code2)) {
    runs.Close();
    return;
  }
  if (code1 != 0) runs.Close();
  if (runs.Count() == 0) runs.AddPoint(ox1, oy1);
  runs.AddPoint(ox2, oy2);
  if (code2 != 0) runs.Close();
}

void AppendAll(QyArray<QyGePoint2d>& to, const QyArray<QyGePoint2d>& from) {
  for (int32_t i = 0; i < from.length(); ++i) to.append(from[i]);
}

// The counter-clockwise arc about the centre from `start` to `end` (radians in 0 to 2 pi) as a
// kit arc, for its box. An arc over 0 ends a turn later: the kit's angles never decrease.
QyOdCircArc2d KitArc(const QyGePoint2d& centre, double radius, double start, double end) {
  if (end < start) end += KvBase::k2PI;
  return QyOdCircArc2d(centre, radius, start, end, QyGeVector2d(1.0, 0.0), false);
}

}  // namespace

// --- Step rules ---

int GraphUnitOpt::CalcDisperseViewRadius(double radius) const {
  if (viewData == nullptr) return 0;
  const double viewRadius = viewData->LlongToVlong(radius) * viewData->GetArcDisplayDensityParam();
  // The table ends at 1000; a radius of no size (or no number) takes its first entry.
  if (!(viewRadius > 0.0)) return 0;
  if (viewRadius >= 1000.0) return 1000;
  return static_cast<int>(viewRadius);
}

int GraphUnitOpt::DisperseStep(double logicRadius) const {
  return c_aryDisperseCircleAngle[CalcDisperseViewRadius(logicRadius)];
}

double GraphUnitOpt::ToolCalcDisperseApproxEps(double radius) const {
  if (viewData == nullptr) return 0.0;
  const int step = DisperseStep(ToLogicLength(radius));
  return (1.0 - std::cos(step / 2.0 * KvBase::kPIDiv180)) * radius;
}

// --- Tessellation records ---

SpaceData::stuQuarteredDisperseCirclePropery* GraphUnitOpt::CreateQuarteredDisperseCircle(
    const QyGePoint3d& centre, double radius) const {
  const int step = DisperseStep(radius);
  SpaceData::stuQuarteredDisperseCirclePropery* prop =
      PoolNew<SpaceData::stuQuarteredDisperseCirclePropery>();
  prop->cx = TruncToI32(centre.x);
  prop->cy = TruncToI32(centre.y);
  prop->cz = TruncToI32(centre.z);
  const uint32_t n = static_cast<uint32_t>(90 / step + 1);
  prop->count = n;
  prop->dx = PoolArray<int32_t>(n);
  prop->dy = PoolArray<int32_t>(n);
  for (uint32_t i = 0; i < n; ++i) {
    const int k = static_cast<int>(i) * step;
    prop->dx[i] = TruncToI32(radius * c_aryCosValue[k]);
    prop->dy[i] = TruncToI32(radius * c_arySinValue[k]);
  }
  return prop;
}

SpaceData::stuDisperseCirclePropery* GraphUnitOpt::CreateDisperseCircle(const QyGePoint3d& centre,
                                                                        double radius) const {
  SpaceData::stuDisperseCirclePropery* prop = PoolNew<SpaceData::stuDisperseCirclePropery>();
  if (spaceData == nullptr) return prop;
  uint32_t xs[kChordPoints], ys[kChordPoints];
  KvBuilder::RunGatherer<SpaceData::stuDashedLineProperyUnit> runs(xs, ys, kChordPoints);
  ForEachCircleChord(centre.x, centre.y, radius, DisperseStep(radius),
                     [&](double px, double py, double qx, double qy) {
                       GatherClippedChord(spaceData, runs, px, py, qx, qy);
                     });
  runs.Close();
  prop->first = runs.Release();
  return prop;
}

SpaceData::stuDisperseArcPropery* GraphUnitOpt::CreateDisperseArc(QyGePoint2d centre, double radius,
                                                                  double startAngle,
                                                                  double endAngle) const {
  SpaceData::stuDisperseArcPropery* prop = PoolNew<SpaceData::stuDisperseArcPropery>();
  if (spaceData == nullptr || viewData == nullptr) return prop;
  const double r = ToLogicLength(radius);
  const QyGePoint3d c = ToLogic(centre.x, centre.y);
  uint32_t xs[kChordPoints], ys[kChordPoints];
  KvBuilder::RunGatherer<SpaceData::stuDashedLineProperyUnit> runs(xs, ys, kChordPoints);
  ForEachArcChord(c.x, c.y, r, KvBuilder::NormalizeAngle(startAngle),
                  KvBuilder::NormalizeAngle(endAngle), DisperseStep(r),
                  [&](double px, double py, double qx, double qy) {
                    GatherClippedChord(spaceData, runs, px, py, qx, qy);
                  });
  runs.Close();
  prop->first = runs.Release();
  return prop;
}

// --- Circles and arcs as units ---

void GraphUnitOpt::KeepDashedCurve(SpaceData::stuGraphUnit* unit,
                                   SpaceData::stuDashedLinePropery* dashes, double z) {
  if (IsBuildBuffers() && AttachKind(&KindSteps::dashedLine, unit, dashes, z)) {
    SpaceData::FreePropDataDashedLine(dashes);
    return;
  }
  // Without buffers the dashes themselves are the unit's payload.
  KeepWithProperty(unit, SpaceData::kKindDashedLine, dashes);
}

void GraphUnitOpt::circle(QyGePoint3d centre, double radius) {
  if (viewData == nullptr || spaceData == nullptr || displayParam == nullptr) return;
  if (HasBoundary()) {
    DrawCurveCutAtBoundary(QyGePoint2d(centre.x, centre.y), radius, 0.0, KvBase::k2PI);
    return;
  }
  const QyGePoint3d c = ToLogic(centre);
  const double r = ToLogicLength(radius);
  SpaceData::stuGraphUnit* unit =
      NewUnit(c.x - r, c.y - r, c.z, c.x + r, c.y + r, c.z, true, displayParam->unitFlags);
  if (unit == nullptr) return;
  // A line type with only complex elements is drawn solid: its shapes and texts are laid
  // along lines, not along curves.
  if (IsCreateDashed() && !displayParam->dashes.empty()) {
    SpaceData::stuDashedLinePropery* dashes = CreateDashedCircle(c, r, &displayParam->dashes);
    if (dashes == nullptr) {
      FreeGraphUnit(unit);
      return;
    }
    KeepDashedCurve(unit, dashes, c.z);
    return;
  }
  SpaceData::stuQuarteredDisperseCirclePropery* quartered = CreateQuarteredDisperseCircle(c, r);
  const bool attached =
      IsBuildBuffers() && AttachKind(&KindSteps::quarteredCircle, unit, quartered, c.z);
  SpaceData::FreeQuarteredDisperseCircle(quartered);
  if (!attached) FreeGraphUnit(unit);
}

void GraphUnitOpt::Arc(const QyGePoint2d& centre, double radius, double startAngle,
                       double endAngle) {
  Arc(QyGePoint3d(centre.x, centre.y, 0.0), radius, startAngle, endAngle);
}

void GraphUnitOpt::Arc(const QyGePoint3d& centre, double radius, double startAngle,
                       double endAngle) {
  if (viewData == nullptr || spaceData == nullptr || displayParam == nullptr) return;
  const double start = KvBuilder::NormalizeAngle(startAngle);
  const double end = KvBuilder::NormalizeAngle(endAngle);
  if (HasBoundary()) {
    DrawCurveCutAtBoundary(QyGePoint2d(centre.x, centre.y), radius, start, end);
    return;
  }
  QyGePoint2d boxMin, boxMax;
  KitArc(QyGePoint2d(centre.x, centre.y), radius, start, end)
      .orthoBoundBlock()
      .getMinMaxPoints(boxMin, boxMax);
  const QyGePoint3d c = ToLogic(centre);
  const QyGePoint3d lo = ToLogic(boxMin.x, boxMin.y);
  const QyGePoint3d hi = ToLogic(boxMax.x, boxMax.y);
  SpaceData::stuGraphUnit* unit =
      NewUnit(lo.x, lo.y, c.z, hi.x, hi.y, c.z, true, displayParam->unitFlags);
  if (unit == nullptr) return;
  const QyGePoint2d centre2d(centre.x, centre.y);
  // As for circles, complex-only line types are drawn solid.
  if (IsCreateDashed() && !displayParam->dashes.empty()) {
    SpaceData::stuDashedLinePropery* dashes =
        CreateDashedArc(centre2d, radius, start, end, &displayParam->dashes);
    if (dashes == nullptr) {
      FreeGraphUnit(unit);
      return;
    }
    KeepDashedCurve(unit, dashes, c.z);
    return;
  }
  SpaceData::stuDisperseArcPropery* arc = CreateDisperseArc(centre2d, radius, start, end);
  const bool attached = IsBuildBuffers() && AttachKind(&KindSteps::disperseArc, unit, arc, c.z);
  SpaceData::FreePropDataDisperseArc(arc);
  if (!attached) FreeGraphUnit(unit);
}

// --- Chord points in document coordinates ---

void GraphUnitOpt::DisperseArcPoints(const QyGePoint2d& centre, double radius, double startAngle,
                                     double endAngle, bool clockwise, int step,
                                     QyArray<QyGePoint2d>& points) const {
  if (!clockwise) {
    points.append(QyGePoint2d(centre.x + radius * std::cos(startAngle),
                              centre.y + radius * std::sin(startAngle)));
    ForEachArcChord(
        centre.x, centre.y, radius, startAngle, endAngle, step,
        [&](double, double, double qx, double qy) { points.append(QyGePoint2d(qx, qy)); });
    return;
  }
  // A clockwise arc is walked counter-clockwise from its end and handed over reversed, so
  // that its points run from its start to its end.
  QyArray<QyGePoint2d> walked;
  walked.append(QyGePoint2d(centre.x + radius * std::cos(startAngle),
                            centre.y + radius * std::sin(startAngle)));
  ForEachArcChord(
      centre.x, centre.y, radius, startAngle, endAngle, step,
      [&](double, double, double qx, double qy) { walked.append(QyGePoint2d(qx, qy)); });
  for (int32_t i = walked.length() - 1; i >= 0; --i) points.append(walked[i]);
}

#ifdef KV_SERVER_FAMILY
bool GraphUnitOpt::ToolDisperseArc(const QyGeCircArc2d& arc, QyArray<QyGePoint2d>& points,
                                   QyGePoint2d& minPoint, QyGePoint2d& maxPoint, double scale) {
  double start = 0.0, end = 0.0;
  arc.getAngle(start, end);
  start = KvBuilder::NormalizeAngle(start);
  end = KvBuilder::NormalizeAngle(end);
  const double radius = arc.radius();
  const QyGePoint2d centre = arc.center();
  if (KvT::IsZero(radius, KvBase::kDblEpsilon)) {
    minPoint = maxPoint = centre;
    points.append(centre);
    return true;
  }
  arc.orthoBoundBlock().getMinMaxPoints(minPoint, maxPoint);
  const int step = viewData != nullptr ? DisperseStep(ToLogicLength(radius) * scale)
                                       : c_aryDisperseCircleAngle[0];
  DisperseArcPoints(centre, radius, start, end, false, step, points);
  return true;
}
#endif

bool GraphUnitOpt::ToolDisperseArc(const QyOdCircArc2d& arc, QyArray<QyGePoint2d>& points,
                                   QyGePoint2d& minPoint, QyGePoint2d& maxPoint, double scale) {
  double start = arc.startAng();
  double end = arc.endAng();
  double refAngle = arc.refVec().angle();
  const double radius = arc.radius();
  const QyGePoint2d centre = arc.center();
  // A full turn is walked from angle 0, whatever its reference vector.
  const bool full = KvT::IsEqual(end - start, KvBase::k2PI, 1e-6);
  if (full) {
    start = 0.0;
    end = KvBase::k2PI;
    refAngle = 0.0;
  }
  if (KvT::IsZero(radius, KvBase::kDblEpsilon)) {
    minPoint = maxPoint = centre;
    points.append(centre);
    return true;
  }
  const bool clockwise = arc.isClockWise();
  // The angles from the x axis between which the arc runs counter-clockwise.
  double a = start;
  double b = end;
  if (!full) {
    a = clockwise ? refAngle - end : start + refAngle;
    b = clockwise ? refAngle - start : end + refAngle;
    a = KvBuilder::NormalizeAngle(a);
    b = KvBuilder::NormalizeAngle(b);
  }
  if (full) {
    minPoint = QyGePoint2d(centre.x - radius, centre.y - radius);
    maxPoint = QyGePoint2d(centre.x + radius, centre.y + radius);
  } else {
    arc.orthoBoundBlock().getMinMaxPoints(minPoint, maxPoint);
  }
  // The step a circle of the radius takes at this view, so that bulges, hatch arcs and curves
  // of a tilted plane stray from their arc no further than a circle's chords from the circle.
  const int step = viewData != nullptr ? DisperseStep(ToLogicLength(radius) * scale)
                                       : c_aryDisperseCircleAngle[0];
  DisperseArcPoints(centre, radius, a, b, clockwise, step, points);
  return true;
}

bool GraphUnitOpt::ToolDisperseArc(const QyGePoint2d& start, const QyGePoint2d& end, double bulge,
                                   QyArray<QyGePoint2d>& points, QyGePoint2d& minPoint,
                                   QyGePoint2d& maxPoint) {
  // A chord of no length is no arc, only its point (the kit would widen it into a tiny arc
  // that leans off to one side).
  if (start.x == end.x && start.y == end.y) {
    minPoint = maxPoint = start;
    points.append(start);
    return true;
  }
  // The kit refuses a bulge or points that are no numbers: their arc is its start point.
  try {
    const QyOdCircArc2d arc(start, end, bulge, false);
    return ToolDisperseArc(arc, points, minPoint, maxPoint, 1.0);
  } catch (const std::exception&) {
    minPoint = maxPoint = start;
    points.append(start);
    return true;
  }
}

#ifdef KV_SERVER_FAMILY
bool GraphUnitOpt::ToolDisperseEllipArc(const QyGeEllipArc2d& arc, QyArray<QyGePoint2d>& points,
                                        QyGePoint2d& minPoint, QyGePoint2d& maxPoint,
                                        double radius) {
  arc.orthoBoundBlock().getMinMaxPoints(minPoint, maxPoint);
  if (radius <= 0.0) radius = std::max(arc.minorRadius(), arc.majorRadius());
  if (KvT::IsZero(radius, KvBase::kDblEpsilon)) {
    minPoint = maxPoint = arc.center();
    points.append(arc.center());
    return true;
  }
  const int step =
      viewData != nullptr ? DisperseStep(ToLogicLength(radius)) : c_aryDisperseCircleAngle[0];
  const double tolerance = (1.0 - std::cos(step / 2.0 * KvBase::kPIDiv180)) * radius;
  QyArray<QyGePoint2d> sampled;
  QyArray<double> params;
  arc.getSamplePoints(tolerance, sampled, params);
  AppendAll(points, sampled);
  return true;
}
#endif

bool GraphUnitOpt::ToolDisperseEllipArc(const QyOdEllipArc2d& arc, QyArray<QyGePoint2d>& points,
                                        QyGePoint2d& minPoint, QyGePoint2d& maxPoint,
                                        double radius) {
  arc.orthoBoundBlock().getMinMaxPoints(minPoint, maxPoint);
  if (radius <= 0.0) radius = std::max(arc.minorRadius(), arc.majorRadius());
  if (KvT::IsZero(radius, KvBase::kDblEpsilon)) {
    minPoint = maxPoint = arc.center();
    points.append(arc.center());
    return true;
  }
  // The step a circle of the radius takes at this view, so that the chords stray from the
  // ellipse no further than a circle's from the circle.
  const int step =
      viewData != nullptr ? DisperseStep(ToLogicLength(radius)) : c_aryDisperseCircleAngle[0];
  const double tolerance = (1.0 - std::cos(step / 2.0 * KvBase::kPIDiv180)) * radius;
  QyArray<double> params;
  arc.InnerGetSamplePoints(tolerance, points, params);
  return true;
}

#ifdef KV_SERVER_FAMILY
bool GraphUnitOpt::ToolDisperseNurbCurve(const QyGeNurbCurve3d& curve, QyArray<QyGePoint3d>& points,
                                         QyGePoint3d& minPoint, QyGePoint3d& maxPoint) {
  curve.orthoBoundBlock().getMinMaxPoints(minPoint, maxPoint);
  const double size =
      std::max({maxPoint.x - minPoint.x, maxPoint.y - minPoint.y, maxPoint.z - minPoint.z});
  const int step =
      viewData != nullptr ? DisperseStep(ToLogicLength(size)) : c_aryDisperseCircleAngle[0];
  const double tolerance = (1.0 - std::cos(step / 2.0 * KvBase::kPIDiv180)) * size;
  QyArray<QyGePoint3d> sampled;
  QyArray<double> params;
  curve.getSamplePoints(tolerance, sampled, params);
  for (int32_t i = 0; i < sampled.length(); ++i) points.append(sampled[i]);
  return true;
}

bool GraphUnitOpt::ToolDisperseNurbCurve(const QyGeNurbCurve2d& curve, QyArray<QyGePoint2d>& points,
                                         QyGePoint2d& minPoint, QyGePoint2d& maxPoint) {
  curve.orthoBoundBlock().getMinMaxPoints(minPoint, maxPoint);
  const double size = std::max(maxPoint.x - minPoint.x, maxPoint.y - minPoint.y);
  const int step =
      viewData != nullptr ? DisperseStep(ToLogicLength(size)) : c_aryDisperseCircleAngle[0];
  const double tolerance = (1.0 - std::cos(step / 2.0 * KvBase::kPIDiv180)) * size;
  QyArray<QyGePoint2d> sampled;
  QyArray<double> params;
  curve.getSamplePoints(tolerance, sampled, params);
  AppendAll(points, sampled);
  return true;
}
#endif

namespace {

// The kit spline's chord points for a step in whole degrees, appended, and its box: the
// tolerance is the sagitta of that step on a circle the size of the box's larger side.
void DisperseKitNurbCurve(const QyOdNurbCurve2d& curve, int step, QyArray<QyGePoint2d>& points,
                          double size) {
  const double tolerance = (1.0 - std::cos(step / 2.0 * KvBase::kPIDiv180)) * size;
  // The end checks look at this curve's own points only, never at what the caller's array
  // held before.
  QyArray<QyGePoint2d> sampled;
  QyArray<double> params;
  curve.InnerGetSamplePoints(tolerance, sampled, params);
  if (sampled.length() > 4) {
    KvT::ProcNurbCurveDispersePoint(sampled.length() - 4, sampled, params);
    KvT::ProcNurbCurveDispersePoint(0, sampled, params);
  }
  AppendAll(points, sampled);
}

double BoxSize(const QyOdNurbCurve2d& curve, QyGePoint2d& minPoint, QyGePoint2d& maxPoint) {
  curve.orthoBoundBlock().getMinMaxPoints(minPoint, maxPoint);
  return std::max(maxPoint.x - minPoint.x, maxPoint.y - minPoint.y);
}

}  // namespace

bool GraphUnitOpt::ToolDisperseNurbCurve(const QyOdNurbCurve2d& curve, QyArray<QyGePoint2d>& points,
                                         QyGePoint2d& minPoint, QyGePoint2d& maxPoint) {
  const double size = BoxSize(curve, minPoint, maxPoint);
  const int step =
      viewData != nullptr ? DisperseStep(ToLogicLength(size)) : c_aryDisperseCircleAngle[0];
  DisperseKitNurbCurve(curve, step, points, size);
  return true;
}

bool GraphUnitOpt::ToolDisperseNurbCurveStatic(const QyOdNurbCurve2d& curve,
                                               QyArray<QyGePoint2d>& points, QyGePoint2d& minPoint,
                                               QyGePoint2d& maxPoint, bool& closed) {
  const double size = BoxSize(curve, minPoint, maxPoint);
  const int before = points.length();
  DisperseKitNurbCurve(curve, c_aryDisperseCircleAngle[1000], points, size);
  const int after = points.length();
  closed = after - before >= 2 && points[before].isEqualTo(points[after - 1]);
  return true;
}
