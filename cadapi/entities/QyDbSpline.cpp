/*
 * Wraps a planar NURBS curve as a drawing entity: it converts between the interface's 3D points
 * and the curve's 2D ones, and files, edits, samples and splits the curve. A definition (degree,
 * knots, control points, weights) and fit data can each be present without the other, so callers
 * must expect either to be empty. Definitions arriving from a filer or through setNurbsData pass
 * one soundness test before they reach the curve. Drawing, splitting and the fallback for points
 * at a distance work on cleaned samples, while most queries ask the curve directly and turn its
 * success flag into an error status.
 */
#include "cadapi/entities/QyDbSpline.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "base/core/KvNumeric.h"
#include "cadapi/entities/KvChordLine.h"
#include "cadapi/entities/KvFiledCount.h"
#include "cadapi/runtime/KvIdList.h"
#include "cadapi/runtime/QyDbDwgFiler.h"
#include "cadapi/draw/QyGiWorldDraw.h"
#include "cadapi/draw/QyGiWorldGeometry.h"
#include "geometry/api/MyGeCurve2d.h"
#include "geometry/api/QyGeMatrix2d.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "kernel/builder/GraphUnitOpt.h"
#include "kernel/builder/KvNurbCurveDisperse.h"
#include "platform/win/Debug.h"

using Qycore::ErrorStatus;

namespace {
QyRxObject* NewSpline() { return new QyDbSpline(); }

#ifdef KV_SERVER_FAMILY
using NurbCurve = QyOdNurbCurve2d;
using LibraryCurve = QyOd::MyGeCurve2d;
#else
using NurbCurve = QyGeNurbCurve2d;
using LibraryCurve = MyGeCurve2d;
#endif

// The highest degree the soundness test lets through, for filed definitions and for setNurbsData
// alike.
constexpr int kMaxDegree = 9;

bool Finite(double v) { return std::isfinite(v); }

// Whether the library can build a curve from the definition: the counts fit one another, the
// knots are finite and ordered with a span, the weights finite and positive, and the curve
// library accepts it.
bool DefinitionIsSound(int degree, const QyArray<double>& knots, const QyArray<QyGePoint2d>& points,
                       const QyArray<double>& weights, bool periodic) {
  // The counts are settled before any element is looked at, because the checks below index by
  // them.
  const int n = points.length();
  if (degree < 1 || degree > kMaxDegree || n < 2 || n > QyDbSpline::kMaxCount) return false;
  // More knots than points also guarantees that knots[n] exists for the span check further down.
  if (knots.length() <= n || knots.length() > QyDbSpline::kMaxCount) return false;
  if (!weights.isEmpty() && weights.length() != n) return false;
  // An open curve needs degree + 1 control points, so a cubic needs at least 4; a periodic one is
  // held only to the general minimum of 2.
  if (!periodic && n < degree + 1) return false;
  for (int i = 0; i < knots.length(); ++i) {
    // Equal neighbours are allowed, as repeated knots are normal at the ends of a curve; only a
    // decrease is refused. Testing for finite values first keeps NaN out of the comparison.
    if (!Finite(knots[i]) || (i > 0 && knots[i] < knots[i - 1])) return false;
  }
  // For 4 points and the knots 0, 0, 0, 0, 1, 1, 1, 1 this compares knots[4] = 1 with knots[0] = 0
  // and passes. If the first n + 1 knots were all equal there would be no span to draw.
  if (!(knots[n] > knots[0])) return false;
  for (double w : weights) {
    if (!Finite(w) || w <= 0) return false;
  }
  for (const QyGePoint2d& p : points) {
    if (!Finite(p.x) || !Finite(p.y)) return false;
  }
  // The trial runs on a local curve, so a refused definition leaves the caller's curve alone. The
  // library curve is built only to see whether it can be, and is freed on return.
  NurbCurve probe;
  probe.set(degree, knots, points, weights, periodic);
  std::unique_ptr<LibraryCurve> built(probe.NurbToCurveLibrary());
  return built != nullptr;
}

// Reads a count and then that many items, as KvSplineRecord::Write files its arrays. The count is
// tested before the loop and the filer before each item, so a damaged count cannot make the array
// grow without data behind it. On false the array may hold the items read so far, so the caller
// must discard it.
template <class T, class Read>
bool ReadItems(QyDbDwgFiler* filer, QyArray<T>& out, Read read) {
  int count = 0;
  filer->readInt(&count);
  if (!KvFiled::CountFits(filer, count, QyDbSpline::kMaxCount)) return false;
  for (int i = 0; i < count; ++i) {
    if (KvFiled::RunDry(filer)) return false;
    T value{};
    if (read(value) != Qycore::eOk) return false;
    out.append(value);
  }
  return true;
}

// Takes rows 0 and 1 with columns 0, 1 and 3, the last being the translation; whatever the matrix
// does with z is dropped. A move by (5, 7, 9) gives planar(0, 2) = 5 and planar(1, 2) = 7, and the
// 9 is lost.
QyGeMatrix2d PlanarPart(const QyGeMatrix3d& m) {
  QyGeMatrix2d planar;
  planar(0, 0) = m(0, 0);
  planar(0, 1) = m(0, 1);
  planar(0, 2) = m(0, 3);
  planar(1, 0) = m(1, 0);
  planar(1, 1) = m(1, 1);
  planar(1, 2) = m(1, 3);
  return planar;
}

// Samples with the end clean-up of sampled splines.
void CleanSamples(const NurbCurve& curve, double deviation, QyArray<QyGePoint2d>& points,
                  QyArray<double>& params) {
  curve.InnerGetSamplePoints(deviation, points, params);
  // The clean-up needs more than four samples and one parameter for each. With ten samples it is
  // called at index 6 for the end and then at 0 for the start; four or fewer stay as sampled.
  if (points.length() > 4 && params.length() == points.length()) {
    KvT::ProcNurbCurveDispersePoint(points.length() - 4, points, params);
    KvT::ProcNurbCurveDispersePoint(0, points, params);
  }
}

// A curve's definition data as the curve gives it.
struct Definition {
  int degree = 3;
  bool rational = false, periodic = false;
  double knotTol = 1e-5;
  QyArray<double> knots, weights;
  QyArray<QyGePoint2d> points;

  // True for a spline that has fit data only, or nothing at all. One filled array is enough to
  // make the definition count as present and be tested.
  bool empty() const { return knots.isEmpty() && points.isEmpty() && weights.isEmpty(); }
};

Definition DefinitionOf(const KitNurbCurve2d& curve) {
  Definition d;
  curve.getDefinitionData(d.degree, d.rational, d.periodic, d.knots, d.points, d.weights,
                          d.knotTol);
  return d;
}

// A curve's fit data as the curve gives it.
struct Fit {
  QyArray<QyGePoint2d> points;
  QyGeTol tol{1e-6};
  bool tangents = false;
  QyGeVector2d start{0, 0}, end{0, 0};
};

// The curve's own success flag is ignored: without fit data the count of points is what the
// callers go by.
Fit FitOf(const KitNurbCurve2d& curve) {
  Fit f;
  curve.getFitData(f.points, f.tol, f.tangents, f.start, f.end);
  return f;
}

}  // namespace

QYRX_DEFINE_MEMBERS(QyDbSpline, QyDbCurve, &NewSpline)

QyDbSpline::QyDbSpline() : m_imp(new QyDbSplineImp()) {}

QyDbSpline::~QyDbSpline() { delete m_imp; }

bool QyDbSplineImp::DrawToGraphUnits(GraphUnitOpt* writer, const QyGeMatrix3d* transform) const {
  if (writer == nullptr) return false;
  // Built only as a test: a curve the library cannot represent is not sampled. The pointer frees
  // it on every way out.
  std::unique_ptr<LibraryCurve> built(m_curve.NurbToCurveLibrary());
  if (built == nullptr) return false;
  // The box diagonal sets the sampling tolerance: a box of 300 by 400 has a diagonal of 500 and
  // gives 0.25. The lower limit of 1e-9 keeps the tolerance above zero when the box shrinks to a
  // point.
  QyGePoint2d lo, hi;
  m_curve.orthoBoundBlock().getMinMaxPoints(lo, hi);
  // Chords within a two-thousandth of the curve's size.
  const double deviation = std::max(lo.distanceTo(hi) / 2000, 1e-9);
  QyArray<QyGePoint2d> flat;
  QyArray<double> params;
  CleanSamples(m_curve, deviation, flat, params);
  // One sample or none makes no line.
  if (flat.length() < 2) return false;
  std::vector<QyGePoint2d> points;
  points.reserve(flat.length());
  if (transform != nullptr) {
    const QyGeMatrix2d planar = PlanarPart(*transform);
    // The loop takes each point by value, so the transform works on a copy and the samples stay as
    // they were.
    for (QyGePoint2d p : flat) points.push_back(p.transformBy(planar));
  } else {
    points.assign(flat.begin(), flat.end());
  }
  writer->Lines(points, false, true);
  return true;
}

bool QyDbSpline::worldDraw(QyGiWorldDraw* worldDraw) {
  assertReadEnabled();
  if (worldDraw == nullptr) return false;
  auto* sink = QyGiWorldGeometryImp::cast(&worldDraw->geometry());
  if (sink == nullptr) return false;
  // The geometry receives the implementation object and not the entity; DrawToGraphUnits is the
  // implementation's own way of turning itself into lines.
  return sink->Spline(m_imp);
}

namespace KvSplineRecord {

// The order here is the record format, and Read must match it item by item. An open cubic with 4
// points and no weights files 3, two flags, the knot tolerance, 8 and the knots, 4 and the points,
// then 0 for the weights; the fit count, fit points, tolerances, tangent flag and tangents follow.
// Missing parts are filed as a count of 0 and never left out.
void Write(QyDbDwgFiler* filer, const KitNurbCurve2d& curve) {
  const Definition d = DefinitionOf(curve);
  filer->writeInt(d.degree);
  filer->writeBool(d.rational);
  filer->writeBool(d.periodic);
  filer->writeDouble(d.knotTol);
  filer->writeInt(d.knots.length());
  for (double k : d.knots) filer->writeDouble(k);
  filer->writeInt(d.points.length());
  for (const QyGePoint2d& p : d.points) filer->writePoint2d(p);
  filer->writeInt(d.weights.length());
  for (double w : d.weights) filer->writeDouble(w);
  const Fit fit = FitOf(curve);
  filer->writeInt(fit.points.length());
  for (const QyGePoint2d& p : fit.points) filer->writePoint2d(p);
  filer->writeDouble(fit.tol.equalPoint());
  filer->writeDouble(fit.tol.equalVector());
  filer->writeBool(fit.tangents);
  filer->writeVector2d(fit.start);
  filer->writeVector2d(fit.end);
}

// Everything is read into locals, and the curve is touched only after the last array has been
// accepted, so false leaves it as it was. The rational flag, the knot tolerance and the tangent
// flag are read to keep the place in the record; the calls that set the curve do not take them.
bool Read(QyDbDwgFiler* filer, KitNurbCurve2d& curve) {
  int degree = 3;
  bool rational = false, periodic = false;
  double knotTol = 1e-5;
  filer->readInt(&degree);
  filer->readBool(&rational);
  filer->readBool(&periodic);
  filer->readDouble(&knotTol);
  QyArray<double> knots, weights;
  QyArray<QyGePoint2d> points;
  const auto readDouble = [&](double& v) { return filer->readDouble(&v); };
  const auto readPoint = [&](QyGePoint2d& v) { return filer->readPoint2d(&v); };
  if (!ReadItems(filer, knots, readDouble) || !ReadItems(filer, points, readPoint) ||
      !ReadItems(filer, weights, readDouble))
    return false;
  // A spline without a definition (fit data only, or nothing) files empty arrays.
  const bool empty = knots.isEmpty() && points.isEmpty() && weights.isEmpty();
  // An empty definition skips the test, which would refuse it for having fewer than 2 points,
  // although fit data alone are a valid record.
  if (!empty && !DefinitionIsSound(degree, knots, points, weights, periodic)) return false;
  QyArray<QyGePoint2d> fit;
  if (!ReadItems(filer, fit, readPoint)) return false;
  double tolPoint = 1e-6, tolVector = 1e-6;
  bool tangents = false;
  QyGeVector2d start(0, 0), end(0, 0);
  filer->readDouble(&tolPoint);
  filer->readDouble(&tolVector);
  filer->readBool(&tangents);
  filer->readVector2d(&start);
  filer->readVector2d(&end);
  if (!empty) curve.set(degree, knots, points, weights, periodic);
  // A single fit point describes no curve and is passed over. The definition is set first and the
  // fit data are added to it.
  if (fit.length() > 1) {
    // The two tolerances are filed separately: the constructor gets the one for vectors, then the
    // one for points is set on its own.
    QyGeTol tol(tolVector);
    tol.setEqualPoint(tolPoint);
    curve.setFitData(fit, start, end, tol, false, false);
  }
  return true;
}

// Applies the tests of Read to a curve in memory, so that a curve Read would refuse can be
// recognised before it is written. Its definition may be missing but not unsound, and the number
// of fit points has the same upper limit.
bool Readable(const KitNurbCurve2d& curve) {
  const Definition d = DefinitionOf(curve);
  if (!d.empty() && !DefinitionIsSound(d.degree, d.knots, d.points, d.weights, d.periodic))
    return false;
  return FitOf(curve).points.length() <= QyDbSpline::kMaxCount;
}

}  // namespace KvSplineRecord

ErrorStatus QyDbSpline::dwgOutFields(QyDbDwgFiler* filer) const {
  const ErrorStatus status = QyDbCurve::dwgOutFields(filer);
  if (status != Qycore::eOk) return status;
  KvSplineRecord::Write(filer, m_imp->m_curve);
  return filer->filerStatus();
}

ErrorStatus QyDbSpline::dwgInFields(QyDbDwgFiler* filer) {
  const ErrorStatus status = QyDbCurve::dwgInFields(filer);
  if (status != Qycore::eOk) return status;
  // By now the curve part of the base class has been read in, so a refused record leaves that part
  // changed and only the NURBS curve as it was.
  if (!KvSplineRecord::Read(filer, m_imp->m_curve)) return Qycore::eInvalidInput;
  return filer->filerStatus();
}

// Takes the control points without their z. The rational and closed flags and both tolerances are
// ignored: the weights array alone says whether there are weights, and an empty one is accepted. A
// definition that fails the test leaves the old curve in place.
ErrorStatus QyDbSpline::setNurbsData(int degree, bool, bool, bool periodic,
                                     const QyArray<QyGePoint3d>& controlPoints,
                                     const QyArray<double>& knots, const QyArray<double>& weights,
                                     double, double) {
  AssertWrite(ChangeKind::kGraphics);
  QyArray<QyGePoint2d> points;
  for (const QyGePoint3d& p : controlPoints) points.append(QyGePoint2d(p.x, p.y));
  if (!DefinitionIsSound(degree, knots, points, weights, periodic)) {
    OutputDebugStringA("Kv m_nurbCurve.set error");
    return Qycore::eInvalidInput;
  }
  m_imp->m_curve.set(degree, knots, points, weights, periodic);
  return Qycore::eOk;
}

ErrorStatus QyDbSpline::getNurbsData(int& degree, bool& rational, bool& closed, bool& periodic,
                                     QyArray<QyGePoint3d>& controlPoints, QyArray<double>& knots,
                                     QyArray<double>& weights, double& controlPtTol,
                                     double& knotTol) const {
  assertReadEnabled();
  QyArray<QyGePoint2d> points;
  m_imp->m_curve.getDefinitionData(degree, rational, periodic, knots, points, weights, knotTol);
  // The curve has no separate closed flag or control point tolerance to give: closed is answered
  // with false, and the knot tolerance serves for both tolerances.
  closed = false;
  controlPtTol = knotTol;
  for (const QyGePoint2d& p : points) controlPoints.append(QyGePoint3d(p.x, p.y, 0));
  return controlPoints.isEmpty() ? Qycore::eNotApplicable : Qycore::eOk;
}

// Drops the z of points and tangents and ignores the degree argument. The result is eOk whatever
// the curve made of the data; getSplitCurves therefore asks for the fit data afterwards to learn
// whether they were taken.
ErrorStatus QyDbSpline::setFitData(const QyArray<QyGePoint3d>& fitPoints, int, double fitTolerance,
                                   const QyGeVector3d& startTangent, const QyGeVector3d& endTangent,
                                   bool option, bool compute) {
  AssertWrite(ChangeKind::kGraphics);
  QyArray<QyGePoint2d> points;
  for (const QyGePoint3d& p : fitPoints) points.append(QyGePoint2d(p.x, p.y));
  m_imp->m_curve.setFitData(points, QyGeVector2d(startTangent.x, startTangent.y),
                            QyGeVector2d(endTangent.x, endTangent.y), QyGeTol(fitTolerance), option,
                            compute);
  return Qycore::eOk;
}

ErrorStatus QyDbSpline::getFitData(QyArray<QyGePoint3d>& fitPoints, int& degree,
                                   double& fitTolerance, bool& tangentsExist,
                                   QyGeVector3d& startTangent, QyGeVector3d& endTangent) const {
  assertReadEnabled();
  QyArray<QyGePoint2d> points;
  QyGeTol tol;
  bool tangents = false;
  QyGeVector2d start(0, 0), end(0, 0);
  if (!m_imp->m_curve.getFitData(points, tol, tangents, start, end)) return Qycore::eNotApplicable;
  for (const QyGePoint2d& p : points) fitPoints.append(QyGePoint3d(p.x, p.y, 0));
  fitTolerance = tol.equalPoint();
  // Decided by the vectors and not by the curve's flag: tangents count as present only when both
  // have a length, so a start tangent with a zero end tangent gives false.
  tangentsExist = start.length() > 0 && end.length() > 0;
  startTangent.set(start.x, start.y, 0);
  endTangent.set(end.x, end.y, 0);
  // The definition is fetched only for its degree and to see whether there are control points; the
  // other values are discarded.
  bool rational = false, periodic = false;
  QyArray<double> knots, weights;
  QyArray<QyGePoint2d> controlPoints;
  double knotTol = 0;
  int definitionDegree = 0;
  m_imp->m_curve.getDefinitionData(definitionDegree, rational, periodic, knots, controlPoints,
                                   weights, knotTol);
  // Without a definition the fit data stand for the cubic that computing fits through them.
  degree = controlPoints.isEmpty() ? kFitDegree : definitionDegree;
  return Qycore::eOk;
}

// The grips are the fit points in their stored order, so a grip's place among them is the index
// moveGripPointsAt expects. A curve without fit data has no grips here.
ErrorStatus QyDbSpline::getGripPoints(QyArray<QyGePoint3d>& points, QyArray<int>&,
                                      QyArray<int>&) const {
  assertReadEnabled();
  QyArray<QyGePoint2d> fit;
  QyGeTol tol;
  bool tangents = false;
  QyGeVector2d start(0, 0), end(0, 0);
  if (!m_imp->m_curve.getFitData(fit, tol, tangents, start, end)) return Qycore::eNotApplicable;
  for (const QyGePoint2d& p : fit) points.append(QyGePoint3d(p.x, p.y, 0));
  return Qycore::eOk;
}

ErrorStatus QyDbSpline::moveGripPointsAt(const QyArray<int>& indices, const QyGeVector3d& offset) {
  AssertWrite(ChangeKind::kGraphics);
  QyArray<QyGePoint2d> fit;
  QyGeTol tol;
  bool tangents = false;
  QyGeVector2d start(0, 0), end(0, 0);
  if (!m_imp->m_curve.getFitData(fit, tol, tangents, start, end)) return Qycore::eNotApplicable;
  // The first index selects the fit point to move; it is checked against the current fit data
  // before it is used.
  if (indices.isEmpty() || indices[0] < 0 || indices[0] >= fit.length())
    return Qycore::eNotApplicable;
  QyGePoint2d& moved = fit[indices[0]];
  moved.set(moved.x + offset.x, moved.y + offset.y);
  // The whole set of fit data goes back with the old tangents and tolerance. Here the last
  // argument, which setFitData calls compute, is true, because the curve has to follow the moved
  // point; Read passes false.
  m_imp->m_curve.setFitData(fit, start, end, tol, false, true);
  return Qycore::eOk;
}

ErrorStatus QyDbSpline::getGeomExtents(QyDbExtents& extents) const {
  assertReadEnabled();
  QyGePoint2d lo, hi;
  m_imp->m_curve.orthoBoundBlock().getMinMaxPoints(lo, hi);
  // Starting from the caller's extents keeps their z values; only x and y are replaced by the
  // curve's box.
  QyGePoint3d mn = extents.minPoint(), mx = extents.maxPoint();
  mn.x = lo.x;
  mn.y = lo.y;
  mx.x = hi.x;
  mx.y = hi.y;
  return extents.set(mn, mx);
}

ErrorStatus QyDbSpline::transformBy(const QyGeMatrix3d& transform) {
  AssertWrite(ChangeKind::kGraphics);
  m_imp->m_curve.transformBy(PlanarPart(transform));
  return Qycore::eOk;
}

ErrorStatus QyDbSpline::getOsnapPoints(QyDb::OsnapMode mode, int, const QyGePoint3d& pickPoint,
                                       const QyGePoint3d&, const QyGeMatrix3d&,
                                       QyArray<QyGePoint3d>& snapPoints, QyArray<int>&) const {
  assertReadEnabled();
  if (mode == QyDb::kOsModeEnd) {
    // The z must be set here, because getStartPoint and getEndPoint write x and y only.
    QyGePoint3d s(0, 0, 0), e(0, 0, 0);
    if (getStartPoint(s) != Qycore::eOk) s.set(0, 0, 0);
    if (getEndPoint(e) != Qycore::eOk) e.set(0, 0, 0);
    snapPoints.append(s);
    snapPoints.append(e);
  } else if (mode == QyDb::kOsModeNear) {
    QyGePoint3d near(0, 0, 0);
    // The nearest point is measured from the pick point; when the curve finds none, nothing is
    // added and the call still succeeds.
    if (getClosestPointTo(pickPoint, near) == Qycore::eOk) snapPoints.append(near);
  }
  return Qycore::eOk;
}

ErrorStatus QyDbSpline::Mirror(QyGePoint3d p1, QyGePoint3d p2) {
  AssertWrite(ChangeKind::kGraphics);
  if (p1.isEqualTo(p2)) return Qycore::eInvalidInput;
  // With both points at z = 0 the mirror line lies in the plane of the curve, so the planar part
  // of the matrix holds the whole reflection. The comparison above still uses the z as given.
  p1.z = 0;
  p2.z = 0;
  m_imp->m_curve.transformBy(PlanarPart(QyGeMatrix3d::mirroring(p1, p2)));
  return Qycore::eOk;
}

ErrorStatus QyDbSpline::getStartParam(double& param) const {
  assertReadEnabled();
  QyGeInterval interval;
  // Start and end parameter are the bounds of the curve's own interval, which need not run from 0
  // to 1.
  m_imp->m_curve.getInterval(interval);
  param = interval.lowerBound();
  return Qycore::eOk;
}

ErrorStatus QyDbSpline::getEndParam(double& param) const {
  assertReadEnabled();
  QyGeInterval interval;
  m_imp->m_curve.getInterval(interval);
  param = interval.upperBound();
  return Qycore::eOk;
}

// Only x and y are written and the caller's z stays; the other queries that return a point or a
// derivative do the same. On failure the output is not touched.
ErrorStatus QyDbSpline::getStartPoint(QyGePoint3d& point) const {
  assertReadEnabled();
  QyGePoint2d p;
  if (!m_imp->m_curve.hasStartPoint(p)) return Qycore::eInvalidInput;
  point.x = p.x;
  point.y = p.y;
  return Qycore::eOk;
}

ErrorStatus QyDbSpline::getEndPoint(QyGePoint3d& point) const {
  assertReadEnabled();
  QyGePoint2d p;
  if (!m_imp->m_curve.hasEndPoint(p)) return Qycore::eInvalidInput;
  point.x = p.x;
  point.y = p.y;
  return Qycore::eOk;
}

ErrorStatus QyDbSpline::getPointAtParam(double param, QyGePoint3d& point) const {
  assertReadEnabled();
  bool ok = false;
  const QyGePoint2d p = m_imp->m_curve.evalPoint(param, &ok);
  if (!ok) return Qycore::eInvalidInput;
  point.x = p.x;
  point.y = p.y;
  return Qycore::eOk;
}

// The point is reduced to x and y before the curve looks for it, so its height has no influence on
// the result.
ErrorStatus QyDbSpline::getParamAtPoint(const QyGePoint3d& point, double& param) const {
  assertReadEnabled();
  bool ok = false;
  const double t = m_imp->m_curve.paramOf(QyGePoint2d(point.x, point.y), QyGeContext::gTol, &ok);
  if (!ok) return Qycore::eInvalidInput;
  param = t;
  return Qycore::eOk;
}

ErrorStatus QyDbSpline::getDistAtParam(double param, double& dist) const {
  assertReadEnabled();
  bool ok = false;
  const double d = m_imp->m_curve.distanceOfParam(param, &ok);
  if (!ok) return Qycore::eInvalidInput;
  dist = d;
  return Qycore::eOk;
}

ErrorStatus QyDbSpline::getDistAtPoint(const QyGePoint3d& point, double& dist) const {
  assertReadEnabled();
  bool ok = false;
  const double d = m_imp->m_curve.distanceTo(QyGePoint2d(point.x, point.y), QyGeContext::gTol, &ok);
  if (!ok) return Qycore::eInvalidInput;
  dist = d;
  return Qycore::eOk;
}

// Asks the curve first. If it gives no answer, the distance is walked along a chord line sampled
// to 0.05, and the point found there is moved to the nearest point of the curve, because a point
// on a chord generally lies beside the curve.
ErrorStatus QyDbSpline::getPointAtDist(double dist, QyGePoint3d& point) const {
  assertReadEnabled();
  QyGePoint2d p;
  if (m_imp->m_curve.getPointAtDist_NurbCurve2d(dist, p)) {
    point.x = p.x;
    point.y = p.y;
    return Qycore::eOk;
  }
  QyArray<QyGePoint2d> samples;
  QyArray<double> params;
  CleanSamples(m_imp->m_curve, 0.05, samples, params);
  QyGePoint2d onChords;
  if (!KvChordLine::PointAt(samples, dist, onChords)) return Qycore::eInvalidInput;
  bool ok = false;
  const QyGePoint2d q = m_imp->m_curve.closestPointTo(onChords, QyGeContext::gTol, &ok);
  if (!ok) return Qycore::eInvalidInput;
  point.x = q.x;
  point.y = q.y;
  return Qycore::eOk;
}

ErrorStatus QyDbSpline::getFirstDeriv(double param, QyGeVector3d& deriv) const {
  assertReadEnabled();
  bool ok = false;
  const QyGeVector2d v = m_imp->m_curve.getFirstDeriv(param, &ok);
  if (!ok) return Qycore::eInvalidInput;
  deriv.x = v.x;
  deriv.y = v.y;
  return Qycore::eOk;
}

// Goes through the parameter, so it fails wherever getParamAtPoint does.
ErrorStatus QyDbSpline::getFirstDeriv(const QyGePoint3d& point, QyGeVector3d& deriv) const {
  double param = 0;
  if (getParamAtPoint(point, param) != Qycore::eOk) return Qycore::eInvalidInput;
  return getFirstDeriv(param, deriv);
}

ErrorStatus QyDbSpline::getClosestPointTo(const QyGePoint3d& point, QyGePoint3d& closest,
                                          bool) const {
  assertReadEnabled();
  bool ok = false;
  const QyGePoint2d q =
      m_imp->m_curve.closestPointTo(QyGePoint2d(point.x, point.y), QyGeContext::gTol, &ok);
  if (!ok) return Qycore::eInvalidInput;
  closest.x = q.x;
  closest.y = q.y;
  return Qycore::eOk;
}

// Offsetting is refused for every spline, and the caller's array stays as it is.
ErrorStatus QyDbSpline::getOffsetCurvesEx(double, QyArray<void*>&, QyGePoint3d) const {
  assertReadEnabled();
  return Qycore::eCannotOffset;
}

ErrorStatus QyDbSpline::QYDB_CURVE_SAMPLES(double approxEps, QyArray<QyGePoint3d>& points,
                                           QyArray<double>& params) const {
  assertReadEnabled();
  QyArray<QyGePoint2d> flat;
  CleanSamples(m_imp->m_curve, approxEps, flat, params);
  for (const QyGePoint2d& p : flat) points.append(QyGePoint3d(p.x, p.y, 0));
  return points.isEmpty() ? Qycore::eNotApplicable : Qycore::eOk;
}

ErrorStatus QyDbSpline::intersectWith(const QyDbEntity* other, QyDb::Intersect mode,
                                      QyArray<QyGePoint3d>& points, int thisGsMarker,
                                      int otherGsMarker, int flags) const {
  assertReadEnabled();
  return KvChordLine::Intersect(this, other, mode, points, thisGsMarker, otherGsMarker, flags);
}

// Works on samples taken to 0.01 and not on the exact curve: the points are projected onto the
// chord line, the line is cut there, and a new spline is fitted through each piece. The pieces
// therefore approximate the original. The caller owns the curves appended.
ErrorStatus QyDbSpline::getSplitCurves(const QyArray<QyGePoint3d>& points,
                                       QyArray<void*>& curves) const {
  assertReadEnabled();
  QyArray<QyGePoint2d> samples;
  QyArray<double> params;
  CleanSamples(m_imp->m_curve, 0.01, samples, params);
  if (samples.isEmpty()) return Qycore::eNotApplicable;
  if (samples.length() == 1) return Qycore::eInvalidInput;
  std::vector<KvChordLine::Cut> cuts;
  for (const QyGePoint3d& p : points)
    cuts.push_back(KvChordLine::Project(samples, QyGePoint2d(p.x, p.y)));
  // The pieces of the chord line between consecutive cuts, each ending exactly at its cut.
  const std::vector<QyArray<QyGePoint3d>> pieces = KvChordLine::Split(samples, cuts);
  // Remembers where the new curves begin, so that a failure removes only those. If the array came
  // with 2 curves and the third piece fails, the entries from index 2 on are deleted and the first
  // 2 remain.
  const int first = curves.length();
  const double tol = QyGeContext::gTol.equalVector();
  // Zero vectors stand for no tangents, in line with the length test in getFitData.
  const QyGeVector3d none(0, 0, 0);
  for (const QyArray<QyGePoint3d>& piece : pieces) {
    auto* spline = new QyDbSpline();
    spline->setFitData(piece, 3, tol, none, none, false, true);
    QyArray<QyGePoint3d> fit;
    int degree = 0;
    double fitTol = 0;
    bool tangents = false;
    QyGeVector3d s, e;
    // Reading the fit data back is the check that the piece became a spline, since setFitData
    // reports success in every case. The failed piece is not in the array yet and must be deleted
    // separately.
    if (spline->getFitData(fit, degree, fitTol, tangents, s, e) != Qycore::eOk) {
      delete spline;
      KvCurve::DeleteFrom(curves, first);
      return Qycore::eInvalidInput;
    }
    curves.append(spline);
  }
  if (curves.length() == first) return Qycore::eInvalidInput;
  // The extended data go to the new curves only, not to those the caller already had in the array.
  QyArray<void*> made;
  for (int i = first; i < curves.length(); ++i) made.append(curves[i]);
  KvCurve::CopyXDataTo(this, made);
  return Qycore::eOk;
}

ErrorStatus QyDbSpline::getSplitCurves(const QyArray<double>& params,
                                       QyArray<void*>& curves) const {
  assertReadEnabled();
  QyArray<QyGePoint3d> points;
  // All parameters are turned into points before anything is cut, so one that cannot be evaluated
  // fails the call while the array is still unchanged.
  for (double t : params) {
    bool ok = false;
    const QyGePoint2d p = m_imp->m_curve.evalPoint(t, &ok);
    if (!ok) return Qycore::eInvalidInput;
    points.append(QyGePoint3d(p.x, p.y, 0));
  }
  return getSplitCurves(points, curves);
}
