/*
 * A spline can carry fit data, NURBS data or both, and the two sets are copied separately, fit
 * data first. On reading, a spline with fit points but no control points takes a short road on
 * which the CAD API builds the curve. On writing, each set is copied only if its getter reports
 * eOk, and a PDF export first tries to replace the spline by a polyline. Points, knots and weights
 * are converted element by element, so their order is kept.
 */
#include "dwgbridge/creators/CreatorOdDbSpline.h"

#include <memory>

#include "cadapi/entities/QyDbSpline.h"
#include "cadapi/global/KvTextGeometry.h"
#include "dwgbridge/converter/KvOptDatabase.h"
#include "dwgbridge/sdk/OdDbCurve.h"
#include "dwgbridge/sdk/OdDbPolyline.h"
#include "dwgbridge/sdk/OdDbSpline.h"
#include "dwgbridge/values/KvGeConvert.h"

namespace {
// The tolerances spline data start with before the kit or the spline gives its own.
constexpr double kDataTolerance = 1e-8;

// Only the status of getFitData matters; the values it fills in are dropped. GetKvEntity uses it
// to learn whether a fit was accepted.
bool HasFitData(const QyDbSpline& spline) {
  QyArray<QyGePoint3d> points;
  int degree = 0;
  double tolerance = 0;
  bool tangents = false;
  QyGeVector3d start, end;
  return spline.getFitData(points, degree, tolerance, tangents, start, end) == Qycore::eOk;
}
}  // namespace

QyDbEntity* CreatorOdDbSpline::GetKvEntity(OdDbEntity* entity, QyDbBlockTableRecord* block) {
  OdDbSplinePtr spline = OdDbEntityPtr(entity);
  auto qy = std::make_unique<QyDbSpline>();
  // A drawing may give a spline by its fit points alone and leave the curve to its reader: the
  // curve is then fitted through them.
  const bool fitOnly = spline->hasFitData() && spline->numControlPoints() == 0;
  if (spline->hasFitData()) {
    OdGePoint3dArray fitPoints;
    int degree = 3;
    double fitTolerance = kDataTolerance;
    bool tangentsExist = false;
    OdGeVector3d startTangent, endTangent;
    spline->getFitData(fitPoints, degree, fitTolerance, tangentsExist, startTangent, endTangent);
    QyArray<QyGePoint3d> points;
    for (const OdGePoint3d& p : fitPoints) points.append(KvGe::ToQy(p));
    const QyGeVector3d start = KvGe::ToQy(startTangent), end = KvGe::ToQy(endTangent);
    // The last argument asks for a curve fitted through the points. It is true only without
    // control points; otherwise the NURBS data set further down give the curve.
    qy->setFitData(points, degree, fitTolerance, start, end, false, fitOnly);
    // Points no curve goes through are kept all the same.
    if (fitOnly && !HasFitData(*qy)) {
      qy->setFitData(points, degree, fitTolerance, start, end, false, false);
    }
  }
  // The road ends here because the kit has no control points to give: going on would set empty
  // NURBS data over the fitted curve.
  if (fitOnly) {
    ReadEntityDataOd2Kv(qy.get(), spline.get(), block, false, false);
    return qy.release();
  }
  int degree = 3;
  bool rational = false, closed = false, periodic = false;
  OdGePoint3dArray controlPoints;
  OdGeKnotVector knots(kDataTolerance);
  OdGeDoubleArray weights;
  double controlTolerance = kDataTolerance;
  spline->getNurbsData(degree, rational, closed, periodic, controlPoints, knots, weights,
                       controlTolerance);
  QyArray<QyGePoint3d> points;
  for (const OdGePoint3d& p : controlPoints) points.append(KvGe::ToQy(p));
  QyArray<double> knotValues, weightValues;
  for (double k : knots.values()) knotValues.append(k);
  for (double w : weights) weightValues.append(w);
  // The knot tolerance is taken from the knot vector and passed separately from the control point
  // tolerance.
  qy->setNurbsData(degree, rational, closed, periodic, points, knotValues, weightValues,
                   controlTolerance, knots.tolerance());
  ReadEntityDataOd2Kv(qy.get(), spline.get(), block, false, false);
  return qy.release();
}

OdSmartPtr<OdDbEntity> CreatorOdDbSpline::GetOdEntity(QyDbEntity* entity,
                                                      OdDbBlockTableRecord* block) {
  auto* qy = QyDbSpline::cast(entity);
  if (qy == nullptr) return OdSmartPtr<OdDbEntity>();
  if (m_pConverter->pdfExportMark() != 0) {
    // The PDF export draws curves as chords: the spline goes as a polyline of its points.
    QyArray<QyGePoint2d> chords;
    bool closed = false;
    // If no chords can be made, control falls through and the spline is written as a spline, even
    // for a PDF.
    if (Kv::DisperseNurbCurve(qy, chords, closed)) {
      // Vertices are numbered from 0 in chord order, and the bulge of 0.0 makes each segment
      // straight. The chords are plane points, so the normal has to be copied as well to place
      // them in space.
      OdDbPolylinePtr polyline = OdDbPolyline::createObject();
      for (int32_t i = 0; i < chords.length(); ++i)
        polyline->addVertexAt(static_cast<unsigned>(i), KvGe::ToOd(chords[i]), 0.0, -1.0, -1.0);
      polyline->setNormal(KvGe::ToOd(qy->normal()));
      polyline->setThickness(qy->thickness());
      ReadEntityDataKv2Od(qy, polyline.get(), block, true, true);
      return polyline;
    }
  }
  OdDbSplinePtr spline = OdDbSpline::createObject();
  {
    QyArray<QyGePoint3d> fitPoints;
    int degree = 3;
    double fitTolerance = kDataTolerance;
    bool tangentsExist = false;
    QyGeVector3d startTangent, endTangent;
    // A spline without fit data skips this step, and the kit spline gets none.
    if (qy->getFitData(fitPoints, degree, fitTolerance, tangentsExist, startTangent, endTangent) ==
        Qycore::eOk) {
      OdGePoint3dArray points;
      for (int32_t i = 0; i < fitPoints.length(); ++i) points.push_back(KvGe::ToOd(fitPoints[i]));
      spline->setFitData(points, degree, fitTolerance, KvGe::ToOd(startTangent),
                         KvGe::ToOd(endTangent));
    }
  }
  {
    int degree = 3;
    bool rational = false, closed = false, periodic = false;
    QyArray<QyGePoint3d> controlPoints;
    QyArray<double> knots, weights;
    double controlTolerance = kDataTolerance, knotTolerance = kDataTolerance;
    // Tested apart from the fit data: a spline with fit points only still reaches the common data
    // below and is returned.
    if (qy->getNurbsData(degree, rational, closed, periodic, controlPoints, knots, weights,
                         controlTolerance, knotTolerance) == Qycore::eOk) {
      OdGePoint3dArray points;
      for (int32_t i = 0; i < controlPoints.length(); ++i)
        points.push_back(KvGe::ToOd(controlPoints[i]));
      // The vector is created with the knot tolerance because setNurbsData takes only the control
      // point tolerance as a separate value.
      OdGeKnotVector knotVector(knotTolerance);
      for (int32_t i = 0; i < knots.length(); ++i) knotVector.append(knots[i]);
      OdGeDoubleArray weightValues;
      for (int32_t i = 0; i < weights.length(); ++i) weightValues.push_back(weights[i]);
      spline->setNurbsData(degree, rational, closed, periodic, points, knotVector, weightValues,
                           controlTolerance);
    }
  }
  ReadEntityDataKv2Od(qy, spline.get(), block, true, true);
  return spline;
}
