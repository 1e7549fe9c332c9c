#pragma once
// The 2d NURBS curve of the API: its definition (degree, knots, control points, weights) is
// kept in a kit curve, its fit data beside it (QyGeNurbCurve2dImp). Curves through points and
// fitted curves are built by the curve library's own fitting.
#include "geometry/api/QyArray.h"
#include "geometry/api/QyGeSplineEnt2d.h"
#include "geometry/api/QyOdNames.h"

class QyGeMatrix2d;
class QyGePoint3d;
class QyGeVector3d;

KV_KIT2D_BEGIN

class QyGeNurbCurve2dImp;

class QyGeNurbCurve2d : public QyGeSplineEnt2d {
 public:
  // The kit's default curve (no definition) and empty fit data.
  QyGeNurbCurve2d();
  // Takes over a kit curve (an OdGeNurbCurve2d); null gives the default one. Empty fit data.
  explicit QyGeNurbCurve2d(void* kitCurve);
  QyGeNurbCurve2d(const QyGeNurbCurve2d& other);
  QyGeNurbCurve2d(QyGeNurbCurve2d&& other)
      : QyGeNurbCurve2d(static_cast<const QyGeNurbCurve2d&>(other)) {}
  // Assigns the kit curve and copies the whole fit data.
  QyGeNurbCurve2d& operator=(const QyGeNurbCurve2d& other);
  QyGeNurbCurve2d& operator=(QyGeNurbCurve2d&& other) {
    return *this = static_cast<const QyGeNurbCurve2d&>(other);
  }
  ~QyGeNurbCurve2d() override;

  // Transforms the kit curve (its error is not caught), the fit points, and the tangents by the
  // linear part of m.
  QyGeEntity2d& transformBy(const QyGeMatrix2d& m);

  // The kit curve's definition, appended to the arrays (they are not cleared); knotTol the
  // tolerance of its knot vector.
  void getDefinitionData(int& degree, bool& rational, bool& periodic, QyArray<double>& knots,
                         QyArray<QyGePoint2d>& controlPoints, QyArray<double>& weights,
                         double& knotTol) const;
  // Redefines the kit curve (knot tolerance 1e-9; empty weights: not rational). The fit data
  // stays.
  void set(int degree, const QyArray<double>& knots, const QyArray<QyGePoint2d>& controlPoints,
           const QyArray<double>& weights, bool periodic);
  // The spline whose control points are the points (at least 3): a clamped uniform B-spline of
  // degree min(3, count - 1), or, when the last point repeats the first, a uniform periodic one
  // over the other points. False (nothing changes) for fewer points or when the library refuses.
  // The fit data stays.
  bool set(const QyArray<QyGePoint2d>& points);
  // Records the fit data; with rebuild the curve becomes the cubic through the fit points with
  // the given end tangents (natural ends for tangents of no length). When that fitting fails
  // nothing changes at all.
  QyGeNurbCurve2d& setFitData(const QyArray<QyGePoint2d>& fitPoints,
                              const QyGeVector2d& startTangent, const QyGeVector2d& endTangent,
                              const QyGeTol& fitTol, bool periodic, bool rebuild);
  // Copies of the fit data; true when more than one fit point is stored.
  bool getFitData(QyArray<QyGePoint2d>& fitPoints, QyGeTol& fitTol, bool& tangentsExist,
                  QyGeVector2d& startTangent, QyGeVector2d& endTangent) const;

  // The point-set spline of the points (z = 0): its control points and knots knot(0) ..
  // knot(n + 3) appended to the outputs; degree (when asked) receives its degree.
  static bool PointsToSpline(const QyArray<QyGePoint2d>& points,
                             QyArray<QyGePoint3d>& controlPoints, QyArray<double>& knots,
                             int* degree = nullptr);
  // The cubic interpolation of the fit points with chord-length parameters; both outputs are
  // cleared first and receive the control points and the knots knot(0) .. knot(n + 3).
  static bool FitSpline(const QyArray<QyGePoint3d>& fitPoints, double tol,
                        const QyGeVector3d& startTangent, const QyGeVector3d& endTangent,
                        bool closed, QyArray<QyGePoint3d>& controlPoints, QyArray<double>& knots);

  const QyGeNurbCurve2dImp* FitData() const { return m_fitData; }

 private:
  QyGeNurbCurve2dImp* m_fitData;
};

KV_KIT2D_END
