#pragma once
// 4 by 4 transformation matrix of space, row by row. Points are columns (x, y, z, 1) multiplied
// from the right (on the desktop then divided by the fourth coordinate; the server family does
// not use the bottom row); the translation is the last column; a coordinate system keeps its
// axes in the first columns and its origin in the last; A * B applies B first.
//
// One class and one source for both families. The desktop matrix inverts, scales, rotates and
// mirrors through the geometry kit; the server one computes those itself. Where the two differ,
// the declarations below say so family by family.
#include "geometry/api/QyGeMatrix2d.h"
#include "geometry/api/QyGePoint3d.h"
#include "geometry/api/QyGeTol.h"
#include "geometry/api/QyGeVector3d.h"

class QyGeLine3d;
class QyGePlane;

class QyGeMatrix3d {
 public:
  // The identity.
  constexpr QyGeMatrix3d()
      : entry{{1.0, 0.0, 0.0, 0.0},
              {0.0, 1.0, 0.0, 0.0},
              {0.0, 0.0, 1.0, 0.0},
              {0.0, 0.0, 0.0, 1.0}} {}
  constexpr QyGeMatrix3d(const QyGeMatrix3d&) = default;
  QyGeMatrix3d& operator=(const QyGeMatrix3d&) = default;

  static const QyGeMatrix3d kIdentity;

  double operator()(unsigned int row, unsigned int column) const { return entry[row][column]; }
  double& operator()(unsigned int row, unsigned int column) { return entry[row][column]; }

  QyGeMatrix3d& setToIdentity();

  // Products treat a factor within the default tolerance of the identity as the identity.
  QyGeMatrix3d operator*(const QyGeMatrix3d& a) const;
  QyGeMatrix3d& operator*=(const QyGeMatrix3d& a);
  QyGeMatrix3d& postMultBy(const QyGeMatrix3d& a);
  QyGeMatrix3d& preMultBy(const QyGeMatrix3d& a);
  QyGeMatrix3d& setToProduct(const QyGeMatrix3d& a, const QyGeMatrix3d& b);

#ifdef KV_SERVER_FAMILY
  // Gauss-Jordan elimination with full pivoting in double precision. A matrix without an
  // inverse (a vanishing pivot) is left as it is; callers that must know use the form with
  // a result and a tolerance.
#else
  // A matrix that has no inverse stays as it is; the debugger receives
  // "QyGeMatrix3d::invert error".
#endif
  QyGeMatrix3d& invert();
  QyGeMatrix3d inverse() const;
#ifdef KV_SERVER_FAMILY
  // The inverse into result and true; false with result untouched when a pivot is not
  // greater than tol (or 1e-300, whichever is larger).
#else
  // The inverse into result when no pivot is within tol of zero; false (result untouched)
  // otherwise.
#endif
  bool inverse(QyGeMatrix3d& result, double tol) const;
  QyGeMatrix3d& transposeIt();
  QyGeMatrix3d transpose() const;

  // Every entry pair within tol.equalVector.
  bool isEqualTo(const QyGeMatrix3d& a, const QyGeTol& tol = QyGeContext::gTol) const;
  bool operator==(const QyGeMatrix3d& a) const { return isEqualTo(a, QyGeContext::gTol); }
  bool operator!=(const QyGeMatrix3d& a) const { return !isEqualTo(a, QyGeContext::gTol); }

  // This becomes the pure translation by v.
  QyGeMatrix3d& setToTranslation(const QyGeVector3d& v);
  static QyGeMatrix3d translation(const QyGeVector3d& v);
  // The same as setToTranslation: every other entry is reset to the identity's.
  QyGeMatrix3d& setTranslation(const QyGeVector3d& v);
  // The translation column.
  QyGeVector3d translation() const;
  // s on the diagonal of the 3 by 3 block, about the centre.
  static QyGeMatrix3d scaling(double s, const QyGePoint3d& center = QyGePoint3d::kOrigin);
  QyGeMatrix3d& setToScaling(double s, const QyGePoint3d& center = QyGePoint3d::kOrigin);
#ifdef KV_SERVER_FAMILY
  // The largest length of the three columns of the 3 by 3 block.
  double scale() const;
  // Right-hand rotation about the axis through the centre. The z axis (and its opposite) is
  // recognised and gives the plain planar rotation; any other axis is used as given (a unit
  // axis is expected).
#else
  // The largest length of the first three columns of the 3 by 3 block; 1.0 and the debugger
  // text "QyGeMatrix3d::scale error" when it cannot be computed.
  double scale() const;
  // Right-hand rule about the axis through center; angles below 1e-10 give the identity. An
  // input the kit refuses (an angle beyond 1e10, a null axis) also gives the identity, with
  // the debugger text "QyGeMatrix3d::rotation error".
#endif
  static QyGeMatrix3d rotation(double angle, const QyGeVector3d& axis,
                               const QyGePoint3d& center = QyGePoint3d::kOrigin);
  QyGeMatrix3d& setToRotation(double angle, const QyGeVector3d& axis,
                              const QyGePoint3d& center = QyGePoint3d::kOrigin);
#ifdef KV_SERVER_FAMILY
  // The reflection that negates z (xy plane), x (yz plane) or y (zx plane); the identity for
  // any other plane value.
  static QyGeMatrix3d mirroring(const QyGePlane& plane);
  // The reflection in the plane through p whose normal points from p to q, taken in the xy
  // plane: q maps to 2p - q. The identity when either point lies off the xy plane or the
  // points coincide.
  static QyGeMatrix3d mirroring(QyGePoint3d p, QyGePoint3d q);
#else
  // The reflection in the plane; the identity and "Error OdGeMatrix3d::mirroring" when the kit
  // refuses the plane.
  static QyGeMatrix3d mirroring(const QyGePlane& plane);
  // The half-turn about the line through p1 and p2 (the reflection in that line for points of
  // the xy plane); the identity when the points are within 1e-6.
  static QyGeMatrix3d mirroring(QyGePoint3d p1, QyGePoint3d p2);
#endif
  // Columns x, y, z and the origin, bottom row (0, 0, 0, 1); the axes are used unchanged.
  QyGeMatrix3d& setCoordSystem(const QyGePoint3d& origin, const QyGeVector3d& xAxis,
                               const QyGeVector3d& yAxis, const QyGeVector3d& zAxis);
  void getCoordSystem(QyGePoint3d& origin, QyGeVector3d& xAxis, QyGeVector3d& yAxis,
                      QyGeVector3d& zAxis) const;
  // Rows (M00, M01, M03), (M10, M11, M13), (0, 0, 1); the arguments are not written.
  QyGeMatrix2d convertToLocal(QyGeVector3d& normal, double& elevation) const;
#ifdef KV_SERVER_FAMILY
  QyGeMatrix2d convertToLocalXYPlane() const;
#endif
  // Rows (m00, m01, 0, m02), (m10, m11, 0, m12), (0, 0, m00, 0), (0, 0, 0, 1).
  QyGeMatrix3d& copyFrom(const QyGeMatrix2d& m);

  // The determinant of the 4 by 4 matrix.
  double det() const;
#ifdef KV_SERVER_FAMILY
  // The largest magnitude of the sixteen entries.
  double norm() const;
#endif
  // A determinant within equalVector of zero, relative to the sizes of the three axes: a
  // transform that flattens space onto a plane, a line or a point.
  bool isSingular(const QyGeTol& tol = QyGeContext::gTol) const;
  // Mutually orthogonal axes of non-zero lengths.
  bool isScaledOrtho(const QyGeTol& tol = QyGeContext::gTol) const;
  // Mutually orthogonal axes of one common length: rotations, mirror images and uniform scales.
  bool isUniScaledOrtho(const QyGeTol& tol = QyGeContext::gTol) const;

#ifndef KV_SERVER_FAMILY
  // Left without behaviour: 0.
  double norm() const;
#endif
  // Left without behaviour: the matrix unchanged; the identity.
  QyGeMatrix3d& setToMirroring(const QyGePlane& plane);
  QyGeMatrix3d& setToMirroring(const QyGePoint3d& point);
  QyGeMatrix3d& setToMirroring(const QyGeLine3d& line);
  QyGeMatrix3d& setToProjection(const QyGePlane& plane, const QyGeVector3d& direction);
  QyGeMatrix3d& setToPlaneToWorld(const QyGeVector3d& normal);
  QyGeMatrix3d& setToPlaneToWorld(const QyGePlane& plane);
  QyGeMatrix3d& setToWorldToPlane(const QyGeVector3d& normal);
  QyGeMatrix3d& setToWorldToPlane(const QyGePlane& plane);
  QyGeMatrix3d& setToAlignCoordSys(const QyGePoint3d& fromOrigin, const QyGeVector3d& fromX,
                                   const QyGeVector3d& fromY, const QyGeVector3d& fromZ,
                                   const QyGePoint3d& toOrigin, const QyGeVector3d& toX,
                                   const QyGeVector3d& toY, const QyGeVector3d& toZ);
  static QyGeMatrix3d alignCoordSys(const QyGePoint3d& fromOrigin, const QyGeVector3d& fromX,
                                    const QyGeVector3d& fromY, const QyGeVector3d& fromZ,
                                    const QyGePoint3d& toOrigin, const QyGeVector3d& toX,
                                    const QyGeVector3d& toY, const QyGeVector3d& toZ);
  static QyGeMatrix3d mirroring(const QyGeLine3d& line);
  static QyGeMatrix3d mirroring(const QyGePoint3d& point);
  static QyGeMatrix3d projection(const QyGePlane& plane, const QyGeVector3d& direction);
  static QyGeMatrix3d planeToWorld(const QyGeVector3d& normal);
  static QyGeMatrix3d planeToWorld(const QyGePlane& plane);
  static QyGeMatrix3d worldToPlane(const QyGeVector3d& normal);
  static QyGeMatrix3d worldToPlane(const QyGePlane& plane);

  double entry[4][4];
};
