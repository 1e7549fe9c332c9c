/*
 * Declares a curve that holds two descriptions side by side, the NURBS data and the fit points.
 * Flags, degree and normal are plain fields, while the arrays, tangents and tolerances are
 * ordinary members reached through the codec and the get and set methods.
 */
#pragma once
// The kit's spline: fit data and NURBS data.
#include <vector>

#include "dwgbridge/sdk/OdDbCurve.h"
#include "geometry/kit/OdGeKnotVector.h"

// H marks the place of the data whose length varies, after the flags and the degree.
#define ODDB_SPLINE_FIELDS(F, B, S, H)                                           \
  S("AcDbSpline")                                                                \
  F(210, Vector3d, OdGeVector3d, normal, setNormal, OdGeVector3d(0, 0, 1), true) \
  F(70, Int16, int16_t, splineFlags, setSplineFlags, 8, false)                   \
  F(71, Int16, int16_t, degree, setDegree, 3, false)                             \
  H()
class OdDbSpline : public OdDbCurve {
  ODRX_DECLARE_MEMBERS(OdDbSpline)
  ODDB_DECLARE_FIELDS(ODDB_SPLINE_FIELDS)
 public:
  // Flag bits: 1 closed, 2 periodic, 4 rational. A value of 5 means closed and rational; the
  // default of 8 sets none of the three.
  bool isRational() const { return (m_splineFlags & 4) != 0; }
  bool isClosed() const { return (m_splineFlags & 1) != 0; }
  bool isPeriodic() const { return (m_splineFlags & 2) != 0; }
  // Goes by the fit points alone; tangents or a tolerance without points do not count as fit data.
  bool hasFitData() const { return !m_fitPoints.empty(); }
  int numControlPoints() const { return static_cast<int>(m_controlPoints.size()); }
  int numFitPoints() const { return static_cast<int>(m_fitPoints.size()); }
  // eInvalidIndex outside the points.
  OdGePoint3d controlPointAt(int index) const;
  OdGePoint3d fitPointAt(int index) const;
  double weightAt(int index) const;
  // Fit data: eNotApplicable when the spline has none.
  void getFitData(OdGePoint3dArray& fitPoints, int& degree, double& fitTolerance,
                  bool& tangentsExist, OdGeVector3d& startTangent, OdGeVector3d& endTangent) const;
  void setFitData(const OdGePoint3dArray& fitPoints, int degree, double fitTolerance,
                  const OdGeVector3d& startTangent, const OdGeVector3d& endTangent);
  void getNurbsData(int& degree, bool& rational, bool& closed, bool& periodic,
                    OdGePoint3dArray& controlPoints, OdGeKnotVector& knots,
                    OdGeDoubleArray& weights, double& controlPtTol) const;
  // eInvalidInput for a degree outside 1..25, fewer than degree + 1 points, a knot count that
  // is not points + degree + 1, knots that decrease, or weights that do not match the points.
  void setNurbsData(int degree, bool rational, bool closed, bool periodic,
                    const OdGePoint3dArray& controlPoints, const OdGeKnotVector& knots,
                    const OdGeDoubleArray& weights, double controlPtTol = 1e-10);

 protected:
  // The codec needs access to the members below, which have no entry in the field list.
  friend struct OdDbSplineCodec;
  OdGePoint3dArray m_controlPoints;
  // Four control points of degree 3 need 8 knots.
  std::vector<double> m_knots;
  std::vector<double> m_weights;
  OdGePoint3dArray m_fitPoints;
  OdGeVector3d m_startTangent, m_endTangent;
  // Tell a tangent that was given from one that merely holds its default value.
  bool m_hasStartTangent = false, m_hasEndTangent = false;
  double m_knotTol = 1e-10, m_controlTol = 1e-10, m_fitTol = 1e-10;
};

using OdDbSplinePtr = OdSmartPtr<OdDbSpline>;
