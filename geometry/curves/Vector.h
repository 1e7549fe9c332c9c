#pragma once
// Vectors of the curve library.
//
// CVector is a real array read as a vector of any size; C3Vector always holds three values.
// The static members work on three-double points and vectors (C3Point) and are the library's
// free point and vector operations: they differ from the member operations in thresholds and in
// the square root they use (Norm uses Sqrt and a 1e-15 floor, Length the standard sqrt).
#include <cmath>

#include "geometry/curves/GeoPoint.h"
#include "geometry/curves/RealArray.h"

class CVector : public CRealArray {
 public:
  CVector() = default;
  // Count = capacity = the source's count with its values; growth increment 10 and sorted flag
  // 0 whatever the source holds.
  CVector(const CRealArray& source);  // NOLINT: a real array is read as a vector
  CVector(const CVector& source) : CVector(static_cast<const CRealArray&>(source)) {}
  CVector& operator=(const CVector& other) {
    CRealArray::operator=(other);
    return *this;
  }

  // --- Point and vector operations ---

  // Square root of a squared length, worked on the bits of q (see Vector.cpp); not the
  // standard square root. Lengths depend on it bit for bit.
  static double Sqrt(double q);
  // Length: 0 when the squared length (x*x + y*y) + z*z is below 1e-15, otherwise Sqrt of it.
  static double Norm(const C3Point& v);
  static double Distance(const C3Point& a, const C3Point& b) { return Norm(a - b); }
  // Divides by the length; 2103 when the length is <= 1e-9 (v unchanged).
  static GeoStatus Normalize(C3Point& v);
  static C3Point Cross(const C3Point& a, const C3Point& b) {
    return C3Point(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
  }
  static double Dot(const C3Point& a, const C3Point& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
  }
  static void Negate(C3Point& v) {
    v.x = -v.x;
    v.y = -v.y;
    v.z = -v.z;
  }
  static void Scale(C3Point& v, double f) { v *= f; }
  // Multiplies by 1 / f.
  static void Divide(C3Point& v, double f) { v *= 1.0 / f; }
  static void Divide(const C3Point& v, double f, C3Point& out) { out = v * (1.0 / f); }
  // (a x b) . n
  static double TripleProduct(const C3Point& a, const C3Point& b, const C3Point& n) {
    return Dot(Cross(a, b), n);
  }
  // (a x b) . normal, the normal (0, 0, 1) when null: the signed 2d cross product.
  static double CrossInPlane(const C3Point& a, const C3Point& b, const C3Point* normal = nullptr) {
    if (normal == nullptr) return a.x * b.y - a.y * b.x;
    return TripleProduct(a, b, *normal);
  }
  // The normal, or (0, 0, 1) when it is null.
  static void DefaultNormal(C3Point& out, const C3Point* normal) {
    out = normal ? *normal : C3Point(0.0, 0.0, 1.0);
  }
  // v := normal x v, a quarter turn counter-clockwise about the normal.
  static void PerpInPlane(C3Point& v, const C3Point* normal = nullptr);
  // The signed angle from a to b about the normal, in -pi..pi; 2103 with angle 0 when the
  // cross and dot products are both within 1e-9 of zero.
  static GeoStatus AngleInFrame(const C3Point& a, const C3Point& b, const C3Point* normal,
                                double* angle);
  // Every coordinate differs by less than 1e-9.
  static bool PointsEqual(const C3Point& p, const C3Point& q) {
    return std::fabs(p.x - q.x) < kGeoZeroLength && std::fabs(p.y - q.y) < kGeoZeroLength &&
           std::fabs(p.z - q.z) < kGeoZeroLength;
  }
  // q lies within tol of the line through p0 and p1 (in the XY plane); a chord of length <= tol
  // counts every point as near.
  static bool IsNearLine(const C3Point& p0, const C3Point& p1, const C3Point& q, double tol);

  // --- Member operations on the count values ---

  // Sum of this[i] * other[i] in index order over this vector's count (at most other's count).
  double DotWith(const CRealArray& other) const;
  // Standard square root of the sum of squares; 0 for an empty vector.
  double Length() const;
  // acos(DotWith(other) / (Length() * other.Length())), in 0..pi.
  double AngleTo(const CVector& other) const;
  CVector& ScaleBy(double f);
  // A true division of every value.
  CVector& DivideBy(double f);
  // Divides by Length() when it exceeds 1e-6; shorter vectors stay unchanged.
  CVector& Unitize();
  double UnitizeGetLength();
  CVector Unitized() const;
};

class C3Vector : public CVector {
 public:
  C3Vector() : C3Vector(0.0, 0.0, 0.0) {}
  C3Vector(double x, double y, double z);
  explicit C3Vector(const C3Point& p) : C3Vector(p.x, p.y, p.z) {}

  double X() const { return GetAt(0); }
  double Y() const { return GetAt(1); }
  double Z() const { return GetAt(2); }
  C3Point Point() const { return C3Point(GetAt(0), GetAt(1), GetAt(2)); }

  // this x b.
  C3Vector CrossWith(const C3Vector& b) const;
  // (p.x + x, p.y + y, p.z + z).
  C3Point AddToPoint(const C3Point& p) const;
};

// The point moved by the vector, the point first.
C3Point AddToPoint(const C3Point& p, const C3Vector& v);
