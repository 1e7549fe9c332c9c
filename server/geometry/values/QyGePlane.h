#pragma once
// The plane value of the server geometry API: four numbers that name one of the three
// coordinate planes. The first three flag the coordinates that span the plane and the fourth is
// 0; they are not the coefficients of a plane equation. Operations that take a plane recognise
// the three constants by equality.

class QyGePlane {
 public:
  // (1, 1, 0, 0): the xy plane.
  constexpr QyGePlane() : a(1.0), b(1.0), c(0.0), d(0.0) {}
  constexpr QyGePlane(double pa, double pb, double pc, double pd) : a(pa), b(pb), c(pc), d(pd) {}
  constexpr QyGePlane(const QyGePlane&) = default;
  QyGePlane& operator=(const QyGePlane&) = default;
  QyGePlane& operator=(QyGePlane&&) = default;

  // All four values pairwise within 1e-10.
  bool operator==(const QyGePlane& other) const;
  bool operator!=(const QyGePlane& other) const { return !(*this == other); }

  static const QyGePlane kXYPlane;  // (1, 1, 0, 0)
  static const QyGePlane kYZPlane;  // (0, 1, 1, 0)
  static const QyGePlane kZXPlane;  // (1, 0, 1, 0)

  double a;
  double b;
  double c;
  double d;
};
