#pragma once
// 3 by 3 transformation matrix of the plane, row by row. Points are columns (x, y, 1)
// multiplied from the right; the translation is the last column; A * B applies B first.
// One class for both families; they differ in how some matrices are computed (see each).
#include "geometry/api/QyGePoint2d.h"
#include "geometry/api/QyGeTol.h"
#include "geometry/api/QyGeVector2d.h"

class QyGeLine2d;

class QyGeMatrix2d {
 public:
  // The identity.
  constexpr QyGeMatrix2d() : entry{{1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}} {}
  constexpr QyGeMatrix2d(const QyGeMatrix2d&) = default;
#ifdef KV_SERVER_FAMILY
  QyGeMatrix2d& operator=(const QyGeMatrix2d&) = default;
#else
  const QyGeMatrix2d& operator=(const QyGeMatrix2d& other);
#endif

  static const QyGeMatrix2d kIdentity;

  double operator()(unsigned int row, unsigned int column) const { return entry[row][column]; }
  double& operator()(unsigned int row, unsigned int column) { return entry[row][column]; }

  QyGeMatrix2d& setToIdentity();

  // Products treat a factor within the default tolerance of the identity as the identity.
  QyGeMatrix2d operator*(const QyGeMatrix2d& a) const;
  QyGeMatrix2d& operator*=(const QyGeMatrix2d& a);
  QyGeMatrix2d& postMultBy(const QyGeMatrix2d& a);
  QyGeMatrix2d& preMultBy(const QyGeMatrix2d& a);
  QyGeMatrix2d& setToProduct(const QyGeMatrix2d& a, const QyGeMatrix2d& b);

  // The adjugate divided by the determinant, with no test for a zero determinant: a singular
  // matrix gives non-finite entries (callers test isSingular first).
  QyGeMatrix2d& invert();
  QyGeMatrix2d inverse() const;
  QyGeMatrix2d& transposeIt();
  QyGeMatrix2d transpose() const;

  // Every entry pair within tol.equalVector.
  bool isEqualTo(const QyGeMatrix2d& a, const QyGeTol& tol = QyGeContext::gTol) const;
  bool operator==(const QyGeMatrix2d& a) const { return isEqualTo(a, QyGeContext::gTol); }
  bool operator!=(const QyGeMatrix2d& a) const { return !isEqualTo(a, QyGeContext::gTol); }

  // This becomes the pure translation by v.
  QyGeMatrix2d& setToTranslation(const QyGeVector2d& v);
  static QyGeMatrix2d translation(const QyGeVector2d& v);
#ifdef KV_SERVER_FAMILY
  // This becomes the pure translation by v: the linear part is reset to the identity too.
#else
  // Writes only the translation column.
#endif
  QyGeMatrix2d& setTranslation(const QyGeVector2d& v);
  // The translation column.
  QyGeVector2d translation() const;
#ifdef KV_SERVER_FAMILY
  // 1: the scale of a 2d matrix is not measured.
#else
  // The larger length of the first two columns.
#endif
  double scale() const;
  // s on the diagonal, about the centre.
  static QyGeMatrix2d scaling(double s, const QyGePoint2d& center = QyGePoint2d::kOrigin);
  // Counter-clockwise about the centre.
  static QyGeMatrix2d rotation(double angle, const QyGePoint2d& center = QyGePoint2d::kOrigin);
  QyGeMatrix2d& setToRotation(double angle, const QyGePoint2d& center = QyGePoint2d::kOrigin);
  // x' = x + a (y - py), y' = y + b (x - px).
  static QyGeMatrix2d shear(double a, double b, const QyGePoint2d& center = QyGePoint2d::kOrigin);
#ifdef KV_SERVER_FAMILY
  // The reflection in the line through the line's two points; the identity when they coincide.
#else
  // The reflection of the plane in the line (computed by the kit from the line's kit object):
  // points of the line stay, the line's normal is reversed. A line without direction gives the
  // identity and a debugger line.
#endif
  static QyGeMatrix2d mirroring(const QyGeLine2d& line);
  // Columns x, y and the origin; the axes are used unchanged.
  QyGeMatrix2d& setCoordSystem(const QyGePoint2d& origin, const QyGeVector2d& xAxis,
                               const QyGeVector2d& yAxis);
  // The columns back; the server family writes nothing.
  void getCoordSystem(QyGePoint2d& origin, QyGeVector2d& xAxis, QyGeVector2d& yAxis) const;
  // The direction angle of the image of (100, 0) seen from the world origin.
  static double getMatrixAngle(const QyGeMatrix2d& m);
  // The distance between the images of (0, 0) and (100, 0), divided by 100.
  static double getMatrixScale(const QyGeMatrix2d& m);

  // The determinant within equalVector of zero, relative to the lengths of the two axes.
  bool isSingular(const QyGeTol& tol = QyGeContext::gTol) const;
  // Orthogonal axes of one common length.
  bool isUniScaledOrtho(const QyGeTol& tol = QyGeContext::gTol) const;
  // Orthogonal axes of any non-zero lengths.
  bool isScaledOrtho(const QyGeTol& tol = QyGeContext::gTol) const;

  // This becomes scaling(s, center) in the server family; left unchanged on the desktop.
  QyGeMatrix2d& setToScaling(double s, const QyGePoint2d& center = QyGePoint2d::kOrigin);
  // This becomes mirroring(line) on the desktop; left unchanged in the server family.
  QyGeMatrix2d& setToMirroring(const QyGeLine2d& line);

  // Left without behaviour: false without touching the arguments; the matrix unchanged; the
  // identity.
  bool isConformal(double& scale, double& angle, bool& isMirror, QyGeVector2d& reflex) const;
  QyGeMatrix2d& setToMirroring(const QyGePoint2d& point);
  QyGeMatrix2d& setToAlignCoordSys(const QyGePoint2d& fromOrigin, const QyGeVector2d& fromE0,
                                   const QyGeVector2d& fromE1, const QyGePoint2d& toOrigin,
                                   const QyGeVector2d& toE0, const QyGeVector2d& toE1);
  static QyGeMatrix2d alignCoordSys(const QyGePoint2d& fromOrigin, const QyGeVector2d& fromE0,
                                    const QyGeVector2d& fromE1, const QyGePoint2d& toOrigin,
                                    const QyGeVector2d& toE0, const QyGeVector2d& toE1);
  static QyGeMatrix2d mirroring(const QyGePoint2d& point);

  double entry[3][3];
};
