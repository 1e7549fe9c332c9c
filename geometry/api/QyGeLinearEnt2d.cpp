#include "geometry/api/QyGeLinearEnt2d.h"

#include "geometry/api/QyGeDiagnostic.h"
#include "geometry/api/QyGeEntity2dImp.h"
#include "geometry/api/QyGeKitValues.h"
#include "geometry/api/QyGeMatrix2d.h"
#include "geometry/api/QyGePoint3d.h"
#include "geometry/kit/OdError.h"
#include "geometry/kit/OdGeLine2d.h"
#include "geometry/kit/OdGeLineSeg2d.h"
#include "geometry/kit/OdGeMatrix2d.h"
#include "geometry/kit/OdGeRay2d.h"

KV_KIT2D_BEGIN

using QyGeKitValues::Kit;

namespace {

// The kit object of a straight curve; null for a polyline, whose kit object is no line.
const OdGeLinearEnt2d* KitLine(const QyGeLinearEnt2d& line) {
  const QyGeEntity2dImp* imp = line.imp();
  if (imp == nullptr || imp->Object() == nullptr) return nullptr;
  switch (imp->Type()) {
    case QyGe::kLine2d:
    case QyGe::kLineSeg2d:
    case QyGe::kRay2d:
      return &imp->GetOdGeLinearEnt2d();
    default:
      return nullptr;
  }
}

}  // namespace

QyGeEntity2d& QyGeLinearEnt2d::transformBy(const QyGeMatrix2d& m) {
  if (m_imp != nullptr && m_imp->Object() != nullptr)
    m_imp->GetOdGeLinearEnt2d().transformBy(Kit(m));
  return *this;
}

bool QyGeLinearEnt2d::intersectWith(const QyGeLinearEnt2d& other, QyGePoint2d& point,
                                    const QyGeTol& tol) const {
  const OdGeLinearEnt2d* a = KitLine(*this);
  const OdGeLinearEnt2d* b = KitLine(other);
  if (a == nullptr || b == nullptr) return false;
  OdGePoint2d p;
  if (!a->intersectWith(*b, p, OdGeTol(tol.equalPoint(), tol.equalVector()))) return false;
  point.set(p.x, p.y);
  return true;
}

bool QyGeLinearEnt2d::isParallelTo(const QyGeLinearEnt2d& other, const QyGeTol& tol) const {
  const OdGeLinearEnt2d* a = KitLine(*this);
  const OdGeLinearEnt2d* b = KitLine(other);
  if (a == nullptr || b == nullptr) return false;
  try {
    return a->isParallelTo(*b, OdGeTol(tol.equalPoint(), tol.equalVector()));
  } catch (const OdError&) {
    QyGeDiagnostic::AtSource("qygelinearent2d.cpp", 39,
                             "QyGeLinearEnt2d::isParallelTo 出现异常，被捕获，并做了特殊处理");
    return true;
  }
}

// --- QyGeLine2d ---

QyGeLine2d::QyGeLine2d() : QyGeLinearEnt2d(new QyGeEntity2dImp(QyGe::kLine2d, nullptr)) {}

QyGeLine2d::QyGeLine2d(const QyGePoint2d& p1, const QyGePoint2d& p2)
    : QyGeLinearEnt2d(new QyGeEntity2dImp(QyGe::kLine2d, new OdGeLine2d(Kit(p1), Kit(p2)))) {}

QyGeLine2d::QyGeLine2d(const QyGePoint3d& p1, const QyGePoint3d& p2)
    : QyGeLinearEnt2d(new QyGeEntity2dImp(QyGe::kLine2d, new OdGeLine2d(Kit(p1), Kit(p2)))) {}

QyGeLine2d& QyGeLine2d::set(const QyGePoint2d& p1, const QyGePoint2d& p2) {
  if (m_imp != nullptr && m_imp->Object() != nullptr) m_imp->GetOdGeLine2d().set(Kit(p1), Kit(p2));
  return *this;
}

QyGeLine2d& QyGeLine2d::set(const QyGePoint3d& p1, const QyGePoint3d& p2) {
  if (m_imp != nullptr && m_imp->Object() != nullptr) m_imp->GetOdGeLine2d().set(Kit(p1), Kit(p2));
  return *this;
}

// --- QyGeLineSeg2d ---

QyGeLineSeg2d::QyGeLineSeg2d() : QyGeLinearEnt2d(new QyGeEntity2dImp(QyGe::kLineSeg2d, nullptr)) {}

QyGeLineSeg2d::QyGeLineSeg2d(void* kitSegment)
    : QyGeLinearEnt2d(
          new QyGeEntity2dImp(QyGe::kLineSeg2d, static_cast<OdGeLineSeg2d*>(kitSegment))) {}

QyGeLineSeg2d::QyGeLineSeg2d(const QyGePoint2d& start, const QyGePoint2d& end)
    : QyGeLinearEnt2d(
          new QyGeEntity2dImp(QyGe::kLineSeg2d, new OdGeLineSeg2d(Kit(start), Kit(end)))) {}

QyGeLineSeg2d& QyGeLineSeg2d::set(const QyGePoint2d& start, const QyGePoint2d& end) {
  if (m_imp != nullptr && m_imp->Object() != nullptr)
    m_imp->GetOdGeLineSeg2d().set(Kit(start), Kit(end));
  return *this;
}

QyGePoint2d QyGeLineSeg2d::startPoint() const {
  if (m_imp == nullptr || m_imp->Object() == nullptr) return QyGePoint2d::kOrigin;
  const OdGePoint2d p = m_imp->GetOdGeLineSeg2d().startPoint();
  return QyGePoint2d(p.x, p.y);
}

QyGePoint2d QyGeLineSeg2d::endPoint() const {
  if (m_imp == nullptr || m_imp->Object() == nullptr) return QyGePoint2d::kOrigin;
  const OdGePoint2d p = m_imp->GetOdGeLineSeg2d().endPoint();
  return QyGePoint2d(p.x, p.y);
}

QyGePoint2d QyGeLineSeg2d::midPoint() const {
  if (m_imp == nullptr || m_imp->Object() == nullptr) return QyGePoint2d::kOrigin;
  const OdGePoint2d p = m_imp->GetOdGeLineSeg2d().midPoint();
  return QyGePoint2d(p.x, p.y);
}

// --- QyGeRay2d ---

QyGeRay2d::QyGeRay2d() : QyGeLinearEnt2d(new QyGeEntity2dImp(QyGe::kRay2d, nullptr)) {}

QyGeRay2d::QyGeRay2d(const QyGePoint2d& start, const QyGePoint2d& through)
    : QyGeLinearEnt2d(new QyGeEntity2dImp(QyGe::kRay2d, new OdGeRay2d(Kit(start), Kit(through)))) {}

KV_KIT2D_END
