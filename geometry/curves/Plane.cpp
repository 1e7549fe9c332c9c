/*
 * Represents a plane by an origin, a normal and an x axis, and answers evaluation, projection and
 * distance queries on it. Init sets the three vectors and builds the world-to-plane transform,
 * which Frame keeps in m_frame for the queries that need plane coordinates. Those queries map a
 * point into (u, v, w), work there and map back. Whatever changes the three vectors must also drop
 * m_frame, as TransformBy does, or later queries would answer for the old position.
 */
#include "geometry/curves/Plane.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "geometry/curves/Line.h"
#include "geometry/curves/RealArray.h"
#include "geometry/curves/Vector.h"

namespace {

// Unit vector by a true division; vectors of length at most 1e-6 stay as they are.
C3Point Unit(const C3Point& v) {
  const double len = std::sqrt((v.x * v.x + v.y * v.y) + v.z * v.z);
  if (len > 1e-6) return C3Point(v.x / len, v.y / len, v.z / len);
  // A near-zero normal passes through unscaled, and Frame then reports that the plane has no
  // frame.
  return v;
}

// Entries absent from a short array count as 0, so an array holding 0 and 1 gives (0, 1, 0).
C3Point FromArray(const CRealArray& a) {
  return C3Point(a.Count() > 0 ? a[0] : 0.0, a.Count() > 1 ? a[1] : 0.0,
                 a.Count() > 2 ? a[2] : 0.0);
}

}  // namespace

CPlane::CPlane(const C3Point& origin, const C3Point& normal, const C3Point* xDirection) {
  Init(origin, normal, xDirection);
}

CPlane::CPlane(const C3Point& origin, const CRealArray& normal, const CRealArray* xDirection) {
  const C3Point x = xDirection != nullptr ? FromArray(*xDirection) : C3Point();
  // Null is passed on as null so that Init picks the default axis; a zero point would be taken as
  // a given direction.
  Init(origin, FromArray(normal), xDirection != nullptr ? &x : nullptr);
}

CPlane::CPlane(const CRealArray& normal) { Init(C3Point(), FromArray(normal), nullptr); }

CPlane::CPlane(const CPlane& other)
    : CSurface(other), m_origin(other.m_origin), m_normal(other.m_normal), m_xAxis(other.m_xAxis) {
  // The cached frame is copied rather than shared because each plane deletes its own.
  if (other.m_frame != nullptr) m_frame = new CAffine(*other.m_frame);
}

CPlane::~CPlane() { delete m_frame; }

void CPlane::Init(const C3Point& origin, const C3Point& normal, const C3Point* xDirection) {
  m_origin = origin;
  m_normal = Unit(normal);
  m_xAxis = xDirection != nullptr ? Unit(*xDirection) : C3Point(1.0, 0.0, 0.0);
  // An x axis equal to the normal would make the cross product below zero. For normal (1, 0, 0)
  // with the default direction, the x axis becomes (0, 1, 0), which StandardKind recognises as 1.
  if (m_xAxis == m_normal) m_xAxis = C3Point(0.0, 1.0, 0.0);
  // Taken before the x axis is corrected: normal (0, 0, 1) and direction (1, 0, 1) give y = (0,
  // 0.707, 0), and y x N normalised gives the x axis (1, 0, 0).
  const C3Point y = CVector::Cross(m_normal, m_xAxis);
  // Keep only the part of the given direction that lies in the plane.
  if (std::fabs(CVector::Dot(m_xAxis, m_normal)) > 5e-6)
    m_xAxis = Unit(CVector::Cross(y, m_normal));
  Frame();
}

// A const query may write m_frame here, as the first one after TransformBy does. A failed
// inversion is not remembered, so the next call tries again.
const CAffine* CPlane::Frame() const {
  if (m_frame == nullptr) {
    const CAffine toWorld(m_origin, m_xAxis, CVector::Cross(m_normal, m_xAxis), &m_normal);
    CAffine* toPlane = new CAffine;
    if (CAffine::Invert(*toPlane, toWorld) != kGeoOk) {
      delete toPlane;  // a zero normal has no frame
      return nullptr;
    }
    m_frame = toPlane;
  }
  return m_frame;
}

CAffine* CPlane::GetFrame(CAffine* out) const {
  const CAffine* frame = Frame();
  if (frame == nullptr) return nullptr;
  *out = *frame;
  return out;
}

CSurface* CPlane::Clone() const { return new (std::nothrow) CPlane(*this); }

GeoStatus CPlane::TransformBy(const CTransform& transform) {
  // The frame describes the old position, so it goes before the vectors move; the next query that
  // needs it rebuilds it.
  delete m_frame;
  m_frame = nullptr;
  GeoStatus st = transform.MapPoint(m_origin, m_origin);
  if (st == kGeoOk) st = transform.MapVector(m_normal, m_normal);
  if (st == kGeoOk) st = transform.MapVector(m_xAxis, m_xAxis);
  return st;
}

GeoStatus CPlane::TransformedCopy(const CTransform& transform, CSurface** out) const {
  *out = nullptr;
  // The transform is applied to a copy, so a failed mapping leaves this plane and its cached frame
  // unchanged.
  CPlane* copy = new (std::nothrow) CPlane(*this);
  if (copy == nullptr) return kGeoNoMemory;
  const GeoStatus st = copy->TransformBy(transform);
  if (st != kGeoOk) {
    delete copy;
    return st;
  }
  *out = copy;
  return kGeoOk;
}

GeoStatus CPlane::EvalPoint(double u, double v, C3Point* out) const {
  const C3Point y = CVector::Cross(m_normal, m_xAxis);
  *out = m_origin + u * m_xAxis + v * y;
  return kGeoOk;
}

// Drops the w coordinate of the point and maps the rest back to space. w grows along the normal,
// so its sign is opposite to that of SignedDistance.
GeoStatus CPlane::ClosestPoint(const C3Point& p, C3Point* foot, double* u, double* v,
                               double* w) const {
  const CAffine* frame = Frame();
  if (frame == nullptr) return kGeoZeroValue;
  C3Point local;
  frame->MapPoint(p, local);
  *u = local.x;
  *v = local.y;
  *w = local.z;
  return frame->InverseMapPoint(C3Point(local.x, local.y, 0.0), *foot);
}

// Measures from the line's start point to where the line meets the plane, without a sign. A line
// parallel to the plane answers false and leaves out untouched.
bool CPlane::LineDistance(const CLine& line, double* out) const {
  const C3Point d = line.UnitDirection();
  if (std::fabs(CVector::Dot(m_normal, d)) <= kGeoZeroLength) return false;
  C3Point start, hit;
  if (line.StartPoint(start) != kGeoOk || ProjectAlong(start, d, &hit, false) != kGeoOk)
    return false;
  *out = CVector::Distance(start, hit);
  return true;
}

// Slides p along d onto the plane. The shift within the plane is the height times the tangent of
// the angle between d and the reversed normal: height 2 and d = (1, 0, -1) in plane coordinates
// give 45 degrees and a shift of 2 along u.
GeoStatus CPlane::ProjectAlong(const C3Point& p, const C3Point& d, C3Point* out,
                               bool planeCoords) const {
  if (std::fabs(CVector::Dot(m_normal, d)) <= kGeoZeroLength) return kGeoNotAvailable;
  const CAffine* frame = Frame();
  if (frame == nullptr) return kGeoZeroValue;
  C3Point local;
  frame->MapPoint(p, local);
  const double lengths =
      std::sqrt(CVector::Dot(d, d)) * std::sqrt(CVector::Dot(m_normal, m_normal));
  // Rounding can push the quotient just past 1 or -1, where acos gives no number.
  const double cosine = std::clamp(-CVector::Dot(d, m_normal) / lengths, -1.0, 1.0);
  const double a = std::acos(cosine);
  C3Point result(local.x, local.y, 0.0);
  // With d straight against the normal the foot is directly below the point, and d has no usable
  // in-plane part to normalise.
  if (std::fabs(a) > 5e-6) {
    C3Point e;
    frame->MapVector(d, e);
    e.z = 0.0;
    CVector::Normalize(e);
    result += e * (std::tan(a) * local.z);
  }
  if (planeCoords) {
    *out = result;
    return kGeoOk;
  }
  return frame->InverseMapPoint(result, *out);
}

// Projects the zero point and v, then subtracts, so the plane's origin cancels out. Either failure
// is reported as kGeoNotAvailable, whatever the cause.
GeoStatus CPlane::ProjectVectorAlong(const C3Point& v, const C3Point& d, C3Point* out,
                                     bool planeCoords) const {
  C3Point a, b;
  GeoStatus st = ProjectAlong(C3Point(), d, &a, planeCoords);
  if (st == kGeoOk) st = ProjectAlong(v, d, &b, planeCoords);
  if (st != kGeoOk) return kGeoNotAvailable;
  *out = b - a;
  return kGeoOk;
}

bool CPlane::IsEqual(const CSurface& other) const {
  // The cast below is valid only for the same kind. Two planes covering the same points still
  // differ if their origins or x axes differ.
  if (other.Kind() != Kind()) return false;
  const CPlane& o = static_cast<const CPlane&>(other);
  return std::fabs(m_origin.x - o.m_origin.x) <= kGeoZeroLength &&
         std::fabs(m_origin.y - o.m_origin.y) <= kGeoZeroLength &&
         std::fabs(m_origin.z - o.m_origin.z) <= kGeoZeroLength && m_normal == o.m_normal &&
         m_xAxis == o.m_xAxis;
}

// Points on the side the normal points to give negative values: normal (0, 0, 1), origin zero and
// p = (0, 0, 5) give -5.
double CPlane::SignedDistance(const C3Point& p) const {
  return CVector::Dot(m_normal, m_origin - p);
}

// The x axis must match as well as the normal, since callers read plane coordinates from the
// answer. A plane at z = 0 with a turned x axis is therefore 3.
int CPlane::StandardKind() const {
  if (std::fabs(m_origin.x) >= kGeoZeroLength || std::fabs(m_origin.y) >= kGeoZeroLength ||
      std::fabs(m_origin.z) >= kGeoZeroLength)
    return 3;
  if (std::fabs(m_normal.z - 1.0) <= 1e-6 && std::fabs(m_xAxis.x - 1.0) <= 1e-6) return 0;
  if (std::fabs(m_normal.x - 1.0) <= 1e-6 && std::fabs(m_xAxis.y - 1.0) <= 1e-6) return 1;
  if (std::fabs(m_normal.y - 1.0) <= 1e-6 && std::fabs(m_xAxis.z - 1.0) <= 1e-6) return 2;
  return 3;
}
