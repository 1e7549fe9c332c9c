/*
 * Stores an ellipse as centre, rotation, two radii and two angles, and answers the curve protocol
 * from them. Queries build a planar elliptic arc with PlanarArc, which also turns the stored
 * angles into the arc's own parameters and reverses them for a downward normal; the arc then does
 * the geometry. Changes go the other way: transformBy reads the changed arc back into the fields.
 * Splitting leaves the ellipse form and yields polylines through sampled points. In the server
 * family most curve queries return a fixed status instead.
 */
#include "cadapi/entities/QyDbEllipse.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "base/core/KvNumeric.h"
#include "cadapi/entities/KvChordLine.h"
#include "cadapi/entities/QyDbPolyline.h"
#include "cadapi/runtime/KvKitCall.h"
#include "cadapi/runtime/QyDbDwgFiler.h"
#include "cadapi/draw/QyGiWorldDraw.h"
#include "cadapi/draw/QyGiWorldGeometry.h"
#include "geometry/api/QyGeEllipArc2d.h"
#include "geometry/api/QyGeMatrix2d.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "platform/win/KvFamily.h"

using Qycore::ErrorStatus;

namespace {
QyRxObject* NewEllipse() { return new QyDbEllipse(); }

constexpr double kTwoPi = KvBase::k2PI;

using EllipArc = QyOdEllipArc2d;
// The server's ellipse leaves the curve queries to other roads.
constexpr ErrorStatus kNoQuery = Qycore::eReactorNotFound;

// Leaves z alone, so whatever the caller had there survives.
void SetXY(QyGePoint3d& out, const QyGePoint2d& p) {
  out.x = p.x;
  out.y = p.y;
}

bool Finite(const QyGePoint3d& p) {
  return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}
}  // namespace

QYRX_DEFINE_MEMBERS(QyDbEllipse, QyDbCurve, &NewEllipse)

double QyDbEllipse::AngleFromX(double x, double y) {
  double a = std::atan2(y, x);
  if (a < 0) a += kTwoPi;
  // Adding a whole turn to a tiny negative angle such as -1e-20 rounds to exactly 2 pi; this puts
  // it back to 0 so that the result stays below a whole turn.
  if (a >= kTwoPi) a = 0;
  return a;
}

// Only one rotation is stored, so turning the major axis turns the minor one with it. The minor
// radius stays as it is, which changes the radius ratio. The refusal comes before AssertWrite, so
// a refused axis leaves the entity unmarked.
void QyDbEllipse::setMajorAxis(const QyGeVector3d& axis) {
  // An axis that is not finite has no ellipse: refused, as the other setters refuse.
  if (!std::isfinite(axis.length())) return;
  AssertWrite(ChangeKind::kGraphics);
  m_imp->m_rotation = AngleFromX(axis.x, axis.y);
  m_imp->m_majorRadius = axis.length();
}

// A minor axis of (0, 2) gives rotation 0 and minor radius 2. The major axis turns along with it
// but keeps its length.
void QyDbEllipse::setMinorAxis(const QyGeVector3d& axis) {
  if (!std::isfinite(axis.length())) return;
  AssertWrite(ChangeKind::kGraphics);
  // The major axis lies a quarter turn clockwise of the minor one.
  m_imp->m_rotation = AngleFromX(axis.y, -axis.x);
  m_imp->m_minorRadius = axis.length();
}

// The bridge from the stored fields to the geometry library. The two angles are converted to the
// arc's parameters with mode 0 of ComputerEllipseArcAng; transformBy uses mode 1 for the way back,
// so the two must stay a matching pair.
QyOdEllipArc2d QyDbEllipse::PlanarArc(const QyDbEllipseImp* imp, bool flipped) {
  double s = imp->m_startAngle, e = imp->m_endAngle;
  if (flipped) {
    // Seen from below, the angles run the other way. Subtracting from a whole turn and swapping
    // the two keeps the start before the end: 0 to pi/2 becomes 3 pi/2 to 2 pi.
    s = kTwoPi - imp->m_endAngle;
    e = kTwoPi - imp->m_startAngle;
  }
  const double r = imp->m_rotation;
  const QyGeVector2d major(std::cos(r), std::sin(r));
  // The minor axis is not stored but taken a quarter turn ahead of the major one, so the pair is
  // always right-handed here.
  const QyGeVector2d minor(std::cos(r + KvBase::kPIDiv2), std::sin(r + KvBase::kPIDiv2));
  double ps = 0, pe = 0;
  KvT::ComputerEllipseArcAng(s, &ps, imp->m_majorRadius, imp->m_minorRadius, 0);
  KvT::ComputerEllipseArcAng(e, &pe, imp->m_majorRadius, imp->m_minorRadius, 0);
  KvT::NormalizerAng(&ps, &pe);
  return QyOdEllipArc2d(QyGePoint2d(imp->m_center.x, imp->m_center.y), major, minor,
                        imp->m_majorRadius, imp->m_minorRadius, ps, pe);
}

QyDbEllipse::QyDbEllipse() : m_imp(new QyDbEllipseImp()) {}

QyDbEllipse::QyDbEllipse(const QyGePoint3d& center, const QyGeVector3d& unitNormal,
                         const QyGeVector3d& majorAxis, double radiusRatio, double startAngle,
                         double endAngle)
    : m_imp(new QyDbEllipseImp()) {
  setNormal(unitNormal);
  m_imp->m_center = center;
  m_imp->m_rotation = AngleFromX(majorAxis.x, majorAxis.y);
  m_imp->m_majorRadius = majorAxis.length();
  // Needs the major radius set on the line above: axis (4, 0, 0) with ratio 0.5 gives radii 4 and
  // 2. The angles are stored as given, without being brought into a range.
  m_imp->m_minorRadius = m_imp->m_majorRadius * radiusRatio;
  m_imp->m_startAngle = startAngle;
  m_imp->m_endAngle = endAngle;
}

QyDbEllipse::~QyDbEllipse() { delete m_imp; }

// Only a normal pointing straight down counts as flipped; a tilted one is treated like an upward
// one.
bool QyDbEllipse::IsFlipped() const {
  return std::fabs(entityImp()->m_normal.z + 1) <= KvBase::kDblEpsilon;
}

// A major radius of 10 allows a deviation of 0.05; from 100 upwards the limit of 0.5 applies. The
// absolute value keeps the result from going negative.
double QyDbEllipse::SplitDeviation() const {
  return std::min(0.5, std::fabs(m_imp->m_majorRadius) / 200);
}

bool QyDbEllipse::worldDraw(QyGiWorldDraw* worldDraw) {
  assertReadEnabled();
  // What the setters and the reader refuse draws nothing.
  if (!Finite(m_imp->m_center) || !std::isfinite(m_imp->m_rotation) ||
      !std::isfinite(m_imp->m_majorRadius) || !std::isfinite(m_imp->m_minorRadius) ||
      !std::isfinite(m_imp->m_startAngle) || !std::isfinite(m_imp->m_endAngle))
    return true;
  // The same reversal as in PlanarArc, so that the drawn arc and the curve queries cover the same
  // part of the ellipse. The angles are passed on in their stored form, without the conversion
  // PlanarArc makes.
  double s = m_imp->m_startAngle, e = m_imp->m_endAngle;
  if (IsFlipped()) {
    s = kTwoPi - m_imp->m_endAngle;
    e = kTwoPi - m_imp->m_startAngle;
  }
  worldDraw->geometry().Ellipse(m_imp->m_center, m_imp->m_majorRadius, m_imp->m_minorRadius,
                                m_imp->m_rotation, s, e);
  return true;
}

// The values come in the order dwgOutFields writes them, and the two must change together.
// Everything is read into locals first, so a failed read or a value that is not finite leaves the
// ellipse's own fields alone, although the base part has been read by then.
ErrorStatus QyDbEllipse::dwgInFields(QyDbDwgFiler* filer) {
  const ErrorStatus status = QyDbCurve::dwgInFields(filer);
  if (status != Qycore::eOk) return status;
  QyGePoint3d center;
  double values[5] = {};  // rotation, major and minor radius, start and end angle
  filer->readPoint3d(&center);
  for (double& value : values) filer->readDouble(&value);
  // One check after all the reads covers the centre and the five numbers, before any of them is
  // used.
  if (filer->filerStatus() != Qycore::eOk) return filer->filerStatus();
  // A value that is not finite has no ellipse (the kit refuses its axes): the ellipse stays
  // as it was.
  if (!Finite(center) ||
      !std::all_of(std::begin(values), std::end(values), [](double v) { return std::isfinite(v); }))
    return Qycore::eInvalidInput;
  m_imp->m_center = center;
  m_imp->m_rotation = values[0];
  m_imp->m_majorRadius = values[1];
  m_imp->m_minorRadius = values[2];
  m_imp->m_startAngle = values[3];
  m_imp->m_endAngle = values[4];
  return Qycore::eOk;
}

// The order is centre, rotation, major radius, minor radius, start angle, end angle. The read
// check is made by the base call.
ErrorStatus QyDbEllipse::dwgOutFields(QyDbDwgFiler* filer) const {
  const ErrorStatus status = QyDbCurve::dwgOutFields(filer);
  if (status != Qycore::eOk) return status;
  filer->writePoint3d(m_imp->m_center);
  filer->writeDouble(m_imp->m_rotation);
  filer->writeDouble(m_imp->m_majorRadius);
  filer->writeDouble(m_imp->m_minorRadius);
  filer->writeDouble(m_imp->m_startAngle);
  filer->writeDouble(m_imp->m_endAngle);
  return filer->filerStatus();
}

// The centre is the only grip, so it has index 0, the index moveGripPointsAt looks for.
ErrorStatus QyDbEllipse::getGripPoints(QyArray<QyGePoint3d>& points, QyArray<int>&,
                                       QyArray<int>&) const {
  assertReadEnabled();
  points.append(m_imp->m_center);
  return Qycore::eOk;
}

// Only the first index is looked at. An empty list or another index moves nothing and still
// returns eOk.
ErrorStatus QyDbEllipse::moveGripPointsAt(const QyArray<int>& indices, const QyGeVector3d& offset) {
  AssertWrite(ChangeKind::kGraphics);
  if (!indices.isEmpty() && indices[0] == 0) m_imp->m_center += offset;
  return Qycore::eOk;
}

ErrorStatus QyDbEllipse::getGeomExtents(QyDbExtents& extents) const {
  assertReadEnabled();
  QyGePoint2d lo, hi;
  const ErrorStatus status =
      Kv::KitCall([&] { PlanarArc(m_imp, IsFlipped()).orthoBoundBlock().getMinMaxPoints(lo, hi); });
  if (status != Qycore::eOk) return status;
  // Starting from the caller's box keeps its z range, since the planar arc supplies only x and y.
  // If the kit call fails, the extents are left as they were.
  QyGePoint3d mn = extents.minPoint(), mx = extents.maxPoint();
  mn.x = lo.x;
  mn.y = lo.y;
  mx.x = hi.x;
  mx.y = hi.y;
  return extents.set(mn, mx);
}

// Applies the matrix to the planar arc and reads the result back into the fields. Only the XY part
// and the translation in x and y take effect; the centre's z and the entity's normal are not
// changed here.
ErrorStatus QyDbEllipse::transformBy(const QyGeMatrix3d& transform) {
  AssertWrite(ChangeKind::kGraphics);
  // Taken unflipped because the results go straight back into the stored fields; a flipped arc
  // would leave the angles reversed.
  EllipArc arc = PlanarArc(m_imp, false);
  QyGeMatrix2d m;
  m(0, 0) = transform(0, 0);
  m(0, 1) = transform(0, 1);
  // The translation sits in column 3 of the 3D matrix and in column 2 of the planar one.
  m(0, 2) = transform(0, 3);
  m(1, 0) = transform(1, 0);
  m(1, 1) = transform(1, 1);
  m(1, 2) = transform(1, 3);
  arc.transformBy(m);
  const QyGePoint2d c = arc.center();
  m_imp->m_center.x = c.x;
  m_imp->m_center.y = c.y;
  m_imp->m_majorRadius = arc.majorRadius();
  m_imp->m_minorRadius = arc.minorRadius();
  const QyGeVector2d major = arc.majorAxis();
  m_imp->m_rotation = AngleFromX(major.x, major.y);
  double s = arc.startAng(), e = arc.endAng();
  // A mirroring matrix reverses the direction of travel. The stored form runs anticlockwise, so
  // the angles are reversed and swapped as for a flipped normal.
  if (arc.isClockWise()) {
    s = kTwoPi - arc.endAng();
    e = kTwoPi - arc.startAng();
  }
  // The conversion depends on the radii, so the new ones must be in the fields before the angles
  // are worked out.
  KvT::ComputerEllipseArcAng(s, &m_imp->m_startAngle, m_imp->m_majorRadius, m_imp->m_minorRadius,
                             1);
  KvT::ComputerEllipseArcAng(e, &m_imp->m_endAngle, m_imp->m_majorRadius, m_imp->m_minorRadius, 1);
  return Qycore::eOk;
}

ErrorStatus QyDbEllipse::getOsnapPoints(QyDb::OsnapMode mode, int, const QyGePoint3d& pickPoint,
                                        const QyGePoint3d&, const QyGeMatrix3d&,
                                        QyArray<QyGePoint3d>& snapPoints, QyArray<int>&) const {
  assertReadEnabled();
  // The server family adds no snap points but still returns eOk. On the desktop only the end,
  // centre and nearest modes add points.
  if constexpr (!kv::kServerFamily) {
    const EllipArc arc = PlanarArc(m_imp, IsFlipped());
    QyGePoint2d p;
    switch (mode) {
      case QyDb::kOsModeEnd:
        if (arc.hasStartPoint(p)) snapPoints.append(QyGePoint3d(p.x, p.y, 0));
        if (arc.hasEndPoint(p)) snapPoints.append(QyGePoint3d(p.x, p.y, 0));
        break;
      case QyDb::kOsModeCen:
        // The centre keeps its own z, while the other snaps lie at z 0 because they come from the
        // planar arc.
        snapPoints.append(m_imp->m_center);
        break;
      case QyDb::kOsModeNear: {
        bool ok = false;
        p = arc.closestPointTo(QyGePoint2d(pickPoint.x, pickPoint.y), QyGeContext::gTol, &ok);
        if (ok) snapPoints.append(QyGePoint3d(p.x, p.y, 0));
        break;
      }
      default:
        break;
    }
  }
  return Qycore::eOk;
}

ErrorStatus QyDbEllipse::Mirror(QyGePoint3d p1, QyGePoint3d p2) {
  AssertWrite(ChangeKind::kGraphics);
  if (p1.isEqualTo(p2)) return Qycore::eInvalidInput;
  const QyGeMatrix3d m = QyGeMatrix3d::mirroring(p1, p2);
  const double r = m_imp->m_rotation;
  // The tip of the major axis is mirrored together with the centre, and the line between the two
  // images gives the new rotation. Mirroring keeps lengths, so the radii stay.
  QyGePoint3d end =
      m_imp->m_center + QyGeVector3d(std::cos(r), std::sin(r), 0) * m_imp->m_majorRadius;
  QyGePoint3d c = m_imp->m_center;
  end.transformBy(m);
  c.transformBy(m);
  m_imp->m_center = c;
  m_imp->m_rotation = AngleFromX(end.x - c.x, end.y - c.y);
  const bool full = std::fabs(m_imp->m_startAngle) <= KvBase::kDblEpsilon &&
                    std::fabs(m_imp->m_endAngle - kTwoPi) <= KvBase::kDblEpsilon;
  // Mirroring reverses the sense of the angles, while the minor axis is still taken a quarter turn
  // ahead of the major. Across the X axis, an unrotated arc from 0 to pi/2 becomes 3 pi/2 to 2 pi,
  // its image below the axis. A full ellipse needs no change.
  if (!full) {
    const double s = m_imp->m_startAngle;
    m_imp->m_startAngle = kTwoPi - m_imp->m_endAngle;
    m_imp->m_endAngle = kTwoPi - s;
  }
  return Qycore::eOk;
}

// The pieces are polylines, not ellipses: the curve is sampled, each given point is projected onto
// the chords, and the chain is cut there. Sampling must succeed before anything is created.
ErrorStatus QyDbEllipse::getSplitCurves(const QyArray<QyGePoint3d>& points,
                                        QyArray<void*>& curves) const {
  if constexpr (kv::kServerFamily) {
    return Qycore::eInvalidInput;
  } else {
    assertReadEnabled();
    // Chords fine enough for the ellipse's size: a fixed deviation would turn a small ellipse
    // into a few chords.
    QyArray<QyGePoint3d> sampled;
    QyArray<double> params;
    if (QYDB_CURVE_SAMPLES(SplitDeviation(), sampled, params) != Qycore::eOk)
      return Qycore::eInvalidInput;
    QyArray<QyGePoint2d> samples;
    for (const QyGePoint3d& p : sampled) samples.append(QyGePoint2d(p.x, p.y));
    std::vector<KvChordLine::Cut> cuts;
    for (const QyGePoint3d& p : points) {
      cuts.push_back(KvChordLine::Project(samples, QyGePoint2d(p.x, p.y)));
      // Keeps the point as it was given beside its projection, for the exact joins made below.
      cuts.back().asked = p;
    }
    const std::vector<QyArray<QyGePoint3d> > pieces = KvChordLine::Split(samples, cuts);
    // Neighbouring pieces meet at the given point itself, not only near it.
    const bool snap = !cuts.empty() && pieces.size() == cuts.size() + 1;
    QyArray<void*> made;
    for (size_t k = 0; k < pieces.size(); ++k) {
      auto* piece = new QyDbPolyline();
      for (int i = 0; i < pieces[k].length(); ++i) {
        QyGePoint2d at(pieces[k][i].x, pieces[k][i].y);
        // The first vertex of piece k takes the point of cut k - 1 and its last vertex that of cut
        // k. The very first and very last vertices of the chain have no cut and keep their sampled
        // places.
        if (snap && k > 0 && i == 0) at.set(cuts[k - 1].asked.x, cuts[k - 1].asked.y);
        if (snap && k < cuts.size() && i == pieces[k].length() - 1)
          at.set(cuts[k].asked.x, cuts[k].asked.y);
        piece->addVertexAt(at, 0, -1, -1);
      }
      made.append(piece);
    }
    // The new pieces are gathered in their own array so that the extended data reaches them alone,
    // not entities the caller already had in curves.
    KvCurve::CopyXDataTo(this, made);
    for (void* piece : made) curves.append(piece);
    return Qycore::eOk;
  }
}

ErrorStatus QyDbEllipse::getSplitCurves(const QyArray<double>& params,
                                        QyArray<void*>& curves) const {
  if constexpr (kv::kServerFamily) {
    return Qycore::eInvalidInput;
  } else {
    assertReadEnabled();
    QyArray<QyGePoint3d> points;
    // All parameters are turned into points before any splitting, so one that cannot be evaluated
    // fails the call with curves untouched.
    for (double t : params) {
      QyGePoint3d p;
      if (getPointAtParam(t, p) != Qycore::eOk) return Qycore::eInvalidInput;
      points.append(p);
    }
    return getSplitCurves(points, curves);
  }
}

ErrorStatus QyDbEllipse::getStartParam(double& param) const {
  if constexpr (kv::kServerFamily) {
    return kNoQuery;
  } else {
    assertReadEnabled();
    QyGeInterval interval;
    // The curve's parameters are those of the planar arc, not the stored angles. For a flipped
    // ellipse the start therefore comes from the stored end angle.
    PlanarArc(m_imp, IsFlipped()).getInterval(interval);
    param = interval.lowerBound();
    return Qycore::eOk;
  }
}

ErrorStatus QyDbEllipse::getEndParam(double& param) const {
  if constexpr (kv::kServerFamily) {
    return kNoQuery;
  } else {
    assertReadEnabled();
    QyGeInterval interval;
    PlanarArc(m_imp, IsFlipped()).getInterval(interval);
    param = interval.upperBound();
    return Qycore::eOk;
  }
}

// Writes x and y only, whereas getPointAtParam sets z to 0 as well.
ErrorStatus QyDbEllipse::getStartPoint(QyGePoint3d& point) const {
  if constexpr (kv::kServerFamily) {
    return kNoQuery;
  } else {
    assertReadEnabled();
    QyGePoint2d p;
    if (!PlanarArc(m_imp, IsFlipped()).hasStartPoint(p)) return Qycore::eInvalidInput;
    SetXY(point, p);
    return Qycore::eOk;
  }
}

ErrorStatus QyDbEllipse::getEndPoint(QyGePoint3d& point) const {
  if constexpr (kv::kServerFamily) {
    return kNoQuery;
  } else {
    assertReadEnabled();
    QyGePoint2d p;
    if (!PlanarArc(m_imp, IsFlipped()).hasEndPoint(p)) return Qycore::eInvalidInput;
    SetXY(point, p);
    return Qycore::eOk;
  }
}

ErrorStatus QyDbEllipse::getPointAtParam(double param, QyGePoint3d& point) const {
  if constexpr (kv::kServerFamily) {
    return kNoQuery;
  } else {
    assertReadEnabled();
    bool ok = false;
    const QyGePoint2d p = PlanarArc(m_imp, IsFlipped()).evalPoint(param, &ok);
    if (!ok) return Qycore::eInvalidInput;
    point.set(p.x, p.y, 0);
    return Qycore::eOk;
  }
}

ErrorStatus QyDbEllipse::getParamAtPoint(const QyGePoint3d& point, double& param) const {
  if constexpr (kv::kServerFamily) {
    return kNoQuery;
  } else {
    assertReadEnabled();
    bool ok = false;
    const double t = PlanarArc(m_imp, IsFlipped())
                         .paramOf(QyGePoint2d(point.x, point.y), QyGeContext::gTol, &ok);
    // On failure param keeps the caller's value. The circle's version differs: it has no refusal
    // and gives an angle for any point.
    if (!ok) return Qycore::eInvalidInput;
    param = t;
    return Qycore::eOk;
  }
}

ErrorStatus QyDbEllipse::getDistAtParam(double param, double& dist) const {
  if constexpr (kv::kServerFamily) {
    return kNoQuery;
  } else {
    assertReadEnabled();
    bool ok = false;
    const double d = PlanarArc(m_imp, IsFlipped()).distanceOfParam(param, &ok);
    if (!ok) return Qycore::eInvalidInput;
    dist = d;
    return Qycore::eOk;
  }
}

ErrorStatus QyDbEllipse::getParamAtDist(double dist, double& param) const {
  if constexpr (kv::kServerFamily) {
    return kNoQuery;
  } else {
    assertReadEnabled();
    bool ok = false;
    const double t = PlanarArc(m_imp, IsFlipped()).paramOfDis(dist, &ok);
    if (!ok) return Qycore::eInvalidInput;
    param = t;
    return Qycore::eOk;
  }
}

ErrorStatus QyDbEllipse::getDistAtPoint(const QyGePoint3d& point, double& dist) const {
  if constexpr (kv::kServerFamily) {
    return kNoQuery;
  } else {
    assertReadEnabled();
    bool ok = false;
    const double d = PlanarArc(m_imp, IsFlipped())
                         .distanceTo(QyGePoint2d(point.x, point.y), QyGeContext::gTol, &ok);
    if (!ok) return Qycore::eInvalidInput;
    dist = d;
    return Qycore::eOk;
  }
}

ErrorStatus QyDbEllipse::getPointAtDist(double dist, QyGePoint3d& point) const {
  if constexpr (kv::kServerFamily) {
    return kNoQuery;
  } else {
    assertReadEnabled();
    // One arc serves both steps, so the parameter found for the distance is evaluated on the very
    // curve it belongs to.
    const EllipArc arc = PlanarArc(m_imp, IsFlipped());
    bool ok = false;
    const double t = arc.paramOfDis(dist, &ok);
    if (!ok) return Qycore::eInvalidInput;
    const QyGePoint2d p = arc.evalPoint(t, &ok);
    if (!ok) return Qycore::eInvalidInput;
    point.set(p.x, p.y, 0);
    return Qycore::eOk;
  }
}

ErrorStatus QyDbEllipse::getFirstDeriv(double param, QyGeVector3d& deriv) const {
  if constexpr (kv::kServerFamily) {
    return kNoQuery;
  } else {
    assertReadEnabled();
    bool ok = false;
    const QyGeVector2d v = PlanarArc(m_imp, IsFlipped()).getFirstDeriv(param, &ok);
    if (!ok) return Qycore::eInvalidInput;
    // The z of deriv is not written. A caller that needs a planar vector passes it in as 0, as
    // OffsetBySign does.
    deriv.x = v.x;
    deriv.y = v.y;
    return Qycore::eOk;
  }
}

ErrorStatus QyDbEllipse::getFirstDeriv(const QyGePoint3d& point, QyGeVector3d& deriv) const {
  if constexpr (kv::kServerFamily) {
    return kNoQuery;
  } else {
    // No read check appears here because getParamAtPoint makes it.
    double param = 0;
    if (getParamAtPoint(point, param) != Qycore::eOk) return Qycore::eInvalidInput;
    return getFirstDeriv(param, deriv);
  }
}

// The flag for extending is ignored, so the query runs on the arc as stored. The base form with a
// direction ends up here too.
ErrorStatus QyDbEllipse::getClosestPointTo(const QyGePoint3d& point, QyGePoint3d& closest,
                                           bool) const {
  if constexpr (kv::kServerFamily) {
    return kNoQuery;
  } else {
    assertReadEnabled();
    bool ok = false;
    const QyGePoint2d p =
        PlanarArc(m_imp, IsFlipped())
            .closestPointTo(QyGePoint2d(point.x, point.y), QyGeContext::gTol, &ok);
    if (!ok) return Qycore::eInvalidInput;
    SetXY(closest, p);
    return Qycore::eOk;
  }
}

// Finds the side by dropping sidePoint onto the curve and comparing it with the tangent there,
// then makes an ellipse with both radii changed by the distance. Unlike the other curve queries,
// it has no server branch.
ErrorStatus QyDbEllipse::getOffsetCurvesEx(double dist, QyArray<void*>& curves,
                                           QyGePoint3d sidePoint) const {
  assertReadEnabled();
  const EllipArc arc = PlanarArc(m_imp, IsFlipped());
  bool ok = false;
  const QyGePoint2d foot =
      arc.closestPointTo(QyGePoint2d(sidePoint.x, sidePoint.y), QyGeContext::gTol, &ok);
  if (!ok) return Qycore::eCannotOffset;
  const double t = arc.paramOf(foot, QyGeContext::gTol, &ok);
  if (!ok) return Qycore::eCannotOffset;
  const QyGeVector2d tangent = arc.getFirstDeriv(t, &ok);
  if (!ok) return Qycore::eCannotOffset;
  // The cross product of the tangent and the vector from foot to side point: negative on the right
  // of the direction of travel, which is outside. For radii 4 and 2 and side point (6, 0), the
  // foot is (4, 0), the tangent (0, 2) and u is -4, so distance 1 gives radii 5 and 3. A side
  // point on the curve gives 0 and counts as inside.
  const double u = -tangent.y * (sidePoint.x - foot.x) + tangent.x * (sidePoint.y - foot.y);
  double major = m_imp->m_majorRadius, minor = m_imp->m_minorRadius;
  if (u < 0) {
    major += dist;
    minor += dist;
  } else {
    // The smaller radius sets the limit, so neither can reach 0 or below: radii 4 and 2 accept an
    // inward distance of 1 but not 2.
    if (dist >= std::min(major, minor)) return Qycore::eCannotOffset;
    major -= dist;
    minor -= dist;
  }
  // Created only after the last refusal, so no early return leaves an entity behind. The caller
  // takes ownership through curves.
  auto* piece = new QyDbEllipse();
  piece->m_imp->m_center = m_imp->m_center;
  piece->m_imp->m_rotation = m_imp->m_rotation;
  piece->m_imp->m_startAngle = m_imp->m_startAngle;
  piece->m_imp->m_endAngle = m_imp->m_endAngle;
  piece->m_imp->m_majorRadius = major;
  piece->m_imp->m_minorRadius = minor;
  curves.append(piece);
  return Qycore::eOk;
}

QyGePoint3d QyDbEllipse::center() const {
  assertReadEnabled();
  return m_imp->m_center;
}

ErrorStatus QyDbEllipse::setCenter(const QyGePoint3d& center) {
  // Checked before AssertWrite, so a refused centre leaves the entity unmarked; the setters for
  // the ratio and the angles keep the same order.
  if (!Finite(center)) return Qycore::eInvalidInput;
  AssertWrite(ChangeKind::kGraphics);
  m_imp->m_center = center;
  return Qycore::eOk;
}

// Rebuilt from the rotation and the radius, so it lies in the XY plane.
QyGeVector3d QyDbEllipse::majorAxis() const {
  assertReadEnabled();
  const double r = m_imp->m_rotation;
  return QyGeVector3d(std::cos(r), std::sin(r), 0) * m_imp->m_majorRadius;
}

QyGeVector3d QyDbEllipse::minorAxis() const {
  assertReadEnabled();
  const double r = m_imp->m_rotation + KvBase::kPIDiv2;
  return QyGeVector3d(std::cos(r), std::sin(r), 0) * m_imp->m_minorRadius;
}

double QyDbEllipse::radiusRatio() const {
  assertReadEnabled();
  // A major radius of practically 0 would make the division meaningless; 1.0 is given instead.
  if (std::fabs(m_imp->m_majorRadius) <= KvBase::kDblEpsilon) return 1.0;
  return m_imp->m_minorRadius / m_imp->m_majorRadius;
}

ErrorStatus QyDbEllipse::setRadiusRatio(double ratio) {
  // Testing the product rather than the ratio also refuses a finite ratio whose minor radius would
  // overflow.
  if (!std::isfinite(ratio * m_imp->m_majorRadius)) return Qycore::eInvalidInput;
  AssertWrite(ChangeKind::kGraphics);
  // The ratio itself is not stored. With major radius 4, ratio 0.25 stores a minor radius of 1;
  // lengthening the major axis to 8 later makes the ratio 0.125.
  m_imp->m_minorRadius = ratio * m_imp->m_majorRadius;
  return Qycore::eOk;
}

double QyDbEllipse::startAngle() const {
  assertReadEnabled();
  return m_imp->m_startAngle;
}

// The angle is stored as given, without a range or a comparison with the end. On a flipped ellipse
// PlanarArc turns it into the end of the arc.
ErrorStatus QyDbEllipse::setStartAngle(double angle) {
  if (!std::isfinite(angle)) return Qycore::eInvalidInput;
  AssertWrite(ChangeKind::kGraphics);
  m_imp->m_startAngle = angle;
  return Qycore::eOk;
}

double QyDbEllipse::endAngle() const {
  assertReadEnabled();
  return m_imp->m_endAngle;
}

// On a flipped ellipse this value decides where the planar arc starts, so changing it moves the
// point getStartPoint gives.
ErrorStatus QyDbEllipse::setEndAngle(double angle) {
  if (!std::isfinite(angle)) return Qycore::eInvalidInput;
  AssertWrite(ChangeKind::kGraphics);
  m_imp->m_endAngle = angle;
  return Qycore::eOk;
}
