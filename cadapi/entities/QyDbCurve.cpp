/*
 * Supplies the fallback answers of the curve protocol, the signed offset built on top of it, and
 * helpers for angles and entity arrays. A derived curve overrides the queries it supports;
 * OffsetBySign then calls those overrides to find a side point and hands the real work to the
 * curve's getOffsetCurvesEx. The helpers hold no state and work only on their arguments.
 */
#include "cadapi/entities/QyDbCurve.h"

#include <algorithm>
#include <cmath>

#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/QyDbDwgFiler.h"
#include "cadapi/runtime/QyDbExtents.h"
#include "platform/win/KvFamily.h"

using Qycore::ErrorStatus;

namespace {
QyRxObject* NewCurve() { return new QyDbCurve(); }
}  // namespace

QYRX_DEFINE_MEMBERS(QyDbCurve, QyDbEntity, &NewCurve)

ErrorStatus QyDbCurve::dwgInFields(QyDbDwgFiler* filer) {
  assertWriteEnabled();
  return QyDbEntity::dwgInFields(filer);
}

ErrorStatus QyDbCurve::dwgOutFields(QyDbDwgFiler* filer) const {
  assertReadEnabled();
  return QyDbEntity::dwgOutFields(filer);
}

// These fixed answers make no read check, unlike those for offsets, splits and the area further
// down.
ErrorStatus QyDbCurve::getStartParam(double&) const { return Qycore::eNotApplicable; }
ErrorStatus QyDbCurve::getEndParam(double&) const { return Qycore::eNotApplicable; }
ErrorStatus QyDbCurve::getStartPoint(QyGePoint3d&) const { return Qycore::eNotApplicable; }
ErrorStatus QyDbCurve::getEndPoint(QyGePoint3d&) const { return Qycore::eNotApplicable; }
ErrorStatus QyDbCurve::getPointAtParam(double, QyGePoint3d&) const {
  return Qycore::eNotApplicable;
}
ErrorStatus QyDbCurve::getParamAtPoint(const QyGePoint3d&, double&) const {
  return Qycore::eNotApplicable;
}
ErrorStatus QyDbCurve::getDistAtParam(double, double&) const { return Qycore::eNotApplicable; }
ErrorStatus QyDbCurve::getParamAtDist(double, double&) const { return Qycore::eNotApplicable; }
ErrorStatus QyDbCurve::getDistAtPoint(const QyGePoint3d&, double&) const {
  return Qycore::eNotApplicable;
}
ErrorStatus QyDbCurve::getPointAtDist(double, QyGePoint3d&) const { return Qycore::eNotApplicable; }
ErrorStatus QyDbCurve::getFirstDeriv(const QyGePoint3d&, QyGeVector3d&) const {
  return Qycore::eNotApplicable;
}
ErrorStatus QyDbCurve::getFirstDeriv(double, QyGeVector3d&) const { return Qycore::eNotApplicable; }
// Forwards through the virtual call, so a class that overrides only the form without a direction
// answers both, provided its callers go through the base.
ErrorStatus QyDbCurve::getClosestPointTo(const QyGePoint3d& point, const QyGeVector3d&,
                                         QyGePoint3d& closest, bool extend) const {
  return getClosestPointTo(point, closest, extend);
}
ErrorStatus QyDbCurve::getClosestPointTo(const QyGePoint3d&, QyGePoint3d&, bool) const {
  return Qycore::eNotApplicable;
}
ErrorStatus QyDbCurve::getOffsetCurvesEx(double, QyArray<void*>&, QyGePoint3d) const {
  assertReadEnabled();
  return Qycore::eInvalidInput;
}
ErrorStatus QyDbCurve::getSplitCurves(const QyArray<QyGePoint3d>&, QyArray<void*>&) const {
  assertReadEnabled();
  return Qycore::eInvalidInput;
}
ErrorStatus QyDbCurve::getSplitCurves(const QyArray<double>&, QyArray<void*>&) const {
  assertReadEnabled();
  return Qycore::eInvalidInput;
}
ErrorStatus QyDbCurve::getArea(double&) const {
  assertReadEnabled();
  return Qycore::eNotApplicable;
}
ErrorStatus QyDbCurve::QYDB_CURVE_SAMPLES(double, QyArray<QyGePoint3d>&, QyArray<double>&) const {
  return Qycore::eNotApplicable;
}

ErrorStatus QyDbCurve::getOffsetCurves(double dist, QyArray<void*>& curves) const {
  if constexpr (kv::kServerFamily) {
    assertReadEnabled();
    return Qycore::eInvalidInput;
  } else {
    return OffsetBySign(dist, curves);
  }
}

// Turns the sign of the distance into a side point. For a circle of radius 5 and distance 2, the
// left side points inwards, the positive sign flips it outwards, and getOffsetCurvesEx makes
// radius 7; -2 gives 3. A distance of 0 stays on the inner side and gives radius 5 again.
ErrorStatus QyDbCurve::OffsetBySign(double dist, QyArray<void*>& curves) const {
  assertReadEnabled();
  double start = 0;
  if (getStartParam(start) != Qycore::eOk) return Qycore::eInvalidInput;
  QyGeVector3d deriv(0, 0, 0);
  if (getFirstDeriv(start, deriv) != Qycore::eOk || deriv.isZeroLength()) {
    return Qycore::eInvalidInput;
  }
  // The side point lies a short way off the curve, a quarter turn left of the direction of
  // travel (the other way for a positive distance), beside a point within the curve rather
  // than beside its start: where a closed curve starts, its ends meet at a corner, and a point
  // off either side of the corner can lie outside the shape. Its distance follows the size of
  // the curve, at most one unit: a unit inwards from an arc of radius below one half lies
  // beyond the centre, on the outside.
  QyGePoint3d at(0, 0, 0);
  getStartPoint(at);
  double end = start;
  if (getEndParam(end) == Qycore::eOk && end > start) {
    // Half a unit of parameter in, or the middle of a shorter interval: a length of 0.6 gives 0.3.
    // If the point or derivative there is missing, the values from the start stay in use.
    const double within = start + std::min(0.5, (end - start) / 2);
    QyGePoint3d p(0, 0, 0);
    QyGeVector3d d(0, 0, 0);
    if (getPointAtParam(within, p) == Qycore::eOk && getFirstDeriv(within, d) == Qycore::eOk &&
        !d.isZeroLength()) {
      at = p;
      deriv = d;
    }
  }
  double reach = 1;
  QyDbExtents extents;
  if (getGeomExtents(extents) == Qycore::eOk && extents.IsValid()) {
    const double size = extents.minPoint().distanceTo(extents.maxPoint());
    // A diagonal of 14 gives a reach of 0.014, and from 1000 upwards the reach is 1. Without
    // usable extents it also stays 1.
    if (size > 0 && std::isfinite(size)) reach = std::min(1.0, size / 1000);
  }
  QyGeVector3d side(-deriv.y, deriv.x, deriv.z);
  if (dist > 0) side = -side;
  // The side point already carries the sign, so only the magnitude goes on; a negative distance
  // would reverse the direction twice.
  return getOffsetCurvesEx(std::fabs(dist), curves, at + side.normal() * reach);
}

void KvNormalizeAngles(double& first, double* second) {
  constexpr double kTurn = 6.283185307179586;
  const auto one = [](double& a) {
    const int kind = std::fpclassify(a);
    // Subnormal values are replaced by 0 as well as infinities and NaN. The false result makes the
    // caller stop, so a bad first angle leaves the second untouched.
    if ((kind != FP_NORMAL && kind != FP_ZERO) || std::fabs(a) > 1e6) {
      a = 0;
      return false;
    }
    // Big steps first, so that far angles need few subtractions.
    while (a > 628318.5307179586) a -= 628318.5307179586;
    while (a < -628318.5307179586) a += 628318.5307179586;
    while (a > 6283.185307179586) a -= 6283.185307179586;
    while (a < -6283.185307179586) a += 6283.185307179586;
    // The slack keeps an exact whole turn as it is, so the pair 0 and 2 pi stays a full sweep
    // instead of collapsing to 0 and 0.
    if (a < -1e-10) {
      while (a < -1e-10) a += kTurn;
    } else {
      while (a - 1e-10 >= kTurn) a -= kTurn;
    }
    return true;
  };
  if (!one(first) || second == nullptr) return;
  if (!one(*second)) return;
  // First 5 and second 1 give 5 and about 7.28. Equal angles are left equal.
  if (*second < first) *second += kTurn;
}

namespace KvCurve {

// One chain serves all the entities and is released once, after the last of them has taken its
// data. Null items are skipped, and each other item must point to a QyDbEntity.
void CopyXDataTo(const QyDbEntity* source, const QyArray<void*>& entities) {
  resbuf* chain = source->entityImp()->xData(nullptr);
  if (chain == nullptr) return;
  for (void* item : entities) {
    if (item != nullptr) static_cast<QyDbEntity*>(item)->setXData(chain);
  }
  Kv::qyutRelRb(chain);
}

// Removing from the back leaves the entries below `from` in place. The array must own what it
// drops, since the entities are destroyed.
void DeleteFrom(QyArray<void*>& entities, int from) {
  while (entities.length() > from) {
    delete static_cast<QyDbEntity*>(entities.last());
    entities.removeLast();
  }
}

}  // namespace KvCurve
