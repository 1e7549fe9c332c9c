// The arc's members of the desktop family: grips, mirroring, the parameter and distance
// queries, offsets, splits and the three-point and bulge helpers.
#include "cadapi/entities/QyDbArc.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

#include "base/core/KvNumeric.h"
#include "cadapi/entities/KvPlanarArc.h"
#include "cadapi/runtime/KvIdList.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "kernel/builder/KvArcBulge.h"
#include "platform/win/Debug.h"

using Qycore::ErrorStatus;

namespace {
// Slopes this close count as one line.
constexpr double kSlopeSlack = 1.1920928955078125e-6;

// Only writes to the debugger output and returns. The line is passed in because __LINE__ used here
// would name this function instead of the failed call.
void ReportFailedConstruction(int line) {
  char text[64];
  std::snprintf(text, sizeof text, "File:%s,Line:%d", "dbentsimp", line);
  OutputDebugStringA(text);
  OutputDebugStringA("error..");
}

// Tested before any slope is taken: two equal points would make SameSlope divide zero by zero.
bool AnyTwoEqual(const QyGePoint3d& a, const QyGePoint3d& b, const QyGePoint3d& c) {
  return a.isEqualTo(b) || a.isEqualTo(c) || b.isEqualTo(c);
}

// Compares the slopes of the two chords leaving s. If only one chord is vertical, its slope is
// infinite, the difference is infinite too, and the answer is false as it should be.
bool SameSlope(const QyGePoint3d& s, const QyGePoint3d& e, const QyGePoint3d& mid) {
  return std::fabs((s.y - e.y) / (s.x - e.x) - (s.y - mid.y) / (s.x - mid.x)) <= kSlopeSlack;
}
}  // namespace

ErrorStatus QyDbArc::getGripPoints(QyArray<QyGePoint3d>& points, QyArray<int>&,
                                   QyArray<int>&) const {
  assertReadEnabled();
  const KvPlanarArc arc = Planar(m_imp);
  const QyGeMatrix3d m = IsMinusZ() ? ReflectAboutCentre(m_imp->m_center) : QyGeMatrix3d::kIdentity;
  QyGePoint3d p;
  // The order start, end, midpoint is the grip numbering: moveGripPointsAt reads the points back
  // as 0, 1 and 2, so both have to change together.
  for (double t : {arc.start, arc.end(), MidAngle()}) {
    arc.PointAt(t, p);
    points.append(p.transformBy(m));
  }
  return Qycore::eOk;
}

// Works on the grips as seen, so a -Z arc arrives here already reflected and is rebuilt as a +Z
// arc. correctMirror relies on this by calling it with a zero offset.
ErrorStatus QyDbArc::moveGripPointsAt(const QyArray<int>& indices, const QyGeVector3d& offset) {
  AssertWrite(ChangeKind::kGraphics);
  QyArray<QyGePoint3d> grips;
  QyArray<int> unused;
  getGripPoints(grips, unused, unused);
  QyGePoint3d s = grips[0], e = grips[1], mid = grips[2];
  // Only the first index counts. An empty list, or any index other than 0 and 1, moves the
  // midpoint.
  const int index = indices.isEmpty() ? 2 : indices[0];
  (index == 0 ? s : index == 1 ? e : mid) += offset;
  if (AnyTwoEqual(s, e, mid)) return Qycore::eOk;
  // Three grips on one vertical line would give infinite slopes, which SameSlope cannot recognise
  // as equal, so this case is caught first.
  if (std::fabs(s.x - e.x) <= KvBase::kDblEpsilon && std::fabs(s.x - mid.x) <= KvBase::kDblEpsilon)
    return Qycore::eOk;
  if (SameSlope(s, e, mid)) return Qycore::eOk;
  // The construction takes start, midpoint, end, whereas the grips are listed as start, end,
  // midpoint.
  if (!SetThreePoints(s, mid, e)) ReportFailedConstruction(__LINE__);
  // The reflection is now part of the stored points. If the normal stayed at -Z, it would be
  // applied a second time when the arc is drawn or gripped.
  entityImp()->m_normal = QyGeVector3d(0, 0, 1);
  return Qycore::eOk;
}

ErrorStatus QyDbArc::getGeomExtents(QyDbExtents& extents) const {
  assertReadEnabled();
  // The stored box is used only while the id record flags it as valid. An arc without a record has
  // nowhere to keep that flag, so its box is worked out on each call.
  QyDbIdRecord* record = objectId().record();
  if (record != nullptr && (record->flags & KvIdFlag::kExtentsValid) != 0) {
    return extents.set(QyGePoint3d(m_imp->m_minX, m_imp->m_minY, 0),
                       QyGePoint3d(m_imp->m_maxX, m_imp->m_maxY, 0));
  }
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  Planar(m_imp).Box(minX, minY, maxX, maxY);
  QyGePoint3d a(minX, minY, 0), b(maxX, maxY, 0);
  if (IsMinusZ()) {
    const QyGeMatrix3d m = ReflectAboutCentre(m_imp->m_center);
    a.transformBy(m);
    b.transformBy(m);
  }
  // The reflection can exchange low and high, so the corners are ordered again before they are
  // kept. With the centre at x 10 and radius 2, a quarter arc over x 10 to 12 is reflected to 10
  // and 8, and is stored as 8 to 10.
  m_imp->m_minX = std::min(a.x, b.x);
  m_imp->m_minY = std::min(a.y, b.y);
  m_imp->m_maxX = std::max(a.x, b.x);
  m_imp->m_maxY = std::max(a.y, b.y);
  if (record != nullptr) record->flags |= KvIdFlag::kExtentsValid;
  return extents.set(a, b);
}

// Reflects three points of the arc and rebuilds it through them. The midpoint has to go along,
// since the two ends alone would not tell which of the arcs between them is meant. The refusals
// come before the rebuilding, so they leave the geometry unchanged.
ErrorStatus QyDbArc::Mirror(QyGePoint3d p1, QyGePoint3d p2) {
  AssertWrite(ChangeKind::kGraphics);
  if (p1.isEqualTo(p2)) return Qycore::eInvalidInput;
  const KvPlanarArc arc = Planar(m_imp);
  const QyGeMatrix3d mirror = QyGeMatrix3d::mirroring(p1, p2);
  QyGePoint3d s, e, mid;
  arc.PointAt(arc.start, s);
  arc.PointAt(arc.end(), e);
  arc.PointAt(MidAngle(), mid);
  s.transformBy(mirror);
  e.transformBy(mirror);
  mid.transformBy(mirror);
  if (AnyTwoEqual(s, e, mid) || SameSlope(s, e, mid)) return Qycore::eInvalidInput;
  if (!SetThreePoints(s, mid, e)) ReportFailedConstruction(__LINE__);
  return Qycore::eOk;
}

ErrorStatus QyDbArc::getParamAtPoint(const QyGePoint3d& point, double& param) const {
  assertReadEnabled();
  return Planar(m_imp).ParamOf(point.x, point.y, param) ? Qycore::eOk : Qycore::eInvalidInput;
}

ErrorStatus QyDbArc::getParamAtDist(double dist, double& param) const {
  assertReadEnabled();
  // Arc length is radius times angle: with start 1, radius 5 and distance 10 the parameter is 1 +
  // 10 / 5 = 3. A distance longer than the arc gives a parameter beyond its end.
  param = Planar(m_imp).start + dist / m_imp->m_radius;
  return Qycore::eOk;
}

ErrorStatus QyDbArc::getDistAtPoint(const QyGePoint3d& point, double& dist) const {
  assertReadEnabled();
  const KvPlanarArc arc = Planar(m_imp);
  double t = 0;
  if (!arc.ParamOf(point.x, point.y, t)) return Qycore::eInvalidInput;
  // The inverse of getParamAtDist: parameter 3 on an arc with start 1 and radius 5 lies at
  // distance 5 * (3 - 1) = 10.
  dist = m_imp->m_radius * (t - arc.start);
  return Qycore::eOk;
}

ErrorStatus QyDbArc::getFirstDeriv(const QyGePoint3d& point, QyGeVector3d& deriv) const {
  double param = 0;
  if (getParamAtPoint(point, param) != Qycore::eOk) return Qycore::eInvalidInput;
  return getFirstDeriv(param, deriv);
}

ErrorStatus QyDbArc::getOffsetCurvesEx(double dist, QyArray<void*>& curves,
                                       QyGePoint3d sidePoint) const {
  assertReadEnabled();
  const KvPlanarArc arc = Planar(m_imp);
  QyGePoint3d foot(0, 0, 0);
  arc.Nearest(sidePoint.x, sidePoint.y, false, foot);
  double t = 0;
  QyGeVector3d deriv(0, 0, 0);
  if (!arc.ParamOf(foot.x, foot.y, t) || !arc.DerivAt(t, deriv)) return Qycore::eCannotOffset;
  // The tangent turned a quarter turn to the left. As the arc runs counter-clockwise, this points
  // to the centre, so a negative product with the direction to the side point means that the point
  // lies outside.
  const QyGeVector3d left(-deriv.y, deriv.x, 0);
  const double r = m_imp->m_radius;
  const QyGeVector3d toSide(sidePoint.x - foot.x, sidePoint.y - foot.y, 0);
  double radius = 0;
  if (toSide.dotProduct(left) < 0) {
    radius = r + dist;
    // Moving away from an outside side point by more than the radius leaves no arc.
    if (radius < 0) return Qycore::eCannotOffset;
  } else {
    // A side point inside, or exactly on the arc, shrinks the radius: radius 5 and distance 2 give
    // 3. From distance 5 on, a tiny radius of 0.000005 is used, so the result stays above zero.
    radius = dist < r ? r - dist : r * 1e-6;
  }
  curves.append(new QyDbArc(m_imp->m_center, radius, m_imp->m_startAngle, m_imp->m_endAngle));
  return Qycore::eOk;
}

// Evaluates every parameter before making a piece, so a parameter off the arc fails with the
// caller's array untouched. The parameters may come in any order because they are sorted together
// with both ends.
ErrorStatus QyDbArc::getSplitCurves(const QyArray<double>& params, QyArray<void*>& curves) const {
  assertReadEnabled();
  const KvPlanarArc arc = Planar(m_imp);
  std::vector<std::pair<double, QyGePoint3d>> list;
  for (double t : params) {
    QyGePoint3d p;
    if (!arc.PointAt(t, p)) return Qycore::eInvalidInput;
    list.emplace_back(t, p);
  }
  QyGePoint3d s, e;
  if (!arc.PointAt(arc.start, s) || !arc.PointAt(arc.end(), e)) return Qycore::eInvalidInput;
  list.emplace_back(arc.start, s);
  list.emplace_back(arc.end(), e);
  std::stable_sort(list.begin(), list.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  const int first = curves.length();
  // Each neighbouring pair gives one piece, fixed by its ends and the point halfway in parameter.
  // An arc over 0 to 2 split at 0.5 gives the pieces 0 to 0.5 and 0.5 to 2, with midpoints at 0.25
  // and 1.25.
  for (size_t i = 0; i + 1 < list.size(); ++i) {
    const double m = list[i].first, o = list[i + 1].first;
    QyGePoint3d mid;
    auto* piece = new QyDbArc();
    if (!arc.PointAt((o - m) / 2 + m, mid) ||
        !piece->SetThreePoints(list[i].second, mid, list[i + 1].second)) {
      delete piece;
      // Only this call's pieces go: what the caller had in the array stays.
      KvCurve::DeleteFrom(curves, first);
      return Qycore::eInvalidInput;
    }
    curves.append(piece);
  }
  // The extended data goes only to the pieces of this call, as the array may already have held
  // other entries.
  QyArray<void*> pieces;
  for (int i = first; i < curves.length(); ++i) pieces.append(curves[i]);
  KvCurve::CopyXDataTo(this, pieces);
  return Qycore::eOk;
}

ErrorStatus QyDbArc::getSplitCurves(const QyArray<QyGePoint3d>& points,
                                    QyArray<void*>& curves) const {
  assertReadEnabled();
  const KvPlanarArc arc = Planar(m_imp);
  QyArray<double> params;
  // Turns all points into parameters first, so one point outside the arc ends the call before any
  // piece exists.
  for (const QyGePoint3d& point : points) {
    double t = 0;
    if (!arc.ParamOf(point.x, point.y, t)) return Qycore::eInvalidInput;
    params.append(t);
  }
  return getSplitCurves(params, curves);
}

ErrorStatus QyDbArc::computeArc(const QyGePoint3d& first, const QyGePoint3d& second,
                                const QyGePoint3d& third) {
  AssertWrite(ChangeKind::kGraphics);
  if (AnyTwoEqual(first, second, third)) return Qycore::eInvalidInput;
  double dx1 = first.x - third.x, dx2 = first.x - second.x;
  // A vertical chord would divide by zero; with 1e-8 in its place the slope is large but finite.
  if (std::fabs(dx1) <= KvBase::kDblEpsilon) dx1 = 1e-8;
  if (std::fabs(dx2) <= KvBase::kDblEpsilon) dx2 = 1e-8;
  if (std::fabs((first.y - third.y) / dx1 - (first.y - second.y) / dx2) <= kSlopeSlack)
    return Qycore::eInvalidInput;
  if (!SetThreePoints(first, second, third)) ReportFailedConstruction(__LINE__);
  return Qycore::eOk;
}

double QyDbArc::calcBugle() const {
  assertReadEnabled();
  QyGePoint3d s, e, mid;
  getStartPoint(s);
  getEndPoint(e);
  double t0 = 0, t1 = 0;
  getStartParam(t0);
  getEndParam(t1);
  // The halfway point is taken from the parameters, not the stored angles. From 3 pi / 2 to pi / 2
  // the parameters run to 5 pi / 2 and their mean 2 pi lies on the arc, while the mean of the
  // angles, pi, lies opposite.
  if (getPointAtParam((t0 + t1) / 2, mid) != Qycore::eOk) return 0;
  double bulge = 0;
  if (!KvT::GetArcBulge(s.convertXYPlanar2d(), mid.convertXYPlanar2d(), e.convertXYPlanar2d(),
                        bulge))
    return 0;
  return bulge;
}

ErrorStatus QyDbArc::correctMirror() {
  AssertWrite(ChangeKind::kGraphics);
  ErrorStatus status = Qycore::eOk;
  if (IsMinusZ()) {
    QyArray<int> first;
    first.append(0);
    // A zero move of the start grip rebuilds the arc from its reflected grips. It has to run
    // before the normal is set to Z, because the reflection is applied only while the normal is
    // still -Z.
    status = moveGripPointsAt(first, QyGeVector3d(0, 0, 0));
  }
  entityImp()->m_normal = QyGeVector3d(0, 0, 1);
  return status;
}

QyDbArc* QyDbArc::createNoOcsObject() const {
  // The correction is made on a clone, so the arc itself keeps its normal and needs no write
  // access.
  auto* copy = QyDbArc::cast(clone());
  if (copy != nullptr) copy->correctMirror();
  return copy;
}
