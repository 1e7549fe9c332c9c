#pragma once
// The base of the 3d curves of the server geometry API. A 3d curve is not copied through its
// base.
#include "geometry/api/QyGeInterval.h"

class QyGeCurve3d {
 public:
  virtual ~QyGeCurve3d();
  // Nothing: the interval is left as it is.
  virtual void getInterval(QyGeInterval& interval) const;

 protected:
  QyGeCurve3d() = default;

 private:
  QyGeCurve3d(const QyGeCurve3d&) = default;
  QyGeCurve3d& operator=(const QyGeCurve3d&) = default;
};
