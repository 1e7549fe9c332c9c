// Circles and arcs as graph units, and the chord points of arcs, ellipses and splines for
// callers that draw them as polylines. The chord step comes from the step table by the curve's
// radius on the view; circles and arcs walk whole degrees of the cosine and sine tables.
#include <algorithm>
#include <cmath>

#include "kernel/builder/GraphUnitOpt.h"
#include "kernel/builder/KvArcChords.h"
#include "kernel/builder/KvBuilderRuns.h"
#include "kernel/space/SpaceDataPropery.h"
#include "kernel/view/KvViewData.h"
#ifdef KV_SERVER_FAMILY
#include "server/geometry/curves/QyGeCircArc2d.h"
#include "server/geometry/curves/QyGeEllipArc2d.h"
#include "server/geometry/curves/QyGeNurbCurve2d.h"
#include "server/geometry/curves/QyGeNurbCurve3d.h"
#else
#include "geometry/api/QyGeCircArc2d.h"
#include "geometry/api/QyGeEllipArc2d.h"
#include "geometry/api/QyGeNurbCurve2d.h"
#include "geometry/api/QyGeNurbCurve3d.h"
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

// The box of the arc of radius r about (cx, cy) from `start` counter-clockwise to `end`
// (radians in 0 to 2 pi): its two end points and every axis point it passes.
void ArcBox(double cx, double cy, double r, double start, double end, QyGePoint2d& minPoint, QyGePoint2d& maxPoint)
{
    double sweep = end - start;
    if (sweep < 0.0)
        sweep += KvBase::k2PI;
    double x1 = cx + r * std::cos(start), y1 = cy + r * std::sin(start);
    double x2 = cx + r * std::cos(end), y2 = cy + r * std::sin(end);
    double minX = std::min(x1, x2), maxX = std::max(x1, x2);
    double minY = std::min(y1, y2), maxY = std::max(y1, y2);
    for (int q = 0; q < 4; ++q) {
        const double axis = q * KvBase::kPIDiv2;
        double along = axis - start;
        if (along < 0.0)
            along += KvBase::k2PI;
        if (!(along <= sweep))
            continue;
        const double x = cx + r * std::cos(axis), y = cy + r * std::sin(axis);
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    minPoint = QyGePoint2d(minX, minY);
    maxPoint = QyGePoint2d(maxX, maxY);
}

// Adds the clipped chord to runs of consecutive points: a run ends where a chord leaves the
// logic range.
void GatherClippedChord(const SpaceData* space, KvBuilder::RunGatherer<SpaceData::stuDashedLineProperyUnit>& runs,
                        double px, double py, double qx, double qy)
{
    unsigned ox1, oy1, ox2, oy2;
    unsigned char code1 = 0, code2 = 0;
    if (!space->LineClip(px, py, qx, qy, ox1, oy1, ox2, oy2, code1, code2)) {
        runs.Close();
        return;
    }
    if (code1 != 0)
        runs.Close();
    if (runs.Count() == 0)
        runs.AddPoint(ox1, oy1);
    runs.AddPoint(ox2, oy2);
    if (code2 != 0)
        runs.Close();
}

void AppendAll(QyArray<QyGePoint2d>& to, const QyArray<QyGePoint2d>& from)
{
    for (int32_t i = 0; i < from.length(); ++i)
        to.append(from[i]);
}

} // namespace

// --- Step rules ---

int GraphUnitOpt::CalcDisperseViewRadius(double radius) const
{
    if (viewData == nullptr)
        return 0;
    const double viewRadius = viewData->LlongToVlong(radius) * viewData->GetArcDisplayDensityParam();
    // The table ends at 1000; a radius of no size (or no number) takes its first entry.
    if (!(viewRadius > 0.0))
        return 0;
    if (viewRadius >= 1000.0)
        return 1000;
    return static_cast<int>(viewRadius);
}

int GraphUnitOpt::DisperseStep(double logicRadius) const
{
    return c_aryDisperseCircleAngle[CalcDisperseViewRadius(logicRadius)];
}

double GraphUnitOpt::ToolCalcDisperseApproxEps(double radius) const
{
    if (viewData == nullptr)
        return 0.0;
    const int step = DisperseStep(ToLogicLength(radius));
    return (1.0 - std::cos(step / 2.0 * KvBase::kPIDiv180)) * radius;
}

// --- Tessellation records ---

SpaceData::stuQuarteredDisperseCirclePropery* GraphUnitOpt::CreateQuarteredDisperseCircle(const QyGePoint3d& centre,
                                                                                          double radius) const
{
    const int step = DisperseStep(radius);
    SpaceData::stuQuarteredDisperseCirclePropery* prop = PoolNew<SpaceData::stuQuarteredDisperseCirclePropery>();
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
                                                                        double radius) const
{
    SpaceData::stuDisperseCirclePropery* prop = PoolNew<SpaceData::stuDisperseCirclePropery>();
    if (spaceData == nullptr)
        return prop;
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
                                                                  double startAngle, double endAngle) const
{
    SpaceData::stuDisperseArcPropery* prop = PoolNew<SpaceData::stuDisperseArcPropery>();
    if (spaceData == nullptr || viewData == nullptr)
        return prop;
    const double r = ToLogicLength(radius);
    const QyGePoint3d c = ToLogic(centre.x, centre.y);
    uint32_t xs[kChordPoints], ys[kChordPoints];
    KvBuilder::RunGatherer<SpaceData::stuDashedLineProperyUnit> runs(xs, ys, kChordPoints);
    ForEachArcChord(c.x, c.y, r, KvBuilder::NormalizeAngle(startAngle), KvBuilder::NormalizeAngle(endAngle),
                    DisperseStep(r), [&](double px, double py, double qx, double qy) {
                        GatherClippedChord(spaceData, runs, px, py, qx, qy);
                    });
    runs.Close();
    prop->first = runs.Release();
    return prop;
}

// --- Circles and arcs as units ---

void GraphUnitOpt::KeepDashedCurve(SpaceData::stuGraphUnit* unit, SpaceData::stuDashedLinePropery* dashes, double z)
{
    if (IsBuildBuffers() && AttachDashedLine(unit, dashes, z)) {
        SpaceData::FreePropDataDashedLine(dashes);
        return;
    }
    // Without buffers the dashes themselves are the unit's payload.
    KeepWithProperty(unit, SpaceData::kKindDashedLine, dashes);
}

void GraphUnitOpt::circle(QyGePoint3d centre, double radius)
{
    if (viewData == nullptr || spaceData == nullptr || displayParam == nullptr)
        return;
    const QyGePoint3d c = ToLogic(centre);
    const double r = ToLogicLength(radius);
    SpaceData::stuGraphUnit* unit = NewUnit(c.x - r, c.y - r, c.z, c.x + r, c.y + r, c.z, true, displayParam->unitFlags);
    if (unit == nullptr)
        return;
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
    const bool attached = IsBuildBuffers() && AttachQuarteredCircle(unit, quartered, c.z);
    SpaceData::FreeQuarteredDisperseCircle(quartered);
    if (!attached)
        FreeGraphUnit(unit);
}

void GraphUnitOpt::Arc(const QyGePoint2d& centre, double radius, double startAngle, double endAngle)
{
    Arc(QyGePoint3d(centre.x, centre.y, 0.0), radius, startAngle, endAngle);
}

void GraphUnitOpt::Arc(const QyGePoint3d& centre, double radius, double startAngle, double endAngle)
{
    if (viewData == nullptr || spaceData == nullptr || displayParam == nullptr)
        return;
    const double start = KvBuilder::NormalizeAngle(startAngle);
    const double end = KvBuilder::NormalizeAngle(endAngle);
    QyGePoint2d boxMin, boxMax;
    ArcBox(centre.x, centre.y, radius, start, end, boxMin, boxMax);
    const QyGePoint3d c = ToLogic(centre);
    const QyGePoint3d lo = ToLogic(boxMin.x, boxMin.y);
    const QyGePoint3d hi = ToLogic(boxMax.x, boxMax.y);
    SpaceData::stuGraphUnit* unit = NewUnit(lo.x, lo.y, c.z, hi.x, hi.y, c.z, true, displayParam->unitFlags);
    if (unit == nullptr)
        return;
    const QyGePoint2d centre2d(centre.x, centre.y);
    // As for circles, complex-only line types are drawn solid.
    if (IsCreateDashed() && !displayParam->dashes.empty()) {
        SpaceData::stuDashedLinePropery* dashes = CreateDashedArc(centre2d, radius, start, end, &displayParam->dashes);
        if (dashes == nullptr) {
            FreeGraphUnit(unit);
            return;
        }
        KeepDashedCurve(unit, dashes, c.z);
        return;
    }
    SpaceData::stuDisperseArcPropery* arc = CreateDisperseArc(centre2d, radius, start, end);
    const bool attached = IsBuildBuffers() && AttachDisperseArc(unit, arc, c.z);
    SpaceData::FreePropDataDisperseArc(arc);
    if (!attached)
        FreeGraphUnit(unit);
}

// --- Chord points in document coordinates ---

void GraphUnitOpt::DisperseArcPoints(const QyGePoint2d& centre, double radius, double startAngle, double endAngle,
                                     bool clockwise, int step, QyArray<QyGePoint2d>& points) const
{
    if (!clockwise) {
        points.append(QyGePoint2d(centre.x + radius * std::cos(startAngle), centre.y + radius * std::sin(startAngle)));
        ForEachArcChord(centre.x, centre.y, radius, startAngle, endAngle, step,
                        [&](double, double, double qx, double qy) { points.append(QyGePoint2d(qx, qy)); });
        return;
    }
    // A clockwise arc is walked counter-clockwise from its end and handed over reversed, so
    // that its points run from its start to its end.
    QyArray<QyGePoint2d> walked;
    walked.append(QyGePoint2d(centre.x + radius * std::cos(startAngle), centre.y + radius * std::sin(startAngle)));
    ForEachArcChord(centre.x, centre.y, radius, startAngle, endAngle, step,
                    [&](double, double, double qx, double qy) { walked.append(QyGePoint2d(qx, qy)); });
    for (int32_t i = walked.length() - 1; i >= 0; --i)
        points.append(walked[i]);
}

bool GraphUnitOpt::ToolDisperseArc(const QyGeCircArc2d& arc, QyArray<QyGePoint2d>& points, QyGePoint2d& minPoint,
                                   QyGePoint2d& maxPoint, double scale)
{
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
    const int step = viewData != nullptr ? DisperseStep(ToLogicLength(radius) * scale) : c_aryDisperseCircleAngle[0];
    DisperseArcPoints(centre, radius, start, end, false, step, points);
    return true;
}

bool GraphUnitOpt::ToolDisperseArc(const QyGePoint2d& start, const QyGePoint2d& end, double bulge,
                                   QyArray<QyGePoint2d>& points, QyGePoint2d& minPoint, QyGePoint2d& maxPoint)
{
    // The arc from start to end whose bulge is the tangent of a quarter of its included angle,
    // counter-clockwise for a positive bulge; a bulge of almost nothing still bends a little.
    if (std::fabs(bulge) <= 1e-9)
        bulge = 1e-9;
    const double hx = (start.x - end.x) / 2.0;
    const double hy = (start.y - end.y) / 2.0;
    const double f = (1.0 - bulge * bulge) / (2.0 * bulge);
    const double ux = hx - hy * f;
    const double uy = hy + hx * f;
    const QyGePoint2d centre(start.x - ux, start.y - uy);
    const double radius = std::sqrt(ux * ux + uy * uy);
    if (!std::isfinite(radius) || KvT::IsZero(radius, KvBase::kDblEpsilon)) {
        const QyGePoint2d at = std::isfinite(radius) ? centre : start;
        minPoint = maxPoint = at;
        points.append(at);
        return true;
    }
    const bool clockwise = bulge < 0.0;
    const double startAngle = std::atan2(start.y - centre.y, start.x - centre.x);
    const double endAngle = std::atan2(end.y - centre.y, end.x - centre.x);
    // Counter-clockwise from a to b in both cases; a clockwise arc is handed over reversed.
    const double a = KvBuilder::NormalizeAngle(clockwise ? endAngle : startAngle);
    const double b = KvBuilder::NormalizeAngle(clockwise ? startAngle : endAngle);
    ArcBox(centre.x, centre.y, radius, a, b, minPoint, maxPoint);
    // The radius is looked up as it is, in document units, at scale 1.
    const int step = viewData != nullptr ? DisperseStep(radius) : c_aryDisperseCircleAngle[0];
    DisperseArcPoints(centre, radius, a, b, clockwise, step, points);
    return true;
}

bool GraphUnitOpt::ToolDisperseEllipArc(const QyGeEllipArc2d& arc, QyArray<QyGePoint2d>& points, QyGePoint2d& minPoint,
                                        QyGePoint2d& maxPoint, double radius)
{
    arc.orthoBoundBlock().getMinMaxPoints(minPoint, maxPoint);
    if (radius <= 0.0)
        radius = std::max(arc.minorRadius(), arc.majorRadius());
    if (KvT::IsZero(radius, KvBase::kDblEpsilon)) {
        minPoint = maxPoint = arc.center();
        points.append(arc.center());
        return true;
    }
    const int step = viewData != nullptr ? DisperseStep(ToLogicLength(radius)) : c_aryDisperseCircleAngle[0];
    const double tolerance = (1.0 - std::cos(step / 2.0 * KvBase::kPIDiv180)) * radius;
    QyArray<QyGePoint2d> sampled;
    QyArray<double> params;
    arc.getSamplePoints(tolerance, sampled, params);
    AppendAll(points, sampled);
    return true;
}

bool GraphUnitOpt::ToolDisperseNurbCurve(const QyGeNurbCurve3d& curve, QyArray<QyGePoint3d>& points,
                                         QyGePoint3d& minPoint, QyGePoint3d& maxPoint)
{
    curve.orthoBoundBlock().getMinMaxPoints(minPoint, maxPoint);
    const double size =
        std::max({maxPoint.x - minPoint.x, maxPoint.y - minPoint.y, maxPoint.z - minPoint.z});
    const int step = viewData != nullptr ? DisperseStep(ToLogicLength(size)) : c_aryDisperseCircleAngle[0];
    const double tolerance = (1.0 - std::cos(step / 2.0 * KvBase::kPIDiv180)) * size;
    QyArray<QyGePoint3d> sampled;
    QyArray<double> params;
    curve.getSamplePoints(tolerance, sampled, params);
    for (int32_t i = 0; i < sampled.length(); ++i)
        points.append(sampled[i]);
    return true;
}

bool GraphUnitOpt::ToolDisperseNurbCurve(const QyGeNurbCurve2d& curve, QyArray<QyGePoint2d>& points,
                                         QyGePoint2d& minPoint, QyGePoint2d& maxPoint)
{
    curve.orthoBoundBlock().getMinMaxPoints(minPoint, maxPoint);
    const double size = std::max(maxPoint.x - minPoint.x, maxPoint.y - minPoint.y);
    const int step = viewData != nullptr ? DisperseStep(ToLogicLength(size)) : c_aryDisperseCircleAngle[0];
    const double tolerance = (1.0 - std::cos(step / 2.0 * KvBase::kPIDiv180)) * size;
    QyArray<QyGePoint2d> sampled;
    QyArray<double> params;
    curve.getSamplePoints(tolerance, sampled, params);
    AppendAll(points, sampled);
    return true;
}
