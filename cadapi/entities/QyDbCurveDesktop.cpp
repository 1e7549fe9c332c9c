// The curve's members of the desktop family: extending and the second derivatives, which the
// base curve does not support.
#include "cadapi/entities/QyDbCurve.h"

using Qycore::ErrorStatus;

ErrorStatus QyDbCurve::extend(bool, const QyGePoint3d&) { return Qycore::eNotSupported; }
ErrorStatus QyDbCurve::getSecondDeriv(const QyGePoint3d&, QyGeVector3d&) const {
  return Qycore::eNotSupported;
}
ErrorStatus QyDbCurve::getSecondDeriv(double, QyGeVector3d&) const { return Qycore::eNotSupported; }
