#include "geometry/kit/OdGeCurve2d.h"

#include <cmath>

#include "geometry/curves/Curve.h"
#include "geometry/curves/Extents.h"
#include "geometry/curves/KvCache.h"
#include "geometry/kit/OdError.h"

namespace {

C3Point Lift(const OdGePoint2d& p) { return C3Point(p.x, p.y, 0.0); }
OdGePoint2d Flat(const C3Point& p) { return OdGePoint2d(p.x, p.y); }

void Check(GeoStatus st) {
  if (st != kGeoOk) throw OdError(eNotApplicable);
}

// The sampling sink of the kit: every point the tessellation sends, the first one included.
class KitSampleSink : public CCache {
 public:
  KitSampleSink(OdGePoint2dArray& points, OdGeDoubleArray& params)
      : m_points(points), m_params(params) {}
  GeoStatus AddPoint(const C3Point& point, double t) override {
    m_points.push_back(Flat(point));
    m_params.push_back(t);
    return kGeoOk;
  }
  bool SkipsFirstPoint() const override { return false; }

 private:
  OdGePoint2dArray& m_points;
  OdGeDoubleArray& m_params;
};

}  // namespace

OdGeCurve2d::~OdGeCurve2d() = default;

OdGeCurve2d::LibraryCurve::LibraryCurve() = default;
OdGeCurve2d::LibraryCurve::LibraryCurve(LibraryCurve&&) noexcept = default;
OdGeCurve2d::LibraryCurve::~LibraryCurve() = default;

OdGeCurve2d::LibraryCurve OdGeCurve2d::libraryCurveOf(const OdGeCurve2d& curve) {
  return curve.libraryCurve();
}

OdGeCurve2d::LibraryCurve OdGeCurve2d::libraryCurve() const {
  LibraryCurve held;
  held.curve = cachedLibraryCurve();
  if (held.curve == nullptr) {
    held.owned.reset(newLibraryCurve());
    held.curve = held.owned.get();
  }
  if (held.curve == nullptr) throw OdError(eDegenerateGeometry);
  return held;
}

OdGePoint2d OdGeCurve2d::evalPoint(double param) const {
  const LibraryCurve c = libraryCurve();
  C3Point p;
  Check(c.curve->EvalPoint(param, p));
  return Flat(p);
}

OdGePoint2d OdGeCurve2d::evalPoint(double param, int numDeriv, OdGeVector2dArray& derivs) const {
  if (numDeriv < 0 || numDeriv > 2) throw OdError(eInvalidInput);
  const LibraryCurve c = libraryCurve();
  C3Point d[3];
  Check(c.curve->EvalDerivs(param, numDeriv, d));
  derivs.clear();
  for (int k = 1; k <= numDeriv; ++k) derivs.emplace_back(d[k].x, d[k].y);
  return Flat(d[0]);
}

double OdGeCurve2d::paramOf(const OdGePoint2d& point, const OdGeTol&) const {
  const LibraryCurve c = libraryCurve();
  C3Point foot;
  double t = 0.0, distance = 0.0;
  Check(c.curve->ClosestPointOrEnd(Lift(point), foot, &t, &distance, 0));
  return t;
}

double OdGeCurve2d::distanceTo(const OdGePoint2d& point, const OdGeTol&) const {
  return point.distanceTo(closestPointTo(point));
}

OdGePoint2d OdGeCurve2d::closestPointTo(const OdGePoint2d& point, const OdGeTol&) const {
  const LibraryCurve c = libraryCurve();
  C3Point foot;
  double t = 0.0, distance = 0.0;
  Check(c.curve->ClosestPointOrEnd(Lift(point), foot, &t, &distance, 0));
  return Flat(foot);
}

bool OdGeCurve2d::isOn(const OdGePoint2d& point, const OdGeTol& tol) const {
  return distanceTo(point, tol) <= tol.equalPoint();
}

double OdGeCurve2d::length(double fromParam, double toParam, double tol) const {
  const LibraryCurve c = libraryCurve();
  const bool reversed = toParam < fromParam;
  double len = 0.0;
  Check(c.curve->LengthWithin(reversed ? toParam : fromParam, reversed ? fromParam : toParam, tol,
                              &len));
  return len;
}

void OdGeCurve2d::getInterval(OdGeInterval& interval) const {
  const LibraryCurve c = libraryCurve();
  interval.setLower(c.curve->StartParam());
  interval.setUpper(c.curve->EndParam());
}

bool OdGeCurve2d::hasStartPoint(OdGePoint2d& point) const {
  const LibraryCurve c = libraryCurve();
  if (std::fabs(c.curve->StartParam()) >= kGeoInfinity) return false;
  C3Point p;
  if (c.curve->StartPoint(p) != kGeoOk) return false;
  point = Flat(p);
  return true;
}

bool OdGeCurve2d::hasEndPoint(OdGePoint2d& point) const {
  const LibraryCurve c = libraryCurve();
  if (std::fabs(c.curve->EndParam()) >= kGeoInfinity) return false;
  C3Point p;
  if (c.curve->EndPoint(p) != kGeoOk) return false;
  point = Flat(p);
  return true;
}

void OdGeCurve2d::getSamplePoints(double fromParam, double toParam, double approxEps,
                                  OdGePoint2dArray& points, OdGeDoubleArray& params) const {
  // Open ends cannot be sampled.
  if (!std::isfinite(fromParam) || !std::isfinite(toParam) ||
      std::fabs(fromParam) >= kGeoInfinity || std::fabs(toParam) >= kGeoInfinity ||
      !(approxEps > 0.0))
    throw OdError(eInvalidInput);
  const LibraryCurve c = libraryCurve();
  OdGePoint2dArray newPoints;
  OdGeDoubleArray newParams;
  KitSampleSink sink(newPoints, newParams);
  Check(c.curve->Tessellate(fromParam, toParam, approxEps, nullptr, &sink));
  points.insert(points.end(), newPoints.begin(), newPoints.end());
  params.insert(params.end(), newParams.begin(), newParams.end());
}

void OdGeCurve2d::getSamplePoints(int numSample, OdGePoint2dArray& points) const {
  const LibraryCurve c = libraryCurve();
  const double a = c.curve->StartParam(), b = c.curve->EndParam();
  if (std::fabs(a) >= kGeoInfinity || std::fabs(b) >= kGeoInfinity) throw OdError(eNotApplicable);
  OdGePoint2dArray newPoints;
  for (int i = 0; i < numSample; ++i) {
    const double t = numSample == 1 ? a : a + (b - a) * i / (numSample - 1);
    C3Point p;
    Check(c.curve->EvalPoint(t, p));
    newPoints.push_back(Flat(p));
  }
  points.insert(points.end(), newPoints.begin(), newPoints.end());
}

OdGeBoundBlock2d OdGeCurve2d::boundBlock() const {
  const LibraryCurve c = libraryCurve();
  CExtents extents;
  Check(c.curve->GetExtents(1, 0, &extents, nullptr));
  if (extents.IsEmpty()) throw OdError(eNotApplicable);
  return OdGeBoundBlock2d(OdGePoint2d(extents.m_minX, extents.m_minY),
                          OdGePoint2d(extents.m_maxX, extents.m_maxY));
}
