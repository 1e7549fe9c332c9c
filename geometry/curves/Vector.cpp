#include "geometry/curves/Vector.h"

#include <cstdlib>
#include <cstring>

CVector::CVector(const CRealArray& source) {
  const int32_t n = source.Count();
  if (n > 0 && Reallocate(n) == kGeoOk) {
    std::memcpy(m_buffer, source.Data(), sizeof(double) * static_cast<size_t>(n));
    m_count = n;
  }
}

// Inverse square root by a bit-level first guess and four Newton steps, then times q. The
// guess halves the exponent of q and negates it; its error is below 4.4 %, which four steps
// bring below the last place. The order of the operations fixes the result bit for bit.
double CVector::Sqrt(double q) {
  if (std::fabs(1.0 - q) < 1e-300) return 1.0;
  uint64_t bits = 0;
  std::memcpy(&bits, &q, sizeof bits);
  const uint32_t high = static_cast<uint32_t>(bits >> 32);
  const uint32_t low = static_cast<uint32_t>(bits);
  const uint32_t guessHigh = static_cast<uint32_t>(0xBFCD4600u - high) >> 1;
  const uint64_t guessBits = (static_cast<uint64_t>(guessHigh) << 32) | low;
  double y = 0.0;
  std::memcpy(&y, &guessBits, sizeof y);
  const double h = q * 0.5;
  for (int i = 0; i < 4; ++i) y = (1.5 - (y * y) * h) * y;
  return y * q;
}

double CVector::Norm(const C3Point& v) {
  const double q = (v.x * v.x + v.y * v.y) + v.z * v.z;
  if (q < kGeoSquaredZero) return 0.0;
  return Sqrt(q);
}

GeoStatus CVector::Normalize(C3Point& v) {
  const double len = Norm(v);
  if (!(len > kGeoZeroLength)) return kGeoDegenerate;
  v.x /= len;
  v.y /= len;
  v.z /= len;
  return kGeoOk;
}

void CVector::PerpInPlane(C3Point& v, const C3Point* normal) {
  C3Point n;
  DefaultNormal(n, normal);
  v = Cross(n, v);
}

GeoStatus CVector::AngleInFrame(const C3Point& a, const C3Point& b, const C3Point* normal,
                                double* angle) {
  const double c = CrossInPlane(a, b, normal);
  const double d = Dot(a, b);
  if (std::fabs(c) <= kGeoZeroLength && std::fabs(d) <= kGeoZeroLength) {
    *angle = 0.0;
    return kGeoDegenerate;
  }
  *angle = std::atan2(c, d);
  return kGeoOk;
}

bool CVector::IsNearLine(const C3Point& p0, const C3Point& p1, const C3Point& q, double tol) {
  const C3Point chord = p1 - p0;
  const double len = Norm(chord);
  if (len <= tol) return true;
  return std::fabs(CrossInPlane(chord, q - p0)) <= 2.0 * tol * len;
}

double CVector::DotWith(const CRealArray& other) const {
  const int32_t n = m_count < other.Count() ? m_count : other.Count();
  const double* a = Data();
  const double* b = other.Data();
  double sum = 0.0;
  for (int32_t i = 0; i < n; ++i) sum += a[i] * b[i];
  return sum;
}

double CVector::Length() const {
  const double* a = Data();
  double sum = 0.0;
  for (int32_t i = 0; i < m_count; ++i) sum += a[i] * a[i];
  return std::sqrt(sum);
}

double CVector::AngleTo(const CVector& other) const {
  double c = DotWith(other) / (Length() * other.Length());
  // Rounding can carry the cosine of parallel vectors just past 1.
  if (c > 1.0) c = 1.0;
  if (c < -1.0) c = -1.0;
  return std::acos(c);
}

CVector& CVector::ScaleBy(double f) {
  double* a = Data();
  for (int32_t i = 0; i < m_count; ++i) a[i] *= f;
  return *this;
}

CVector& CVector::DivideBy(double f) {
  double* a = Data();
  for (int32_t i = 0; i < m_count; ++i) a[i] /= f;
  return *this;
}

CVector& CVector::Unitize() {
  UnitizeGetLength();
  return *this;
}

double CVector::UnitizeGetLength() {
  const double len = Length();
  if (len > 1e-6) DivideBy(len);
  return len;
}

CVector CVector::Unitized() const {
  CVector v(*this);
  v.Unitize();
  return v;
}

C3Vector::C3Vector(double x, double y, double z) {
  SetSize(3);
  if (m_count == 3) {
    double* a = Data();
    a[0] = x;
    a[1] = y;
    a[2] = z;
  }
}

C3Vector C3Vector::CrossWith(const C3Vector& b) const {
  const double x = X(), y = Y(), z = Z();
  return C3Vector(y * b.Z() - z * b.Y(), z * b.X() - x * b.Z(), x * b.Y() - y * b.X());
}

C3Point C3Vector::AddToPoint(const C3Point& p) const {
  return C3Point(p.x + X(), p.y + Y(), p.z + Z());
}

C3Point AddToPoint(const C3Point& p, const C3Vector& v) { return v.AddToPoint(p); }
