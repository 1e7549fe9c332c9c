#pragma once
// The members of the 3d matrix that both families compute alike, and the helpers their other
// members share. The two families keep their own 3d matrix (the desktop one works through the
// geometry kit and divides points by the fourth coordinate, the server one computes everything
// itself), so this is no header to include anywhere else: the source file of each family's
// matrix includes it once, after the class is declared.
#include <cmath>
#include <utility>

namespace {

// The columns of the 3 by 3 block: their lengths and their pairwise dot products.
struct Axes3 {
  double len[3];
  double dot01, dot02, dot12;
};

Axes3 AxesOf(const double (&e)[4][4]) {
  Axes3 a;
  for (int j = 0; j < 3; ++j)
    a.len[j] = std::sqrt(e[0][j] * e[0][j] + e[1][j] * e[1][j] + e[2][j] * e[2][j]);
  auto dot = [&](int i, int j) {
    return e[0][i] * e[0][j] + e[1][i] * e[1][j] + e[2][i] * e[2][j];
  };
  a.dot01 = dot(0, 1);
  a.dot02 = dot(0, 2);
  a.dot12 = dot(1, 2);
  return a;
}

bool Orthogonal(const Axes3& a, double tol) {
  if (!(a.len[0] > 0.0 && a.len[1] > 0.0 && a.len[2] > 0.0)) return false;
  return std::fabs(a.dot01) <= tol * a.len[0] * a.len[1] &&
         std::fabs(a.dot02) <= tol * a.len[0] * a.len[2] &&
         std::fabs(a.dot12) <= tol * a.len[1] * a.len[2];
}

}  // namespace

QyGeMatrix3d& QyGeMatrix3d::transposeIt() {
  for (int i = 0; i < 4; ++i)
    for (int j = i + 1; j < 4; ++j) std::swap(entry[i][j], entry[j][i]);
  return *this;
}

QyGeMatrix3d QyGeMatrix3d::transpose() const {
  QyGeMatrix3d r(*this);
  return r.transposeIt();
}

QyGeMatrix3d& QyGeMatrix3d::setToTranslation(const QyGeVector3d& v) {
  setToIdentity();
  entry[0][3] = v.x;
  entry[1][3] = v.y;
  entry[2][3] = v.z;
  return *this;
}

QyGeMatrix3d QyGeMatrix3d::translation(const QyGeVector3d& v) {
  QyGeMatrix3d m;
  return m.setToTranslation(v);
}

QyGeMatrix3d& QyGeMatrix3d::setTranslation(const QyGeVector3d& v) { return setToTranslation(v); }

QyGeVector3d QyGeMatrix3d::translation() const {
  return QyGeVector3d(entry[0][3], entry[1][3], entry[2][3]);
}

QyGeMatrix3d& QyGeMatrix3d::setCoordSystem(const QyGePoint3d& origin, const QyGeVector3d& xAxis,
                                           const QyGeVector3d& yAxis, const QyGeVector3d& zAxis) {
  const QyGeVector3d* axes[3] = {&xAxis, &yAxis, &zAxis};
  for (int j = 0; j < 3; ++j) {
    entry[0][j] = axes[j]->x;
    entry[1][j] = axes[j]->y;
    entry[2][j] = axes[j]->z;
    entry[3][j] = 0.0;
  }
  entry[0][3] = origin.x;
  entry[1][3] = origin.y;
  entry[2][3] = origin.z;
  entry[3][3] = 1.0;
  return *this;
}

void QyGeMatrix3d::getCoordSystem(QyGePoint3d& origin, QyGeVector3d& xAxis, QyGeVector3d& yAxis,
                                  QyGeVector3d& zAxis) const {
  xAxis.set(entry[0][0], entry[1][0], entry[2][0]);
  yAxis.set(entry[0][1], entry[1][1], entry[2][1]);
  zAxis.set(entry[0][2], entry[1][2], entry[2][2]);
  origin.set(entry[0][3], entry[1][3], entry[2][3]);
}

QyGeMatrix3d& QyGeMatrix3d::copyFrom(const QyGeMatrix2d& m) {
  setToIdentity();
  entry[0][0] = m.entry[0][0];
  entry[0][1] = m.entry[0][1];
  entry[0][3] = m.entry[0][2];
  entry[1][0] = m.entry[1][0];
  entry[1][1] = m.entry[1][1];
  entry[1][3] = m.entry[1][2];
  entry[2][2] = m.entry[0][0];
  return *this;
}

double QyGeMatrix3d::det() const {
  // Laplace expansion by the 2 by 2 minors of the first two rows and the last two rows.
  const double(&m)[4][4] = entry;
  const double s0 = m[0][0] * m[1][1] - m[1][0] * m[0][1];
  const double s1 = m[0][0] * m[1][2] - m[1][0] * m[0][2];
  const double s2 = m[0][0] * m[1][3] - m[1][0] * m[0][3];
  const double s3 = m[0][1] * m[1][2] - m[1][1] * m[0][2];
  const double s4 = m[0][1] * m[1][3] - m[1][1] * m[0][3];
  const double s5 = m[0][2] * m[1][3] - m[1][2] * m[0][3];
  const double c5 = m[2][2] * m[3][3] - m[3][2] * m[2][3];
  const double c4 = m[2][1] * m[3][3] - m[3][1] * m[2][3];
  const double c3 = m[2][1] * m[3][2] - m[3][1] * m[2][2];
  const double c2 = m[2][0] * m[3][3] - m[3][0] * m[2][3];
  const double c1 = m[2][0] * m[3][2] - m[3][0] * m[2][2];
  const double c0 = m[2][0] * m[3][1] - m[3][0] * m[2][1];
  return s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
}

bool QyGeMatrix3d::isScaledOrtho(const QyGeTol& tol) const {
  return Orthogonal(AxesOf(entry), tol.equalVector());
}

QyGeMatrix3d& QyGeMatrix3d::setToMirroring(const QyGePlane&) { return *this; }
QyGeMatrix3d& QyGeMatrix3d::setToMirroring(const QyGePoint3d&) { return *this; }
QyGeMatrix3d& QyGeMatrix3d::setToMirroring(const QyGeLine3d&) { return *this; }
QyGeMatrix3d& QyGeMatrix3d::setToProjection(const QyGePlane&, const QyGeVector3d&) { return *this; }
QyGeMatrix3d& QyGeMatrix3d::setToPlaneToWorld(const QyGeVector3d&) { return *this; }
QyGeMatrix3d& QyGeMatrix3d::setToPlaneToWorld(const QyGePlane&) { return *this; }
QyGeMatrix3d& QyGeMatrix3d::setToWorldToPlane(const QyGeVector3d&) { return *this; }
QyGeMatrix3d& QyGeMatrix3d::setToWorldToPlane(const QyGePlane&) { return *this; }
QyGeMatrix3d& QyGeMatrix3d::setToAlignCoordSys(const QyGePoint3d&, const QyGeVector3d&,
                                               const QyGeVector3d&, const QyGeVector3d&,
                                               const QyGePoint3d&, const QyGeVector3d&,
                                               const QyGeVector3d&, const QyGeVector3d&) {
  return *this;
}
QyGeMatrix3d QyGeMatrix3d::alignCoordSys(const QyGePoint3d&, const QyGeVector3d&,
                                         const QyGeVector3d&, const QyGeVector3d&,
                                         const QyGePoint3d&, const QyGeVector3d&,
                                         const QyGeVector3d&, const QyGeVector3d&) {
  return QyGeMatrix3d();
}
QyGeMatrix3d QyGeMatrix3d::mirroring(const QyGeLine3d&) { return QyGeMatrix3d(); }
QyGeMatrix3d QyGeMatrix3d::mirroring(const QyGePoint3d&) { return QyGeMatrix3d(); }
QyGeMatrix3d QyGeMatrix3d::projection(const QyGePlane&, const QyGeVector3d&) {
  return QyGeMatrix3d();
}
QyGeMatrix3d QyGeMatrix3d::planeToWorld(const QyGeVector3d&) { return QyGeMatrix3d(); }
QyGeMatrix3d QyGeMatrix3d::planeToWorld(const QyGePlane&) { return QyGeMatrix3d(); }
QyGeMatrix3d QyGeMatrix3d::worldToPlane(const QyGeVector3d&) { return QyGeMatrix3d(); }
QyGeMatrix3d QyGeMatrix3d::worldToPlane(const QyGePlane&) { return QyGeMatrix3d(); }
