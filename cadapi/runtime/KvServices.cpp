#include "cadapi/runtime/KvServices.h"

KvDisplayDataControl* KvEntityDisplayService::MakeControl(QyDbEntity* /*entity*/) {
  return nullptr;
}

KvCurveShape::Kind KvCurveShapeService::ShapeOf(const QyDbEntity* /*entity*/,
                                                KvCurveShape& /*shape*/) {
  return KvCurveShape::kNone;
}

Qycore::ErrorStatus KvCurveShapeService::PolylineWith(
    const QyDbEntity* /*polyline*/, const QyDbEntity* /*other*/, const KvCurveShape& /*otherShape*/,
    QyDb::Intersect /*mode*/, QyArray<QyGePoint3d>& /*points*/, int /*flags*/) {
  return Qycore::eInvalidInput;
}

bool KvCurveDrawService::DrawWidePolyline(const QyDbPolyline& /*polyline*/,
                                          GraphUnitOpt* /*writer*/, bool /*continuous*/,
                                          const QyGeMatrix3d* /*transform*/, bool /*arcsAsArcs*/,
                                          double /*widthScale*/) {
  return false;
}

bool KvCurveDrawService::DrawSpline(const QyDbSplineImp& /*spline*/, GraphUnitOpt* /*writer*/,
                                    const QyGeMatrix3d* /*transform*/) {
  return false;
}

void KvBlockExplodeService::ScaleCopy(QyDbEntity* /*copy*/, double /*xScale*/) {}

bool KvExtensionCopyService::CopyExtensionDictionary(QyDbObject* /*source*/,
                                                     QyDbObject* /*target*/) {
  return false;
}

int KvPolylineIntersectService::LineCircle(const QyGePoint2d& /*start*/, const QyGePoint2d& /*end*/,
                                           const QyGePoint2d& /*centre*/, double /*radius*/,
                                           QyArray<QyGePoint3d>& /*points*/) {
  return 0;
}

namespace {
// The defaults: the bases themselves, whose bodies are the answers before start-up. Constant
// initialised, so that a service asked while other libraries are still loading finds them.
constinit KvEntityDisplayService kEntityDisplay;
constinit KvCurveShapeService kCurveShape;
constinit KvCurveDrawService kCurveDraw;
constinit KvBlockExplodeService kBlockExplode;
constinit KvExtensionCopyService kExtensionCopy;
constinit KvPolylineIntersectService kPolylineIntersect;
}  // namespace

constinit KvServices::Set KvServices::s_current = {
    &kEntityDisplay, &kCurveShape,    &kCurveDraw,
    &kBlockExplode,  &kExtensionCopy, &kPolylineIntersect,
};

KvEntityDisplayService& KvServices::Default(KvEntityDisplayService*) { return kEntityDisplay; }
KvCurveShapeService& KvServices::Default(KvCurveShapeService*) { return kCurveShape; }
KvCurveDrawService& KvServices::Default(KvCurveDrawService*) { return kCurveDraw; }
KvBlockExplodeService& KvServices::Default(KvBlockExplodeService*) { return kBlockExplode; }
KvExtensionCopyService& KvServices::Default(KvExtensionCopyService*) { return kExtensionCopy; }
KvPolylineIntersectService& KvServices::Default(KvPolylineIntersectService*) {
  return kPolylineIntersect;
}

void KvServices::Install(const Set& services) {
  if (services.entityDisplay != nullptr) Exchange(services.entityDisplay);
  if (services.curveShape != nullptr) Exchange(services.curveShape);
  if (services.curveDraw != nullptr) Exchange(services.curveDraw);
  if (services.blockExplode != nullptr) Exchange(services.blockExplode);
  if (services.extensionCopy != nullptr) Exchange(services.extensionCopy);
  if (services.polylineIntersect != nullptr) Exchange(services.polylineIntersect);
}

void KvServices::Uninstall() {
  Exchange<KvEntityDisplayService>(nullptr);
  Exchange<KvCurveShapeService>(nullptr);
  Exchange<KvCurveDrawService>(nullptr);
  Exchange<KvBlockExplodeService>(nullptr);
  Exchange<KvExtensionCopyService>(nullptr);
  Exchange<KvPolylineIntersectService>(nullptr);
}
