#pragma once
// The plane of the geometry API. The two families specify two different classes under this name:
// the desktop plane is a 3d entity that keeps a plane of the geometry kit (with the 3d line shell
// beside it), while the server plane is a plain value of four numbers that only names one of the
// three coordinate planes. Both are kept, switched on the family.
#ifdef KV_SERVER_FAMILY

// The first three numbers flag the coordinates that span the plane and the fourth is 0; they are
// not the coefficients of a plane equation. Operations that take a plane recognise the three
// constants by equality.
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

#else
#include "geometry/api/QyGeEntity3d.h"
#include "geometry/api/QyGePoint3d.h"
#include "geometry/api/QyGeVector3d.h"

class QyGePlane : public QyGePlanarEnt {
 public:
  // The xy plane, plane id 0.
  QyGePlane();
  QyGePlane(const QyGePlane& other) : QyGePlanarEnt(other) {}
  QyGePlane(QyGePlane&& other) : QyGePlanarEnt(static_cast<const QyGePlanarEnt&>(other)) {}
  QyGePlane& operator=(const QyGePlane& other) {
    QyGeEntity3d::operator=(other);
    return *this;
  }
  QyGePlane& operator=(QyGePlane&& other) {
    QyGeEntity3d::operator=(static_cast<const QyGeEntity3d&>(other));
    return *this;
  }
  ~QyGePlane() override = default;

  // 0: the xy plane (id 1), 1: the yz plane (id 2), 2: the zx plane (id 3); other values change
  // nothing.
  void Init(int type);

  // Writable constants, made when the library is loaded.
  static QyGePlane kXYPlane;
  static QyGePlane kYZPlane;
  static QyGePlane kZXPlane;
};

// A 3d line without fields or behaviour; nothing in the system uses one.
class QyGeLine3d {
 public:
  QyGeLine3d() = default;
  QyGeLine3d(const QyGeLine3d&) {}
  QyGeLine3d(const QyGePoint3d&, const QyGePoint3d&) {}
  QyGeLine3d(const QyGePoint3d&, const QyGeVector3d&) {}
  QyGeLine3d& set(const QyGePoint3d&, const QyGePoint3d&) { return *this; }
  QyGeLine3d& set(const QyGePoint3d&, const QyGeVector3d&) { return *this; }
  QyGeLine3d& operator=(const QyGeLine3d&) { return *this; }

  static const QyGeLine3d kXAxis;
  static const QyGeLine3d kYAxis;
  static const QyGeLine3d kZAxis;
};

#endif  // KV_SERVER_FAMILY
