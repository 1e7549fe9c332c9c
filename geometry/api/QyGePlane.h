#pragma once
// The plane of the geometry API and the 3d line shell.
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
