#include "geometry/api/QyGePoint2d.h"

#include "geometry/api/QyGeMatrix2d.h"
#include "geometry/api/QyGePoint3d.h"

const QyGePoint2d QyGePoint2d::kOrigin(0.0, 0.0);

QyGePoint3d QyGePoint2d::Point3d() const { return QyGePoint3d(x, y, 0.0); }

QyGePoint2d& QyGePoint2d::setToProduct(const QyGeMatrix2d& m, const QyGePoint2d& p) {
  const double px = p.x, py = p.y;
  x = m.entry[0][0] * px + m.entry[0][1] * py + m.entry[0][2];
  y = m.entry[1][0] * px + m.entry[1][1] * py + m.entry[1][2];
  return *this;
}

QyGePoint2d& QyGePoint2d::transformBy(const QyGeMatrix2d& m) { return setToProduct(m, *this); }

QyGePoint2d operator*(const QyGeMatrix2d& m, const QyGePoint2d& p) {
  QyGePoint2d r;
  return r.setToProduct(m, p);
}

#ifdef KV_SERVER_FAMILY
// mirror(const QyGeLine2d&) is defined with the server family's line.

QyGePoint2d& QyGePoint2d::rotateBy(double angle, const QyGePoint2d& center) {
  return transformBy(QyGeMatrix2d::rotation(angle, center));
}

QyGePoint2d& QyGePoint2d::scaleBy(double factor, const QyGePoint2d& center) {
  x = factor * x - (factor - 1.0) * center.x;
  y = factor * y - (factor - 1.0) * center.y;
  return *this;
}
#else
QyGePoint2d& QyGePoint2d::mirror(const QyGeLine2d&) { return *this; }
QyGePoint2d& QyGePoint2d::rotateBy(double, const QyGePoint2d&) { return *this; }
QyGePoint2d& QyGePoint2d::scaleBy(double, const QyGePoint2d&) { return *this; }
#endif
