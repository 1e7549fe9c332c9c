#include "plugins/cadtools/CKvDrawArc.h"

#include <cmath>
#include <memory>

#include "cadapi/entities/QyDbArc.h"
#include "cadapi/runtime/KplDbgUtils.h"

namespace cadtools {

bool CKvDrawArc::drawStep(QyGiWorldDraw* draw) {
  auto arc = std::make_unique<QyDbArc>();
  if (compute(*arc) == 0) return false;
  return arc->worldDraw(draw);
}

int CKvDrawArc::store(QyDbArc& arc, const QyGePoint3d& center, double radius, double startAngle,
                      double endAngle) {
  const bool finite = std::isfinite(center.x) && std::isfinite(center.y) &&
                      std::isfinite(center.z) && std::isfinite(radius) &&
                      std::isfinite(startAngle) && std::isfinite(endAngle);
  if (!finite || !(radius > 0.0)) return 0;
  m_center = center;
  m_radius = radius;
  m_startAngle = startAngle;
  m_endAngle = endAngle;
  (void)arc.setCenter(center);
  (void)arc.setRadius(radius);
  (void)arc.setStartAngle(startAngle);
  (void)arc.setEndAngle(endAngle);
  m_sampled = true;
  return 1;
}

int CKvDrawArc::finishWithLastSample() {
  auto arc = std::make_unique<QyDbArc>();
  (void)compute(*arc);
  return m_sampled ? 1 : 0;
}

double ArcAngleOf(const QyGeVector3d& vector) {
  const double angle = std::atan2(vector.y, vector.x);
  return angle < 0.0 ? angle + 2.0 * 3.141592653589793 : angle;
}

QyGePoint3d ArcWorldPoint(const QyGePoint3d& ucsPoint) {
  return KplDbgUtils::ucsToWcs(ucsPoint, nullptr);
}

void AddArcOf(CKvDrawArc& drawArc) {
  if (drawArc.run() == 0) return;
  auto* arc =
      new QyDbArc(drawArc.m_center, drawArc.m_radius, drawArc.m_startAngle, drawArc.m_endAngle);
  if (KplDbgUtils::addToCurrentSpaceAndClose(arc) != Qycore::eOk) delete arc;
}

}  // namespace cadtools
