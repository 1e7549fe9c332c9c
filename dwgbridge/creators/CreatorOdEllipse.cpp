#include "dwgbridge/creators/CreatorOdEllipse.h"

#include <memory>
#include <string>

#include "base/core/KvNumeric.h"
#include "cadapi/entities/QyDbEllipse.h"
#include "dwgbridge/sdk/OdDbEllipse.h"
#include "dwgbridge/values/KvGeConvert.h"
#include "platform/win/Debug.h"

namespace {
// The smallest ratio the kit takes, and the smallest sweep written for an arc.
constexpr double kMinRatio = 1e-6;
constexpr double kMinSweep = 1e-6;
constexpr double kOpenedSweep = 1.1e-6;
}  // namespace

QyDbEntity* CreatorOdEllipse::GetKvEntity(OdDbEntity* entity, QyDbBlockTableRecord* block) {
  OdDbEllipsePtr ellipse = OdDbEntityPtr(entity);
  const bool closed = ellipse->isClosed();
  auto qy = std::make_unique<QyDbEllipse>(
      KvGe::ToQy(ellipse->center()), KvGe::ToQy(ellipse->normal()),
      KvGe::ToQy(ellipse->majorAxis()), ellipse->radiusRatio(),
      closed ? 0.0 : ellipse->startAngle(), closed ? KvBase::k2PI : ellipse->endAngle());
  qy->setNormal(KvGe::ToQy(ellipse->normal()));
  ReadEntityDataOd2Kv(qy.get(), ellipse.get(), block, false, false);
  return qy.release();
}

OdSmartPtr<OdDbEntity> CreatorOdEllipse::GetOdEntity(QyDbEntity* entity,
                                                     OdDbBlockTableRecord* block) {
  auto* qy = QyDbEllipse::cast(entity);
  if (qy == nullptr) return OdSmartPtr<OdDbEntity>();
  QyGeVector3d major = qy->majorAxis();
  double ratio = qy->radiusRatio();
  double start = qy->startAngle();
  double end = qy->endAngle();
  if (ratio > 1.0) {
    // The longer axis leads; the angles turn with it.
    major = qy->minorAxis();
    ratio = 1.0 / ratio;
    start -= KvBase::kPIDiv2;
    end -= KvBase::kPIDiv2;
  }
  // A vanishing ratio (or the inverse of a huge one) is raised to the kit's smallest, so the
  // ellipse keeps its axes and angles instead of the kit's defaults.
  if (ratio < kMinRatio) ratio = kMinRatio;
  if (end < start) end += KvBase::k2PI;
  if (end - start < kMinSweep) end = start + kOpenedSweep;

  OdDbEllipsePtr ellipse = OdDbEllipse::createObject();
  try {
    ellipse->set(KvGe::ToOd(qy->center()), KvGe::ToOd(qy->normal()), KvGe::ToOd(major), ratio,
                 start, end);
  } catch (const OdError& error) {
    OutputDebugStringA(("Error: " + std::string(error.description())).c_str());
  }
  ReadEntityDataKv2Od(qy, ellipse.get(), block, true, true);
  return ellipse;
}
