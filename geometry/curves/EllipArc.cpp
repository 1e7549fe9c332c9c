#include "geometry/curves/EllipArc.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <new>
#include <vector>

#include "geometry/curves/Affine.h"
#include "geometry/curves/Cache.h"
#include "geometry/curves/Ellipse.h"
#include "geometry/curves/Knots.h"
#include "geometry/curves/Line.h"
#include "geometry/curves/LinearFunction.h"
#include "geometry/curves/MappedCurve.h"
#include "geometry/curves/Plane.h"
#include "geometry/curves/Polynomial.h"
#include "geometry/curves/RealArray.h"
#include "geometry/curves/Vector.h"

namespace {

// Angle normalisation before evaluation: the remainder by the period within +-1000, else 0
// with -1 (the point at 0 is still produced).
GeoStatus NormaliseAngle(double* t) {
  if (std::fabs(*t) <= 1000.0) {
    *t = std::fmod(*t, kGeoTwoPi);
    return kGeoOk;
  }
  *t = 0.0;
  return kGeoNotAvailable;
}

C3Point UnitOf(const C3Point& v) {
  C3Point u = v;
  CVector::Normalize(u);
  return u;
}

// The value of r moved by whole periods as near to t0 as it gets.
double NearestTurn(double r, double t0) {
  const double k = std::nearbyint((t0 - r) / kGeoTwoPi);
  if (!std::isfinite(k) || std::fabs(k) > 1e9) return r;
  return r + k * kGeoTwoPi;
}

}  // namespace

GeoStatus SolveCosSin(double x, double y, double c, double roots[2], int32_t* count) {
  *count = 0;
  const double r = std::hypot(x, y);
  if (r <= kGeoZeroLength) return kGeoNotAvailable;
  const double phi = std::atan2(y, x);
  if (std::fabs(c / r) > 1.000000001) return kGeoOk;
  const double q = -c / r;
  if (q > 0.999999999) {
    roots[0] = phi;
    *count = 1;
  } else if (q < -0.999999999) {
    roots[0] = phi + kGeoPi;
    *count = 1;
  } else {
    const double a = std::acos(q);
    roots[0] = phi - a;
    roots[1] = phi + a;
    *count = 2;
  }
  return kGeoOk;
}

// ---------------------------------------------------------------------------------------------
// Construction

// An empty arc over the full turn (the exact double 2 pi, as the server geometry expects it).
CEllipArc::CEllipArc() : m_e(6.283185307179586) {}

CEllipArc::CEllipArc(const CEllipArc& other)
    : CCurve(other),
      m_s(other.m_s),
      m_e(other.m_e),
      m_centre(other.m_centre),
      m_u(other.m_u),
      m_v(other.m_v) {}

CEllipArc::CEllipArc(const C3Point& start, const C3Point& tangent, const C3Point& end, double r,
                     GeoStatus* status) {
  GeoStatus st = kGeoNotFound;
  const double f = CVector::CrossInPlane(tangent, end - start);
  if (std::fabs(f) > kGeoZeroLength && std::fabs(r) > kGeoParamEqual) {
    C3Point m = CVector::Cross(C3Point(0, 0, 1), tangent);
    if (f < 0.0) m = -m;
    if (CVector::Normalize(m) != kGeoOk) {
      st = kGeoDegenerate;
    } else {
      m_centre = start + r * m;
      m_u = C3Point(r, 0, 0);
      m_v = C3Point(0, r, 0);
      st = kGeoNotAvailable;
      const C3Point& c = m_centre;
      if (!(std::fabs(end.x - c.x) <= kGeoZeroLength && std::fabs(end.y - c.y) <= kGeoZeroLength) &&
          !(std::fabs(start.x - c.x) <= kGeoZeroLength &&
            std::fabs(start.y - c.y) <= kGeoZeroLength)) {
        m_e = std::atan2(end.y - c.y, end.x - c.x);
        m_s = std::atan2(start.y - c.y, start.x - c.x);
        if (!(r * std::fabs(m_e - m_s) < kGeoParamEqual)) {
          if (CVector::CrossInPlane(start - c, tangent) > 0.0) {
            if (m_s > m_e) m_e += kGeoTwoPi;
          } else {
            if (m_s < m_e) m_s += kGeoTwoPi;
            FlipOrientation();
          }
          st = kGeoOk;
        }
      }
    }
  }
  if (status != nullptr) *status = st;
}

CEllipArc::CEllipArc(const C3Point& centre, const C3Point& u, const C3Point& v, double s, double e)
    : m_s(s), m_e(e), m_centre(centre), m_u(u), m_v(v) {}

CEllipArc::CEllipArc(const C3Point& p1, const C3Point& p2, double bulge, GeoStatus* status,
                     const C3Point* normal) {
  GeoStatus st = kGeoOutOfDomain;
  const C3Point h = (p1 - p2) * 0.5;
  const double sweep = 4.0 * std::atan(std::fabs(bulge));
  if (sweep >= kGeoZeroLength && sweep <= kGeoFullTurn) {  // also refuses a bulge that is NaN
    C3Point n;
    CVector::DefaultNormal(n, normal);
    const double k = (1.0 - bulge * bulge) / (2.0 * bulge);
    m_u = h + k * CVector::Cross(n, h);
    m_centre = p1 - m_u;
    m_v = CVector::Cross(n, m_u);
    if (bulge < 0.0) m_v = -m_v;
    m_s = 0.0;
    m_e = sweep;
    st = kGeoOk;
  }
  if (status != nullptr) *status = st;
}

CEllipArc::CEllipArc(const C3Point& centre, double a, double b, double w, GeoStatus* status)
    : m_s(0.0),
      m_e(kGeoTwoPi),
      m_centre(centre),
      m_u(a * std::cos(w), a * std::sin(w), 0.0),
      m_v(-b * std::sin(w), b * std::cos(w), 0.0) {
  if (status != nullptr) *status = kGeoOk;
}

CEllipArc::CEllipArc(double r, const C3Point& centre, double start, double sweep, GeoStatus* status)
    : m_s(start), m_e(start + sweep), m_centre(centre), m_u(r, 0, 0), m_v(0, r, 0) {
  if (sweep < 0.0) FlipOrientation();
  if (status != nullptr) *status = std::fabs(r) <= kGeoParamEqual ? kGeoZeroValue : kGeoOk;
}

CEllipArc::~CEllipArc() = default;

CCurve* CEllipArc::Clone() const { return new (std::nothrow) CEllipArc(*this); }

// ---------------------------------------------------------------------------------------------
// Evaluation

C3Point CEllipArc::At(double t) const { return m_centre + std::cos(t) * m_u + std::sin(t) * m_v; }

GeoStatus CEllipArc::EvalDerivs(double t, int32_t n, C3Point* derivs) const {
  const GeoStatus st = NormaliseAngle(&t);
  const double c = std::cos(t), s = std::sin(t);
  derivs[0] = m_centre + c * m_u + s * m_v;
  for (int32_t k = 1; k <= n; ++k) {
    switch (k) {
      case 1:
        derivs[k] = -s * m_u + c * m_v;
        break;
      case 2:
        derivs[k] = -(c * m_u + s * m_v);
        break;
      case 3:
        derivs[k] = -derivs[1];
        break;
      case 4:
        // The fourth derivative is u cos t + v sin t again; the point itself also holds C.
        derivs[k] = -derivs[2];
        break;
      default:
        derivs[k] = derivs[k - 4];
        break;
    }
  }
  return st;
}

GeoStatus CEllipArc::EvalTangent(double t, C3Point& point, C3Point& derivative) const {
  const GeoStatus st = NormaliseAngle(&t);
  const double c = std::cos(t), s = std::sin(t);
  point = m_centre + c * m_u + s * m_v;
  derivative = -s * m_u + c * m_v;
  return st;
}

GeoStatus CEllipArc::EvalPoint(double t, C3Point& point) const {
  const GeoStatus st = NormaliseAngle(&t);
  point = At(t);
  return st;
}

GeoStatus CEllipArc::SetEndPoint(int32_t, const C3Point&) { return kGeoOk; }

bool CEllipArc::IsCircular(double* r) const {
  const double a = CVector::Norm(m_u), b = CVector::Norm(m_v);
  if (r != nullptr) *r = std::max(a, b);
  return std::fabs(a - b) <= kGeoParamEqual;
}

bool CEllipArc::IsClosed() const { return std::fabs(m_e - m_s - kGeoTwoPi) <= kGeoZeroLength; }

GeoStatus CEllipArc::StartPoint(C3Point& point) const { return EvalPoint(m_s, point); }

GeoStatus CEllipArc::EndPoint(C3Point& point) const { return EvalPoint(m_e, point); }

// ---------------------------------------------------------------------------------------------
// Extents, lengths, areas

GeoStatus CEllipArc::GetExtents(int32_t, int32_t skipStart, CExtents* extents,
                                const CTransform* transform) const {
  CEllipArc copy(*this);
  if (transform != nullptr) {
    const GeoStatus st = copy.TransformBy(transform);
    if (st != kGeoOk) return st;
  }
  C3Point p;
  copy.EndPoint(p);
  extents->AddPoint(p);
  if (!skipStart) {
    copy.StartPoint(p);
    extents->AddPoint(p);
  }
  // The x and y extremes that lie on the arc. An axis along which the arc does not vary (both
  // axis components zero) has its extremes at the end points already.
  const C3Point& u = copy.m_u;
  const C3Point& v = copy.m_v;
  for (int axis = 0; axis < 2; ++axis) {
    const double ua = u[axis], va = v[axis];
    if (std::fabs(ua) <= kGeoZeroLength && std::fabs(va) <= kGeoZeroLength) continue;
    const double theta = std::atan2(va, ua);
    for (double t : {theta, theta + kGeoPi}) {
      if (copy.ClampParam(&t)) {
        copy.EvalPoint(t, p);
        extents->AddPoint(p);
      }
    }
  }
  return kGeoOk;
}

GeoStatus CEllipArc::GetLength(double* length) const {
  double r = 0.0;
  if (IsCircular(&r)) {
    *length = std::fabs(m_e - m_s) * r;
    return kGeoOk;
  }
  return CCurve::GetLength(length);
}

GeoStatus CEllipArc::LengthAtParam(double t, double* length) const {
  double r = 0.0;
  if (IsCircular(&r)) {
    *length = std::fabs(t - m_s) * r;
    return kGeoOk;
  }
  return CCurve::LengthAtParam(t, length);
}

GeoStatus CEllipArc::ParamAtLength(double s, double* t) const {
  double r = 0.0;
  if (!IsCircular(&r)) return kGeoNotFound;
  if (r <= kGeoZeroLength) return kGeoZeroValue;
  *t = s / r + m_s;
  return kGeoOk;
}

GeoStatus CEllipArc::AddAreaTerm(double* sum, const C3Point* normal) const {
  C3Point n;
  CVector::DefaultNormal(n, normal);
  *sum += CVector::TripleProduct(m_u, m_v, n) * (m_e - m_s) +
          CVector::TripleProduct(m_centre, m_u, n) * (std::cos(m_e) - std::cos(m_s)) +
          CVector::TripleProduct(m_centre, m_v, n) * (std::sin(m_e) - std::sin(m_s));
  return kGeoOk;
}

// ---------------------------------------------------------------------------------------------
// Closest points and hit tests

// The parameter of the arc's point nearest to x. The squared distance D(t) = |P(t) - x|^2 is a
// trigonometric polynomial of degree two, so it has at most two minima over a turn. Its slope,
// (P(t) - x).P'(t), is sampled over the arc; each change of sign from falling to rising holds a
// minimum, found by halving to the last bit of the parameter. (A search along tangent lines and
// osculating circles from one seed may stop short of the foot, at a foot that is not the
// nearest, or clamped at an end.) Two minima can lie closer together than the samples only near a
// cusp of the evolute, where the distance is all but flat: the nearest sample, polished by damped
// Newton steps, covers that case. The ends compete as well. Everything is measured from the centre,
// so an arc far from the origin loses no digits to its position.
double CEllipArc::NearestParam(const C3Point& x) const {
  const C3Point w = x - m_centre;
  const auto offset = [&](double t) { return m_u * std::cos(t) + m_v * std::sin(t) - w; };
  const auto gap = [&](double t) {
    const C3Point d = offset(t);
    return CVector::Dot(d, d);
  };
  const auto slope = [&](double t) {
    return CVector::Dot(offset(t), m_v * std::cos(t) - m_u * std::sin(t));
  };
  const double lo = std::min(m_s, m_e);
  const double span = std::min(std::fabs(m_e - m_s), kGeoTwoPi);
  double bestT = lo, best = gap(lo);
  const auto consider = [&](double t) {
    const double g = gap(t);
    if (g < best) {
      best = g;
      bestT = t;
    }
  };
  consider(lo + span);
  const int n = std::max(8, static_cast<int>(std::ceil(128.0 * span / kGeoTwoPi)));
  const double h = span / n;
  double nearestSample = lo, nearestGap = best;
  std::vector<double> roots;
  double a = lo, ga = slope(lo);
  for (int i = 1; i <= n; ++i) {
    const double b = i == n ? lo + span : lo + span * i / n;
    const double gb = slope(b);
    const double sampleGap = gap(b);
    if (sampleGap < nearestGap) {
      nearestGap = sampleGap;
      nearestSample = b;
    }
    if (ga < 0.0 && gb >= 0.0) {
      double l = a, r = b;
      for (int k = 0; k < 200; ++k) {
        const double m = 0.5 * (l + r);
        if (!(m > l && m < r)) break;
        (slope(m) < 0.0 ? l : r) = m;
      }
      const double root = gap(l) <= gap(r) ? l : r;
      roots.push_back(root);
      consider(root);
    }
    a = b;
    ga = gb;
  }
  // No minimum bracketed beside the nearest sample: two of them lie within one step there.
  // Damped Newton steps from that sample find the nearer one.
  const bool bracketed = std::any_of(roots.begin(), roots.end(), [&](double root) {
    return std::fabs(root - nearestSample) <= 2.0 * h;
  });
  if (!bracketed) {
    double t = nearestSample, d = nearestGap;
    for (int k = 0; k < 100; ++k) {
      const C3Point p = offset(t), dp = m_v * std::cos(t) - m_u * std::sin(t);
      const double g = CVector::Dot(p, dp);
      const double curvature = CVector::Dot(dp, dp) - CVector::Dot(p, p + w);
      if (!(curvature > 0.0) || g == 0.0) break;
      double step = -g / curvature, next = t;
      for (int halving = 0; halving < 30; ++halving, step *= 0.5) {
        const double candidate = std::clamp(t + step, lo, lo + span);
        const double nd = gap(candidate);
        if (nd <= d) {
          next = candidate;
          d = nd;
          break;
        }
      }
      if (std::fabs(next - t) <= 1e-15 * std::max(1.0, std::fabs(t))) break;
      t = next;
    }
    consider(t);
  }
  return bestT;
}

GeoStatus CEllipArc::ClosestPoint(const C3Point& point, C3Point& closest, double* t,
                                  double* distance, double, double excludedT) const {
  *distance = kGeoInfinity;
  *t = 0.0;
  const double uu = CVector::Dot(m_u, m_u), vv = CVector::Dot(m_v, m_v);
  double s = m_s;
  // Only an axis of no length at all leaves no direction to search in: the search below is in
  // the axes' own measure, so an arc of any size, however small, is searched the same way.
  if (!(uu > 0.0) || !(vv > 0.0)) {
    closest = m_centre;
    *distance = CVector::Distance(point, m_centre);
  } else {
    const C3Point w = point - m_centre;
    const double g = CVector::Dot(w, m_u) / uu, h = CVector::Dot(w, m_v) / vv;
    s = std::atan2(h, g);
    const double scale = kGeoZeroLength * (uu + vv);
    if (std::fabs(uu - vv) > scale || std::fabs(CVector::Dot(m_u, m_v)) > scale) {
      s = NearestParam(point);
      EvalPoint(s, closest);
      *distance = CVector::Distance(point, closest);
    } else {
      if (std::fabs(g) <= kGeoZeroLength && std::fabs(h) <= kGeoZeroLength)
        s = (m_s + m_e) / 2.0;  // at the centre every point is nearest
      else if (!ClampParam(&s))
        return kGeoNotFound;  // nearest at an end: ClosestPointOrEnd's case
      EvalPoint(s, closest);
      *distance = CVector::Distance(point, closest);
    }
  }
  *t = s;
  if (std::fabs(s - excludedT) <= kGeoZeroLength) return kGeoNotFound;
  return kGeoOk;
}

bool CEllipArc::HitTestInView(const C3Point& point, const CRealArray& direction, double aperture,
                              double* t) const {
  if (direction.Count() < 3) return false;
  CEllipArc copy(*this);
  C3Point x = point;
  C3Point v(direction[0], direction[1], direction[2]);
  CVector::Normalize(v);
  if (std::fabs(v.x) > kGeoZeroLength || std::fabs(v.y) > kGeoZeroLength ||
      std::fabs(v.z - 1.0) > kGeoZeroLength) {
    CAffine toView;
    if (CAffine::Invert(toView, CAffine(v)) != kGeoOk) return false;
    toView.MapPoint(point, x);
    copy.TransformBy(&toView);
  }
  CRealArray seeds;
  if (copy.SampleParams(&seeds, nullptr, nullptr) != kGeoOk) return false;
  const CPlane plane(copy.m_centre, copy.UnitNormal());
  C3Point projected;
  if (plane.ProjectAlong(x, C3Point(0, 0, 1), &projected, false) != kGeoOk) return false;
  double best = DBL_MAX, bestT = 0.0;
  for (int32_t i = 0; i < seeds.Count(); ++i) {
    C3Point foot;
    double s = 0.0, d = 0.0;
    if (copy.ClosestPointFrom(projected, seeds[i], foot, &s, &d, aperture) != kGeoOk) continue;
    if (d * d < best) {
      best = d * d;
      bestT = s;
    }
  }
  if (!(aperture * aperture > best)) return false;
  if (t != nullptr) *t = bestT;
  return true;
}

GeoStatus CEllipArc::PerpendicularFoot(const C3Point& point, const C3Point* hint, C3Point& foot,
                                       double* t) const {
  const C3Point n = CVector::Cross(m_u, m_v);
  const double a = CVector::Norm(m_u), b = CVector::Norm(m_v);
  if (a <= kGeoZeroLength || b <= kGeoZeroLength) return kGeoDegenerate;
  const C3Point un = UnitOf(n);
  const CAffine toWorld(m_centre, m_u, m_v, &un);
  CAffine toLocal;
  if (CAffine::Invert(toLocal, toWorld) != kGeoOk) return kGeoDegenerate;

  // The interval of the arc in its local frame, as eccentric angles.
  double ts = 0.0, te = kGeoTwoPi;
  if (!IsClosed()) {
    C3Point p, q;
    StartPoint(p);
    EndPoint(q);
    toLocal.MapPoint(p, p);
    toLocal.MapPoint(q, q);
    ts = std::atan2(p.y / b, p.x / a);
    te = std::atan2(q.y / b, q.x / a);
    if (std::fabs(ts) <= 5e-6) ts = 0.0;
    if (std::fabs(te) <= 5e-6) te = kGeoTwoPi;
    while (te < ts) te += kGeoTwoPi;
  }
  auto onInterval = [&](double theta) {
    double x = theta;
    while (x < ts - kGeoZeroLength) x += kGeoTwoPi;
    while (x >= ts + kGeoTwoPi) x -= kGeoTwoPi;
    return x <= te + kGeoZeroLength;
  };
  auto angularGap = [](double x, double y) {
    double d = std::fmod(std::fabs(x - y), kGeoTwoPi);
    return d > kGeoPi ? kGeoTwoPi - d : d;
  };

  bool haveHint = false;
  double th = 0.0;
  if (hint != nullptr) {
    C3Point h;
    toLocal.MapPoint(*hint, h);
    const CEllipArc local(C3Point(), C3Point(a, 0, 0), C3Point(0, b, 0), 0.0, kGeoTwoPi);
    C3Point f;
    double d = 0.0;
    if (local.ClosestPoint(h, f, &th, &d, kGeoZeroLength, kGeoInfinity) != kGeoOk)
      th = std::atan2(h.y / b, h.x / a);
    haveHint = true;
  }

  C3Point x0p;
  toLocal.MapPoint(point, x0p);
  const double x0 = x0p.x, y0 = x0p.y;

  struct Candidate {
    double x, y, angle;
  };
  std::vector<Candidate> candidates;
  auto nearer = [&](const Candidate& c1, const Candidate& c2) {
    if (haveHint) return angularGap(c1.angle, th) <= angularGap(c2.angle, th);
    const double d1 = (c1.x - x0) * (c1.x - x0) + (c1.y - y0) * (c1.y - y0);
    const double d2 = (c2.x - x0) * (c2.x - x0) + (c2.y - y0) * (c2.y - y0);
    return d1 <= d2;
  };
  auto addPair = [&](const Candidate& c1, const Candidate& c2) {
    const Candidate& c = nearer(c1, c2) ? c1 : c2;
    if (onInterval(c.angle)) candidates.push_back(c);
  };
  // On an axis the vertices are the feet to consider. "On" is measured in units of the first
  // semi-axis, like the quartic below, so that small arcs are not all axis.
  const bool onMinor = std::fabs(x0) <= kGeoParamEqual * a;
  const bool onMajor = std::fabs(y0) <= kGeoParamEqual * a;
  if (onMinor) addPair({0.0, b, kGeoHalfPi}, {0.0, -b, kGeoThreeHalfPi});
  if (onMajor) addPair({a, 0.0, 0.0}, {-a, 0.0, kGeoPi});
  if (!onMinor && !onMajor) {
    // The feet solve a quartic in x. It is set up in units of the first semi-axis so that the
    // polynomial's absolute thresholds mean the same for tiny and huge arcs. Two feet often
    // have nearly the same x (above and below the major axis): a near-double root that the
    // closed forms resolve poorly. The roots are therefore bracketed over [-a, a], where every
    // foot lies, and polished by Newton steps.
    const double A = 1.0, B = b / a, X0 = x0 / a, Y0 = y0 / a;
    const double A2 = A * A, B2 = B * B, D = A2 - B2;
    const double A4 = A2 * A2, A6 = A4 * A2;
    CPolynomial quartic(-A6 * X0 * X0, 2.0 * A4 * X0 * D,
                        A2 * (A2 * X0 * X0 + B2 * Y0 * Y0 - D * D), -2.0 * A2 * X0 * D, D * D);
    // The bracketing takes |f| <= 1e-6 as a root; scaled up, that means 1e-12 of the largest
    // coefficient, so two feet close together are not taken for one flat spot.
    double largest = 0.0;
    for (int32_t k = 0; k < quartic.Count(); ++k)
      largest = std::max(largest, std::fabs(quartic.Coefficient(k)));
    if (largest > 0.0) quartic *= 1e6 / largest;
    std::vector<double> roots;
    quartic.RootsIn(roots, -A, A);
    CPolynomial* slope = quartic.Derivative();
    for (double& x : roots) {
      for (int i = 0; i < 40; ++i) {
        const double f = quartic.Evaluate(x), df = slope->Evaluate(x);
        if (f == 0.0 || df == 0.0) break;
        const double next = x - f / df;
        if (!(std::fabs(quartic.Evaluate(next)) < std::fabs(f))) break;
        x = next;
      }
    }
    delete slope;
    for (double x : roots) {
      if (x < -A || x > A) continue;
      const double q = 1.0 - x * x / A2;
      if (q < 0.0) continue;
      // Near the minor axis both signs of y can satisfy the foot condition: both are feet then
      // (one above, one below the major axis), and both are candidates.
      const double yp = B * std::sqrt(q);
      for (double y : {yp, -yp}) {
        if (!(std::fabs((Y0 - y) * x * B2 - y * A2 * (X0 - x)) <= kGeoParamEqual)) continue;
        const double angle = std::atan2(y / B, x / A);
        if (onInterval(angle)) candidates.push_back({x * a, y * a, angle});
        if (yp == 0.0) break;
      }
    }
  }
  if (candidates.empty()) return kGeoNotFound;
  const Candidate* best = &candidates[0];
  for (const Candidate& c : candidates)
    if (!nearer(*best, c)) best = &c;
  toWorld.MapPoint(C3Point(best->x, best->y, 0.0), foot);
  // Into [start, start + 2 pi] by whole turns; from a start far from the angle's range by the
  // remainder first, as single turns would take ages there, or not move at all where the
  // doubles lie further apart than a turn.
  double s = best->angle;
  if (std::fabs(s - m_s) > 4.0 * kGeoTwoPi) s = m_s + std::fmod(s - m_s, kGeoTwoPi);
  for (int k = 0; k < 8 && s < m_s - kGeoZeroLength; ++k) s += kGeoTwoPi;
  for (int k = 0; k < 8 && s > m_s + kGeoTwoPi; ++k) s -= kGeoTwoPi;
  ClampParam(&s);
  *t = s;
  return kGeoOk;
}

GeoStatus CEllipArc::TangentPointFrom(const C3Point& q, double t0, double* t) const {
  const C3Point w = q - m_centre;
  double roots[2];
  int32_t count = 0;
  const GeoStatus st = SolveCosSin(CVector::CrossInPlane(w, m_v), CVector::CrossInPlane(m_u, w),
                                   CVector::CrossInPlane(m_v, m_u), roots, &count);
  if (st != kGeoOk) return st;
  for (int32_t i = 0; i < count; ++i) roots[i] = NearestTurn(roots[i], t0);
  if (count == 2 && std::fabs(roots[1] - t0) < std::fabs(roots[0] - t0))
    std::swap(roots[0], roots[1]);
  for (int32_t i = 0; i < count; ++i) {
    double r = roots[i];
    if (ClampParam(&r)) {
      *t = r;
      return kGeoOk;
    }
  }
  return kGeoNotFound;
}

GeoStatus CEllipArc::CountIntercepts(const CCurve* other, int32_t* count) const {
  const int32_t kind = other->Kind();
  if (kind != kCurveSegment && kind != kCurveRay && kind != kCurveUnboundedLine)
    return kGeoNotAvailable;
  const CLine* ray = static_cast<const CLine*>(other);
  const C3Point d = ray->DirectionVector();
  const C3Point& s0 = ray->OriginRef();
  const C3Point m = CVector::Cross(C3Point(0, 0, 1), d);
  double roots[2];
  int32_t n = 0;
  const GeoStatus st = SolveCosSin(CVector::Dot(m, m_u), CVector::Dot(m, m_v),
                                   CVector::Dot(m, m_centre - s0), roots, &n);
  if (st != kGeoOk) return st;
  if (n == 1) return kGeoNotFound;  // tangent: ambiguous
  int32_t found = 0;
  for (int32_t i = 0; i < n; ++i) {
    double t = roots[i];
    if (!ClampParam(&t)) continue;
    C3Point p;
    EvalPoint(t, p);
    if (CVector::Dot(p - s0, d) >= -kGeoParamEqual) {
      if (std::fabs(t - m_s) <= kGeoZeroLength || std::fabs(t - m_e) <= kGeoZeroLength)
        return kGeoNotFound;  // through an end point: ambiguous
      ++found;
    }
  }
  *count += found;
  return kGeoOk;
}

// ---------------------------------------------------------------------------------------------
// Stroking

GeoStatus CEllipArc::Tessellate(double t0, double t1, double chordTol, const CTransform* transform,
                                CCache* sink) const {
  const double r = std::max(CVector::Norm(m_u), CVector::Norm(m_v));
  int64_t n = 1;
  if (chordTol <= r && r >= kGeoZeroLength) {
    const double beta = std::acos(1.0 - chordTol / (2.0 * r));
    if (2.0 * beta < kGeoZeroLength) {
      n = 100;
    } else {
      const double steps = (t1 - t0) / (2.0 * beta);
      // A chord tolerance far below the radius cannot ask for more points than can be counted.
      n = steps > 0.0 ? (steps < 1e9 ? static_cast<int64_t>(steps) + 1 : 1000000000) : 1;
    }
  }
  const double step = (t1 - t0) / static_cast<double>(n);
  C3Point c = m_centre, u = m_u, v = m_v;
  const bool mapEach = transform != nullptr && !transform->IsAffine();
  if (transform != nullptr && !mapEach) {
    GeoStatus st = transform->MapPoint(m_centre, c);
    if (st == kGeoOk) st = transform->MapVector(m_u, u);
    if (st == kGeoOk) st = transform->MapVector(m_v, v);
    if (st != kGeoOk) return st;
  }
  auto emit = [&](double cs, double sn, double t) {
    C3Point p = c + cs * u + sn * v;
    if (mapEach) {
      const GeoStatus st = transform->MapPoint(p, p);
      if (st != kGeoOk) return st;
    }
    return sink->AddPoint(p, t);
  };
  // Points between the ends come from turning (cos, sin) by the step; the last one is exact.
  const double cStep = std::cos(step), sStep = std::sin(step);
  double cs = std::cos(t0), sn = std::sin(t0);
  int64_t i = 0;
  if (sink->SkipsFirstPoint()) {
    const double c1 = cs * cStep - sn * sStep;
    sn = sn * cStep + cs * sStep;
    cs = c1;
    i = 1;
  }
  for (; i < n; ++i) {
    const GeoStatus st = emit(cs, sn, t0 + static_cast<double>(i) * step);
    if (st != kGeoOk) return st;
    const double c1 = cs * cStep - sn * sStep;
    sn = sn * cStep + cs * sStep;
    cs = c1;
  }
  return emit(std::cos(t1), std::sin(t1), t1);
}

GeoStatus CEllipArc::ArcLengthCurve(double t0, double t1, CMappedCurve** out) const {
  double r = 0.0;
  if (!IsCircular(&r)) return CCurve::ArcLengthCurve(t0, t1, out);
  *out = nullptr;
  CLinearFunction* map = new (std::nothrow) CLinearFunction(0.0, r * (t1 - t0), t0, t1);
  if (map == nullptr) return kGeoNoMemory;
  *out = new (std::nothrow) CMappedCurve(this, map);
  if (*out == nullptr) {
    delete map;
    return kGeoNoMemory;
  }
  return kGeoOk;
}

GeoStatus CEllipArc::ApproximationKnots(double tol, CKnots** out) const {
  *out = nullptr;
  if (std::fabs(tol) <= kGeoZeroLength) return kGeoZeroValue;
  const double r = std::max(CVector::Norm(m_u), CVector::Norm(m_v));
  const double sweep = m_e - m_s;
  const double pieces = r * sweep / (64.0 * tol);
  // Beyond the knot limit the vector refuses anyway; the cap keeps the count countable.
  int32_t n = pieces > 0.0 ? (pieces < 1e6 ? static_cast<int32_t>(pieces) : 1000000) : 0;
  if (sweep > kGeoHalfPi && n < 2) n = 2;
  if (n < 1) n = 1;
  const double h = sweep / n;
  GeoStatus st = kGeoOk;
  CKnots* knots = new (std::nothrow) CKnots(3, n + 3, &st);
  if (knots == nullptr) return kGeoNoMemory;
  if (st != kGeoOk) {
    delete knots;
    return st;
  }
  for (int32_t i = 0; i < 4; ++i) knots->SetKnot(i, m_s);
  for (int32_t i = 1; i < n; ++i) knots->SetKnot(3 + i, m_s + i * h);
  knots->SetKnot(n + 3, m_s + sweep);
  *out = knots;
  return kGeoOk;
}

// ---------------------------------------------------------------------------------------------
// Domain and in-place changes

GeoStatus CEllipArc::SetDomain(double t0, double t1) {
  if (!(t0 < t1 - kGeoParamEqual)) return kGeoNotAvailable;
  m_s = t0;
  m_e = t1;
  DiscardCachedExtents();
  return kGeoOk;
}

GeoStatus CEllipArc::SetStartParam(double t) {
  if (!(t <= m_e)) return kGeoNotAvailable;
  m_s = t;
  DiscardCachedExtents();
  return kGeoOk;
}

GeoStatus CEllipArc::SetEndParam(double t) {
  if (!(t >= m_s)) return kGeoNotAvailable;
  m_e = t;
  DiscardCachedExtents();
  return kGeoOk;
}

int32_t CEllipArc::NormaliseAxes(double* phi) {
  const double uv = CVector::Dot(m_u, m_v);
  if (std::fabs(uv) <= kGeoZeroLength) {
    *phi = 0.0;
    return 0;
  }
  const double f = std::atan2(2.0 * uv, CVector::Dot(m_u, m_u) - CVector::Dot(m_v, m_v)) / 2.0;
  const double c = std::cos(f), s = std::sin(f);
  const C3Point u = m_u * c + m_v * s;
  const C3Point v = m_v * c - m_u * s;
  // A pure turn of the axes within their own frame, also for axes that turn clockwise: the
  // orientation (and with it the direction of travel) stays, and shifting the angles by phi
  // keeps every point where it was.
  m_u = u;
  m_v = v;
  *phi = f;
  return 1;
}

void CEllipArc::NormaliseKeepingPoints(bool shiftAngles) {
  double phi = 0.0;
  if (NormaliseAxes(&phi) && shiftAngles) {
    m_s -= phi;
    m_e -= phi;
  }
}

GeoStatus CEllipArc::TransformBy(const CTransform* transform) {
  if (transform == nullptr || !transform->IsAffine()) return kGeoNotAvailable;
  C3Point c, u, v;
  GeoStatus st = transform->MapPoint(m_centre, c);
  if (st == kGeoOk) st = transform->MapVector(m_u, u);
  if (st == kGeoOk) st = transform->MapVector(m_v, v);
  if (st != kGeoOk) return st;
  m_centre = c;
  m_u = u;
  m_v = v;
  NormaliseKeepingPoints(true);
  DiscardCachedExtents();
  return kGeoOk;
}

GeoStatus CEllipArc::Reverse() {
  const double s = m_s;
  m_s = -m_e;
  m_e = -s;
  m_v = -m_v;
  return kGeoOk;
}

void CEllipArc::FlipOrientation() {
  m_s = -m_s;
  m_e = -m_e;
  m_v = -m_v;
}

int32_t CEllipArc::QuarterTurnAxes() {
  const C3Point u = m_u;
  m_u = m_v;
  m_v = -u;
  if (!IsClosed()) {
    m_s -= kGeoHalfPi;
    m_e -= kGeoHalfPi;
  }
  return 1;
}

GeoStatus CEllipArc::TranslateBy(const C3Point& v) {
  m_centre += v;
  DiscardCachedExtents();
  return kGeoOk;
}

GeoStatus CEllipArc::SelfIntersections(CRealArray*, double) const { return kGeoOk; }

GeoStatus CEllipArc::ProjectedSelfIntersections(CRealArray*, double, const C3Point&,
                                                const C3Point*) const {
  return kGeoNotAvailable;
}

bool CEllipArc::MergeCollinear(const CCurve*) { return false; }

// ---------------------------------------------------------------------------------------------
// Derived curves

GeoStatus CEllipArc::Approximate(double, CCurve** out) const {
  *out = Clone();
  return *out != nullptr ? kGeoOk : kGeoNoMemory;
}

GeoStatus CEllipArc::Offset(double distance, CCurve** out, const C3Point* normal) const {
  *out = nullptr;
  if (!IsCircular()) return CCurve::Offset(distance, out, normal);
  const double a = CVector::Norm(m_u);
  if (a <= kGeoParamEqual) return kGeoDegenerate;
  C3Point n;
  CVector::DefaultNormal(n, normal);
  const double sigma = CVector::TripleProduct(m_u, m_v, n) > 0.0 ? -1.0 : 1.0;
  const double c = 1.0 + sigma * distance / a;
  CEllipArc* copy = static_cast<CEllipArc*>(Clone());
  if (copy == nullptr) return kGeoNoMemory;
  copy->m_u = m_u * c;
  copy->m_v = m_v * c;
  *out = copy;
  return kGeoOk;
}

GeoStatus CEllipArc::CheckOffsetDistance(double distance, int32_t, const C3Point* normal) const {
  C3Point n;
  CVector::DefaultNormal(n, normal);
  const double k = CVector::TripleProduct(m_u, m_v, n);
  if (std::fabs(distance) < kGeoZeroLength || (distance > 0.0) != (k > 0.0))
    return kGeoOk;  // away from the centres of curvature
  const double lu = CVector::Norm(m_u), lv = CVector::Norm(m_v);
  const double big = std::max(lu, lv), small = std::min(lu, lv);
  const double theta0 = lu >= lv ? 0.0 : kGeoHalfPi;
  double t1 = theta0, t2 = theta0 + kGeoPi;
  double largest = 0.0;
  if (ClampParam(&t1) || ClampParam(&t2)) {
    largest = small * small < kGeoZeroLength ? kGeoInfinity : big / (small * small);
  } else {
    double ks = 0.0, ke = 0.0;
    GeoStatus st = CurvatureAt(m_s, &ks, normal);
    if (st == kGeoOk) st = CurvatureAt(m_e, &ke, normal);
    if (st != kGeoOk) return st;
    largest = std::max(std::fabs(ks), std::fabs(ke));
  }
  return std::fabs(1.0 / distance) < largest ? kGeoOffsetTooFar : kGeoOk;
}

GeoStatus CEllipArc::ToBulges(C3Point* points, double* bulges, int32_t* count) const {
  *count = 0;
  EvalPoint(m_s, points[0]);
  double r = 0.0;
  if (!IsCircular(&r)) return kGeoNotAvailable;
  double sweep = m_e - m_s;
  if (std::fabs(r * sweep) <= kGeoParamEqual) return kGeoOk;
  int32_t pieces = 1;
  if (sweep > 6.2821853071796) {
    pieces = 2;
    sweep /= 2.0;
  }
  double bulge = std::tan(sweep / 4.0);
  if (CVector::CrossInPlane(m_u, m_v) < 0.0) bulge = -bulge;
  bulges[0] = bulge;
  if (pieces == 2) {
    bulges[1] = bulge;
    EvalPoint(m_s + sweep, points[1]);
  }
  *count = pieces;
  return kGeoOk;
}

CCurve* CEllipArc::ProjectToPlane(const CPlane* plane, const C3Point* direction,
                                  int32_t flag) const {
  C3Point dir;
  if (direction != nullptr) {
    C3Point unit = UnitOf(*direction);
    if (std::fabs(CVector::Dot(plane->Normal(), unit)) <= 3e-4) return nullptr;
    dir = *direction;
  } else {
    dir = -plane->Normal();
  }
  const C3Point unitDir = UnitOf(dir);
  const C3Point n = UnitNormal();
  const double along = std::fabs(CVector::Dot(n, unitDir));
  if (along <= kGeoParamEqual) {
    // Seen edge-on the arc covers a segment along w = n x direction: its ends are the extremes
    // along w among the end points and the points where the tangent is perpendicular to w.
    const C3Point w = CVector::Cross(n, unitDir);
    std::vector<double> params{m_s, m_e};
    double roots[2];
    int32_t count = 0;
    if (SolveCosSin(CVector::Dot(m_v, w), -CVector::Dot(m_u, w), 0.0, roots, &count) == kGeoOk) {
      for (int32_t i = 0; i < count; ++i)
        for (double r : {roots[i], roots[i] + kGeoPi}) {
          double t = r;
          if (ClampParam(&t)) params.push_back(t);
        }
    }
    double lo = DBL_MAX, hi = -DBL_MAX;
    C3Point pLo, pHi;
    for (double t : params) {
      C3Point p;
      EvalPoint(t, p);
      const double x = CVector::Dot(p, w);
      if (x < lo) {
        lo = x;
        pLo = p;
      }
      if (x > hi) {
        hi = x;
        pHi = p;
      }
    }
    C3Point a, b;
    if (plane->ProjectAlong(pLo, dir, &a, flag != 0) != kGeoOk ||
        plane->ProjectAlong(pHi, dir, &b, flag != 0) != kGeoOk)
      return nullptr;
    CLine* segment = new (std::nothrow) CLine(a, b);
    if (segment != nullptr) segment->SetAttributeA(static_cast<uint8_t>(flag));
    return segment;
  }
  C3Point c, pu, pv;
  if (plane->ProjectAlong(m_centre, dir, &c, flag != 0) != kGeoOk ||
      plane->ProjectAlong(m_centre + m_u, dir, &pu, flag != 0) != kGeoOk ||
      plane->ProjectAlong(m_centre + m_v, dir, &pv, flag != 0) != kGeoOk)
    return nullptr;
  CEllipArc* arc = new (std::nothrow) CEllipArc(c, pu - c, pv - c, m_s, m_e);
  if (arc == nullptr) return nullptr;
  if (std::fabs(along - 1.0) > kGeoParamEqual) arc->NormaliseKeepingPoints(!IsClosed());
  arc->SetAttributeA(static_cast<uint8_t>(flag));
  return arc;
}

GeoStatus CEllipArc::DispatchIntersect(CCurveIntersector* intersector) const {
  if (m_e - m_s <= kGeoFullTurn) return intersector->WithCurve(this);
  return kGeoOk;
}

GeoStatus CEllipArc::DispatchIntersectAsLine(CCurveIntersector* intersector) const {
  if (m_e - m_s > kGeoFullTurn) {
    const CEllipse full(*this);
    return intersector->WithEllipse(&full);
  }
  return intersector->WithArc(this);
}

// ---------------------------------------------------------------------------------------------
// Arc operations

GeoStatus CEllipArc::AngleOfPoint(const C3Point& x, double* angle) const {
  const C3Point w = x - m_centre;
  const double du = CVector::Dot(w, m_u), dv = CVector::Dot(w, m_v);
  if (std::fabs(du) <= kGeoZeroLength && std::fabs(dv) <= kGeoZeroLength) return kGeoNotAvailable;
  *angle = std::atan2(dv, du);
  return kGeoOk;
}

C3Point CEllipArc::UnitNormal() const { return UnitOf(CVector::Cross(m_u, m_v)); }

bool CEllipArc::IsCoplanarWith(const CEllipArc& other) const {
  const C3Point n = UnitNormal();
  const CAffine toWorld(m_centre, m_u, m_v, &n);
  CAffine toLocal;
  if (CAffine::Invert(toLocal, toWorld) != kGeoOk) return false;
  C3Point c, u, v;
  toLocal.MapPoint(other.m_centre, c);
  toLocal.MapVector(other.m_u, u);
  toLocal.MapVector(other.m_v, v);
  return std::fabs(c.z) <= kGeoParamEqual && std::fabs(u.z) <= kGeoParamEqual &&
         std::fabs(v.z) <= kGeoParamEqual;
}

bool CEllipArc::LiesInXYPlane() const {
  return std::fabs(m_centre.z) <= kGeoParamEqual && std::fabs(m_u.z) <= kGeoParamEqual &&
         std::fabs(m_v.z) <= kGeoParamEqual;
}
