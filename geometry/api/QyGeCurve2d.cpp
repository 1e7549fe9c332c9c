#include "geometry/api/QyGeCurve2d.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <optional>
#include <vector>

#include "base/core/KvNumeric.h"
#include "geometry/api/MyGeCurve2d.h"
#include "geometry/api/MyGePolyline2d.h"
#include "geometry/api/QyGeEntity2dImp.h"
#include "geometry/api/QyGePolyline2d.h"
#include "geometry/curves/EllipArc.h"
#include "geometry/curves/Line.h"
#include "geometry/curves/NURBS.h"
#include "geometry/curves/PointArray.h"
#include "geometry/curves/RealArray.h"
#include "geometry/kit/OdError.h"
#include "geometry/kit/OdGeCircArc2d.h"
#include "geometry/kit/OdGeEllipArc2d.h"
#include "geometry/kit/OdGeLineSeg2d.h"
#include "geometry/kit/OdGeNurbCurve2d.h"

KV_KIT2D_BEGIN

namespace {

C3Point Lift(const QyGePoint2d& p) { return C3Point(p.x, p.y, 0.0); }
C3Point Lift(const OdGePoint2d& p) { return C3Point(p.x, p.y, 0.0); }
QyGePoint2d Flat(const C3Point& p) { return QyGePoint2d(p.x, p.y); }
QyGePoint2d Flat(const OdGePoint2d& p) { return QyGePoint2d(p.x, p.y); }
OdGePoint2d Kit(const QyGePoint2d& p) { return OdGePoint2d(p.x, p.y); }

void SetOk(bool* ok, bool value) {
  if (ok != nullptr) *ok = value;
}

// The absolute start angle of a circular arc, measured counter-clockwise from the x axis: the
// arc then runs counter-clockwise from it over its sweep.
double AbsoluteStartAngle(const OdGeCircArc2d& arc) {
  const double g = QyGeVector2d(arc.refVec().x, arc.refVec().y).angle();
  return arc.isClockWise() ? g - arc.endAng() : g + arc.startAng();
}

// The bounding box of a circular arc from its absolute angles and the quarter-turn points it
// passes.
void ArcBox(const OdGeCircArc2d& arc, OdGeBoundBlock2d& box) {
  const double cx = arc.center().x, cy = arc.center().y, r = arc.radius();
  double a = AbsoluteStartAngle(arc);
  const double w = arc.endAng() - arc.startAng();
  if (a > KvBase::k2PI)
    a = std::fmod(a, KvBase::k2PI);
  else if (a < 0.0)
    a = std::fmod(a, KvBase::k2PI) + KvBase::k2PI;
  const double b = a + w;
  const auto at = [&](double t) { return OdGePoint2d(cx + r * std::cos(t), cy + r * std::sin(t)); };
  box.set(at(a), at(a));
  // The quarter-turn angles after a (a itself is already in).
  double theta = a + KvBase::kPIDiv2 - std::fmod(a, KvBase::kPIDiv2);
  for (int guard = 0; theta < b && guard < 16; ++guard, theta += KvBase::kPIDiv2)
    box.extend(at(theta));
  box.extend(at(b));
}

QyGeBoundBlock2d BoxOf(const OdGeBoundBlock2d& box) {
  return QyGeBoundBlock2d(new OdGeBoundBlock2d(box));
}

// Points and parameters of one library curve between two of its parameters, first point
// included.
class SegmentSampleSink : public CCache {
 public:
  GeoStatus AddPoint(const C3Point& point, double t) override {
    points.push_back(point);
    params.push_back(t);
    return kGeoOk;
  }
  bool SkipsFirstPoint() const override { return false; }
  std::vector<C3Point> points;
  std::vector<double> params;
};

// Samples the polyline between two of its parameters segment by segment, in the polyline's
// direction, every joint point once.
bool SamplePolyline(const MyGePolyline2d& line, double from, double to, double approxEps,
                    QyArray<QyGePoint2d>& points, QyArray<double>& params) {
  if (!(approxEps > 0.0) || !(from <= to) || line.SegmentCount() < 1) return false;
  QyArray<QyGePoint2d> newPoints;
  QyArray<double> newParams;
  double A = 0.0;
  for (int32_t i = 0; i < line.SegmentCount() && A <= to; ++i) {
    std::unique_ptr<MyGePolyline2dCurveSeg> seg(line.GetSegment(i));
    if (!seg) return false;
    const double span = seg->Span();
    const double u0 = std::max(from - A, 0.0), u1 = std::min(to - A, span);
    if (u1 >= u0 && A + span >= from) {
      const CCurve* c = seg->Curve();
      const double s = c->StartParam();
      const double t0 = seg->Reversed() ? s + span - u1 : s + u0;
      const double t1 = seg->Reversed() ? s + span - u0 : s + u1;
      SegmentSampleSink sink;
      if (c->Tessellate(t0, t1, approxEps, nullptr, &sink) != kGeoOk) return false;
      const size_t n = sink.points.size();
      for (size_t k = 0; k < n; ++k) {
        const size_t j = seg->Reversed() ? n - 1 - k : k;
        const double u = seg->Reversed() ? s + span - sink.params[j] : sink.params[j] - s;
        // The joint with the previous segment is there already.
        if (k == 0 && newPoints.length() > 0) continue;
        newPoints.append(Flat(sink.points[j]));
        newParams.append(A + u);
      }
    }
    A += span;
  }
  for (const QyGePoint2d& p : newPoints) points.append(p);
  for (double t : newParams) params.append(t);
  return true;
}

// The library arc of a circular arc: counter-clockwise from the absolute start angle (brought
// into [0, 2 pi]) over the arc's own sweep, so a full circle stays one whatever its reference
// vector.
void LibraryArc(const OdGeCircArc2d& arc, double* start, double* sweep) {
  double s = AbsoluteStartAngle(arc);
  if (s > KvBase::k2PI)
    s = std::fmod(s, KvBase::k2PI);
  else if (s < 0.0)
    s = std::fmod(s, KvBase::k2PI) + KvBase::k2PI;
  *start = s;
  *sweep = arc.endAng() - arc.startAng();
}

void LibraryAxes(const OdGeEllipArc2d& arc, C3Point* u, C3Point* v) {
  *u = C3Point(arc.majorRadius() * arc.majorAxis().x, arc.majorRadius() * arc.majorAxis().y, 0.0);
  *v = C3Point(arc.minorRadius() * arc.minorAxis().x, arc.minorRadius() * arc.minorAxis().y, 0.0);
}

// The curve-library form of a curve for the length of one query, built in place (the same
// curve ToCurveLibrary hands out); a polyline lends its own form. No curve: the kit road.
class LibraryForm {
 public:
  explicit LibraryForm(const QyGeCurve2d& c) {
    const QyGeEntity2dImp* imp = c.imp();
    if (imp == nullptr || imp->Object() == nullptr) return;
    switch (imp->Type()) {
      case QyGe::kCircArc2d: {
        const OdGeCircArc2d& arc = imp->GetOdGeCircArc2d();
        double start = 0.0, sweep = 0.0;
        LibraryArc(arc, &start, &sweep);
        m_arc.emplace(arc.radius(), Lift(arc.center()), start, sweep, nullptr);
        m_curve = &*m_arc;
        break;
      }
      case QyGe::kEllipArc2d: {
        const OdGeEllipArc2d& arc = imp->GetOdGeEllipArc2d();
        C3Point u, v;
        LibraryAxes(arc, &u, &v);
        m_arc.emplace(Lift(arc.center()), u, v, arc.startAng(), arc.endAng());
        m_curve = &*m_arc;
        break;
      }
      case QyGe::kLineSeg2d: {
        const OdGeLineSeg2d& seg = imp->GetOdGeLineSeg2d();
        m_line.emplace(Lift(seg.startPoint()), Lift(seg.endPoint()));
        m_curve = &*m_line;
        break;
      }
      case QyGe::kPolyline2d: {
        const auto* line = dynamic_cast<const QyGePolyline2d*>(&c);
        if (line != nullptr) m_curve = line->Data();
        break;
      }
      default:
        break;
    }
  }
  LibraryForm(const LibraryForm&) = delete;
  LibraryForm& operator=(const LibraryForm&) = delete;

  const CCurve* Curve() const { return m_curve; }
  double DistanceAlong(const QyGePoint2d& point, bool* ok) const {
    return MyGeCurve2d::DistanceAlong(m_curve, point, ok);
  }

 private:
  std::optional<CEllipArc> m_arc;
  std::optional<CLine> m_line;
  const CCurve* m_curve = nullptr;
};

}  // namespace

// --- Conversion ---

CCurve* QyGeCurve2d::ToCurveLibrary() const {
  if (m_imp == nullptr || m_imp->Object() == nullptr) return nullptr;
  switch (m_imp->Type()) {
    case QyGe::kCircArc2d: {
      const OdGeCircArc2d& arc = m_imp->GetOdGeCircArc2d();
      double start = 0.0, sweep = 0.0;
      LibraryArc(arc, &start, &sweep);
      return new (std::nothrow) CEllipArc(arc.radius(), Lift(arc.center()), start, sweep, nullptr);
    }
    case QyGe::kEllipArc2d: {
      const OdGeEllipArc2d& arc = m_imp->GetOdGeEllipArc2d();
      C3Point u, v;
      LibraryAxes(arc, &u, &v);
      return new (std::nothrow) CEllipArc(Lift(arc.center()), u, v, arc.startAng(), arc.endAng());
    }
    case QyGe::kLineSeg2d: {
      const OdGeLineSeg2d& seg = m_imp->GetOdGeLineSeg2d();
      return new (std::nothrow) CLine(Lift(seg.startPoint()), Lift(seg.endPoint()));
    }
    case QyGe::kPolyline2d: {
      const auto* line = dynamic_cast<const QyGePolyline2d*>(this);
      if (line == nullptr || line->Data() == nullptr) return nullptr;
      return new (std::nothrow) MyGePolyline2d(*line->Data());
    }
    default:
      return nullptr;
  }
}

MyGeCurve2d* QyGeCurve2d::NurbToCurveLibrary() const {
  if (m_imp == nullptr || m_imp->Object() == nullptr || m_imp->Type() != QyGe::kNurbCurve2d)
    return nullptr;
  int degree = 0;
  bool rational = false, periodic = false;
  OdGeKnotVector knots;
  OdGePoint2dArray controlPoints;
  OdGeDoubleArray weights;
  m_imp->GetOdGeNurbCurve2d().getDefinitionData(degree, rational, periodic, knots, controlPoints,
                                                weights);
  if (degree <= 0 || controlPoints.size() < 2) return nullptr;
  CRealArray knotArray, weightArray;
  CPointArray points;
  for (int i = 0; i < knots.length(); ++i) knotArray.Append(knots[i]);
  for (const OdGePoint2d& p : controlPoints) points.Append(Lift(p));
  for (double w : weights) weightArray.Append(w);
  if (!weights.empty() && weights.size() != controlPoints.size()) return nullptr;
  CNURBS* curve = nullptr;
  if (CNURBS::FromDefinition(degree, knotArray, points, weights.empty() ? nullptr : &weightArray,
                             &curve) != kGeoOk) {
    delete curve;
    return nullptr;
  }
  return new (std::nothrow) MyGeCurve2d(curve);
}

// --- Queries ---

QyGePoint2d QyGeCurve2d::evalPoint(double t, bool* ok) const {
  SetOk(ok, false);
  const LibraryForm lib(*this);
  if (lib.Curve() != nullptr) {
    C3Point p;
    if (lib.Curve()->EvalPoint(t, p) != kGeoOk) return QyGePoint2d::kOrigin;
    SetOk(ok, true);
    return Flat(p);
  }
  if (m_imp == nullptr || m_imp->Object() == nullptr) return QyGePoint2d::kOrigin;
  try {
    const QyGePoint2d p = Flat(m_imp->GetOdGeCurve2d().evalPoint(t));
    SetOk(ok, true);
    return p;
  } catch (const OdError&) {
    return QyGePoint2d::kOrigin;
  }
}

QyGePoint2d QyGeCurve2d::InnerEvalPoint(double t) const {
  if (m_imp == nullptr || m_imp->Object() == nullptr) throw OdError(eInvalidInput);
  if (m_imp->Type() == QyGe::kPolyline2d) {
    // The kit holds none of a polyline's vertices: its own data answers.
    bool ok = false;
    const QyGePoint2d p = evalPoint(t, &ok);
    if (!ok) throw OdError(eNotApplicable);
    return p;
  }
  return Flat(m_imp->GetOdGeCurve2d().evalPoint(t));
}

double QyGeCurve2d::paramOf(const QyGePoint2d& point, const QyGeTol&, bool* ok) const {
  SetOk(ok, false);
  const LibraryForm lib(*this);
  if (lib.Curve() != nullptr) {
    C3Point foot;
    double t = 0.0, distance = 0.0;
    if (lib.Curve()->ClosestPoint(Lift(point), foot, &t, &distance, 1e-9, kGeoInfinity) != kGeoOk)
      return 0.0;
    SetOk(ok, true);
    return t;
  }
  if (m_imp == nullptr || m_imp->Object() == nullptr) return 0.0;
  try {
    const double t = m_imp->GetOdGeCurve2d().paramOf(Kit(point));
    SetOk(ok, true);
    return t;
  } catch (const OdError&) {
    return 0.0;
  }
}

double QyGeCurve2d::distanceTo(const QyGePoint2d& point, const QyGeTol&, bool* ok) const {
  SetOk(ok, false);
  {
    const LibraryForm lib(*this);
    if (lib.Curve() != nullptr) return lib.DistanceAlong(point, ok);
  }
  if (m_imp == nullptr || m_imp->Object() == nullptr) return 0.0;
  if (m_imp->Type() == QyGe::kNurbCurve2d) {
    const std::unique_ptr<MyGeCurve2d> nurbs(NurbToCurveLibrary());
    if (!nurbs) return 0.0;
    return nurbs->DistanceAlong(point, ok);
  }
  try {
    const double d = m_imp->GetOdGeCurve2d().distanceTo(Kit(point));
    SetOk(ok, true);
    return d;
  } catch (const OdError&) {
    return 0.0;
  }
}

QyGePoint2d QyGeCurve2d::closestPointTo(const QyGePoint2d& point, const QyGeTol&, bool* ok) const {
  SetOk(ok, false);
  const LibraryForm form(*this);
  std::unique_ptr<MyGeCurve2d> nurbs;
  const CCurve* lib = form.Curve();
  if (lib == nullptr && m_imp != nullptr && m_imp->Type() == QyGe::kNurbCurve2d) {
    nurbs.reset(NurbToCurveLibrary());
    if (nurbs) lib = nurbs->Curve();
  }
  if (lib != nullptr) {
    C3Point foot;
    double t = 0.0, distance = 0.0;
    if (lib->ClosestPointOrEnd(Lift(point), foot, &t, &distance, 0) != kGeoOk)
      return QyGePoint2d::kOrigin;
    SetOk(ok, true);
    return Flat(foot);
  }
  if (m_imp == nullptr || m_imp->Object() == nullptr) return QyGePoint2d::kOrigin;
  try {
    const QyGePoint2d p = Flat(m_imp->GetOdGeCurve2d().closestPointTo(Kit(point)));
    SetOk(ok, true);
    return p;
  } catch (const OdError&) {
    return QyGePoint2d::kOrigin;
  }
}

bool QyGeCurve2d::isOn(const QyGePoint2d& point, const QyGeTol& tol) const {
  bool ok = false;
  const QyGePoint2d foot = closestPointTo(point, tol, &ok);
  return ok && foot.distanceTo(point) < tol.equalPoint();
}

double QyGeCurve2d::paramOfDis(double s, bool* ok) const {
  SetOk(ok, false);
  const LibraryForm lib(*this);
  if (lib.Curve() == nullptr) return 0.0;
  double t = 0.0;
  if (lib.Curve()->ParamAtLength(s, &t) != kGeoOk) {
    // A true ellipse has no closed form for the parameter at a length: the search along the
    // curve finds it, with lengths held to the point tolerance as distanceOfParam measures them.
    if (lib.Curve()->Kind() != kCurveEllipArc ||
        lib.Curve()->ParamAtLengthWithin(s, QyGeContext::gTol.equalPoint(), &t) != kGeoOk)
      return 0.0;
  }
  SetOk(ok, true);
  return t;
}

double QyGeCurve2d::distanceOfParam(double t, bool* ok) const {
  SetOk(ok, false);
  const LibraryForm lib(*this);
  if (lib.Curve() != nullptr) {
    double length = 0.0;
    if (MyGeCurve2d::LengthAtParam(lib.Curve(), t, &length) != kGeoOk) return 0.0;
    SetOk(ok, true);
    return length;
  }
  if (m_imp == nullptr || m_imp->Object() == nullptr) return 0.0;
  try {
    const OdGeCurve2d& curve = m_imp->GetOdGeCurve2d();
    OdGeInterval interval;
    curve.getInterval(interval);
    const double length = curve.length(interval.lowerBound(), t, QyGeContext::gTol.equalPoint());
    SetOk(ok, true);
    return length;
  } catch (const OdError&) {
    return 0.0;
  }
}

QyGeVector2d QyGeCurve2d::getFirstDeriv(double t, bool* ok) const {
  SetOk(ok, false);
  const LibraryForm lib(*this);
  if (lib.Curve() != nullptr) {
    C3Point p, d;
    if (lib.Curve()->EvalTangent(t, p, d) != kGeoOk) return QyGeVector2d();
    SetOk(ok, true);
    return QyGeVector2d(d.x, d.y);
  }
  if (m_imp == nullptr || m_imp->Object() == nullptr) return QyGeVector2d();
  try {
    OdGeVector2dArray derivs;
    m_imp->GetOdGeCurve2d().evalPoint(t, 1, derivs);
    if (derivs.empty()) return QyGeVector2d();
    SetOk(ok, true);
    return QyGeVector2d(derivs[0].x, derivs[0].y);
  } catch (const OdError&) {
    return QyGeVector2d();
  }
}

bool QyGeCurve2d::getPointAtDist_NurbCurve2d(double s, QyGePoint2d& p) const {
  const std::unique_ptr<MyGeCurve2d> nurbs(NurbToCurveLibrary());
  if (!nurbs || nurbs->Curve() == nullptr) return false;
  // The library's NURBS curve has no ParamAtLength of its own: the search by length finds the
  // parameter, with lengths held to the point tolerance as distanceOfParam measures them.
  double t = 0.0;
  C3Point q;
  if (nurbs->Curve()->ParamAtLength(s, &t) != kGeoOk &&
      nurbs->Curve()->ParamAtLengthWithin(s, QyGeContext::gTol.equalPoint(), &t) != kGeoOk)
    return false;
  if (nurbs->Curve()->EvalPoint(t, q) != kGeoOk) {
    p = QyGePoint2d::kOrigin;
    return false;
  }
  p = Flat(q);
  return true;
}

bool QyGeCurve2d::hasStartPoint(QyGePoint2d& p) const {
  const LibraryForm lib(*this);
  if (lib.Curve() != nullptr) {
    C3Point q;
    if (lib.Curve()->StartPoint(q) != kGeoOk) return false;
    p = Flat(q);
    return true;
  }
  if (m_imp == nullptr || m_imp->Object() == nullptr) return false;
  try {
    OdGePoint2d q;
    if (!m_imp->GetOdGeCurve2d().hasStartPoint(q)) return false;
    p = Flat(q);
    return true;
  } catch (const OdError&) {
    return false;
  }
}

bool QyGeCurve2d::hasEndPoint(QyGePoint2d& p) const {
  const LibraryForm lib(*this);
  if (lib.Curve() != nullptr) {
    C3Point q;
    if (lib.Curve()->EndPoint(q) != kGeoOk) return false;
    p = Flat(q);
    return true;
  }
  if (m_imp == nullptr || m_imp->Object() == nullptr) return false;
  try {
    OdGePoint2d q;
    if (!m_imp->GetOdGeCurve2d().hasEndPoint(q)) return false;
    p = Flat(q);
    return true;
  } catch (const OdError&) {
    return false;
  }
}

void QyGeCurve2d::getInterval(QyGeInterval& interval) const {
  const LibraryForm lib(*this);
  if (lib.Curve() != nullptr) {
    interval.set(lib.Curve()->StartParam(), lib.Curve()->EndParam());
    return;
  }
  InnerGetInterval(interval);
}

void QyGeCurve2d::InnerGetInterval(QyGeInterval& interval) const {
  interval.set(0.0, 0.0);
  if (m_imp == nullptr || m_imp->Object() == nullptr) return;
  if (m_imp->Type() == QyGe::kPolyline2d) {
    const auto* line = dynamic_cast<const QyGePolyline2d*>(this);
    if (line != nullptr && line->Data() != nullptr) interval.set(0.0, line->Data()->EndParam());
    return;
  }
  try {
    OdGeInterval kit;
    m_imp->GetOdGeCurve2d().getInterval(kit);
    interval.m_tol = kit.tolerance();
    interval.m_upper = kit.upperBound();
    interval.m_lower = kit.lowerBound();
    interval.m_first = kit.isBoundedBelow();
    interval.m_second = kit.isBoundedAbove();
  } catch (const OdError&) {
    interval.set(0.0, 0.0);
  }
}

void QyGeCurve2d::InnerGetSamplePoints(double approxEps, QyArray<QyGePoint2d>& points,
                                       QyArray<double>& params) const {
  QyGeInterval interval;
  InnerGetInterval(interval);
  if (interval.lowerBound() == 0.0 && interval.upperBound() == 0.0) return;
  InnerGetSamplePoints(interval.lowerBound(), interval.upperBound(), approxEps, points, params);
}

void QyGeCurve2d::InnerGetSamplePoints(double from, double to, double approxEps,
                                       QyArray<QyGePoint2d>& points,
                                       QyArray<double>& params) const {
  if (m_imp == nullptr || m_imp->Object() == nullptr) return;
  if (m_imp->Type() == QyGe::kPolyline2d) {
    const auto* line = dynamic_cast<const QyGePolyline2d*>(this);
    if (line != nullptr && line->Data() != nullptr)
      SamplePolyline(*line->Data(), from, to, approxEps, points, params);
    return;
  }
  try {
    OdGePoint2dArray kitPoints;
    OdGeDoubleArray kitParams;
    m_imp->GetOdGeCurve2d().getSamplePoints(from, to, approxEps, kitPoints, kitParams);
    for (const OdGePoint2d& p : kitPoints) points.append(Flat(p));
    for (double t : kitParams) params.append(t);
  } catch (const OdError&) {
  }
}

QyGeBoundBlock2d QyGeCurve2d::orthoBoundBlock() const {
  if (m_imp == nullptr || m_imp->Object() == nullptr) return QyGeBoundBlock2d();
  switch (m_imp->Type()) {
    case QyGe::kLineSeg2d: {
      const OdGeLineSeg2d& seg = m_imp->GetOdGeLineSeg2d();
      return BoxOf(OdGeBoundBlock2d(seg.startPoint(), seg.endPoint()));
    }
    case QyGe::kCircArc2d: {
      OdGeBoundBlock2d box;
      ArcBox(m_imp->GetOdGeCircArc2d(), box);
      return BoxOf(box);
    }
    case QyGe::kEllipArc2d: {
      const OdGeEllipArc2d& arc = m_imp->GetOdGeEllipArc2d();
      try {
        return BoxOf(arc.boundBlock());
      } catch (const OdError&) {
        return BoxOf(OdGeBoundBlock2d(arc.center(), arc.center()));
      }
    }
    case QyGe::kNurbCurve2d: {
      const OdGeNurbCurve2d& curve = m_imp->GetOdGeNurbCurve2d();
      try {
        OdGePoint2dArray five;
        curve.getSamplePoints(5, five);
        if (five.empty()) throw OdError(eNotApplicable);
        OdGeBoundBlock2d a(five[0], five[0]);
        for (const OdGePoint2d& p : five) a.extend(p);
        OdGeInterval interval(1e-12);
        curve.getInterval(interval);
        const double eps =
            std::max(a.maxPoint().x - a.minPoint().x, a.maxPoint().y - a.minPoint().y) / 50.0;
        // A curve whose five points coincide keeps their box.
        if (!(eps > 0.0)) return BoxOf(a);
        OdGePoint2dArray samples;
        OdGeDoubleArray params;
        curve.getSamplePoints(interval.lowerBound(), interval.upperBound(), eps, samples, params);
        if (samples.empty()) return BoxOf(a);
        OdGeBoundBlock2d b(samples[0], samples[0]);
        for (const OdGePoint2d& p : samples) b.extend(p);
        return BoxOf(b);
      } catch (const OdError&) {
        return QyGeBoundBlock2d();
      }
    }
    case QyGe::kLine2d:
    case QyGe::kRay2d: {
      try {
        return BoxOf(m_imp->GetOdGeCurve2d().boundBlock());
      } catch (const OdError&) {
        return QyGeBoundBlock2d();
      }
    }
    case QyGe::kPolyline2d: {
      const auto* line = dynamic_cast<const QyGePolyline2d*>(this);
      if (line == nullptr || line->Data() == nullptr || line->Data()->Vertices().isEmpty())
        return QyGeBoundBlock2d();
      const MyGePolyline2d& data = *line->Data();
      const QyGePoint2d first = data.Vertices()[0];
      OdGeBoundBlock2d box(Kit(first), Kit(first));
      for (int32_t i = 0; i < data.SegmentCount(); ++i) {
        std::unique_ptr<MyGePolyline2dCurveSeg> seg(data.GetSegment(i));
        CExtents extents;
        if (seg && seg->Curve()->GetExtents(1, 0, &extents, nullptr) == kGeoOk &&
            !extents.IsEmpty()) {
          box.extend(OdGePoint2d(extents.m_minX, extents.m_minY));
          box.extend(OdGePoint2d(extents.m_maxX, extents.m_maxY));
        } else {
          box.extend(Kit(data.Vertices()[i + 1]));
        }
      }
      return BoxOf(box);
    }
    default:
      return QyGeBoundBlock2d();
  }
}

KV_KIT2D_END
