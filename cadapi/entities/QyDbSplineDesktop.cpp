// The spline's members of the desktop family: the parameter at a length along the curve.
#include <memory>

#include "cadapi/entities/QyDbSpline.h"
#include "geometry/api/MyGeCurve2d.h"
#include "geometry/curves/Curve.h"

using Qycore::ErrorStatus;

ErrorStatus QyDbSpline::getParamAtDist(double dist, double& param) const {
  assertReadEnabled();
  const KitNurbCurve2d& curve = m_imp->m_curve;
  bool ok = false;
  const double t = curve.paramOfDis(dist, &ok);
  if (ok) {
    param = t;
    return Qycore::eOk;
  }
  // The library measures NURBS curves only from a parameter to a length: the parameter is
  // searched for along the curve's library form (the same definition, so the same parameters),
  // its lengths held to the point tolerance as getDistAtParam measures them.
  const std::unique_ptr<MyGeCurve2d> nurbs(curve.NurbToCurveLibrary());
  double found = 0.0;
  if (!nurbs || nurbs->Curve() == nullptr ||
      nurbs->Curve()->ParamAtLengthWithin(dist, QyGeContext::gTol.equalPoint(), &found) != kGeoOk)
    return Qycore::eInvalidInput;
  param = found;
  return Qycore::eOk;
}
