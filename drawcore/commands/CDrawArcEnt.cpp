#include "drawcore/commands/CDrawArcEnt.h"

#include <cmath>
#include <memory>

#include "base/core/KvDebug.h"
#include "cadapi/draw/QyGiWorldDraw.h"
#include "cadapi/draw/QyGiWorldGeometry.h"
#include "cadapi/entities/QyDbArc.h"
#include "geometry/api/QyGeCircArc2d.h"
#include "geometry/api/QyGeTol.h"
#include "geometry/kit/OdResultOf.h"

namespace {
// The sine of the angle between the two chords below which the points count as on one line.
constexpr double kCollinearSine = 1.1920928955078125e-6;
constexpr double kTurn = 6.283185307179586476925;

// The angle in [0, 2 pi): the sums of the reference direction and the arc's parameters may
// land on a whole turn, which the arc would keep as 2 pi.
double OneTurn(double angle) {
  angle = std::fmod(angle, kTurn);
  if (angle < 0) angle += kTurn;
  return kTurn - angle <= 1e-12 ? 0.0 : angle;
}
}  // namespace

bool CDrawArcEnt::AreCollinear(const QyGePoint3d& start, const QyGePoint3d& second,
                               const QyGePoint3d& end) {
  const double ax = second.x - start.x, ay = second.y - start.y;
  const double bx = end.x - start.x, by = end.y - start.y;
  const double cross = ax * by - ay * bx;
  return std::fabs(cross) <= kCollinearSine * std::hypot(ax, ay) * std::hypot(bx, by);
}

QyDbArc* CDrawArcEnt::GetArc() const {
  if (stage == 0) return nullptr;
  const QyGePoint2d s(startPoint.x, startPoint.y), p(secondPoint.x, secondPoint.y);
  const QyGePoint2d e(endPoint.x, endPoint.y);
  if (s.isEqualTo(p) || s.isEqualTo(e) || p.isEqualTo(e)) return nullptr;
  if (AreCollinear(startPoint, secondPoint, endPoint)) return nullptr;
  std::unique_ptr<QyDbArc> arc;
  const OdResult result = OdResultOf([&] {
    const QyGeCircArc2d circular(s, p, e);
    const double reference = circular.refVec().angle();
    double startAngle = circular.startAng() + reference;
    double endAngle = circular.endAng() + reference;
    if (circular.isClockWise()) {
      startAngle = reference - circular.endAng();
      endAngle = reference - circular.startAng();
    }
    const QyGePoint2d centre = circular.center();
    arc = std::make_unique<QyDbArc>(QyGePoint3d(centre.x, centre.y, 0.0), circular.radius(),
                                    OneTurn(startAngle), OneTurn(endAngle));
  });
  if (result != eOk) {
    Kv::BugObj().OutInfoBegin(L"File:%s,Line:%d", L"drawarcjig", 111);
    Kv::BugObj().OutInfoEndNoFormat(L"error..");
    return nullptr;
  }
  return arc.release();
}

bool CDrawArcEnt::worldDraw(QyGiWorldDraw* draw) {
  if (draw == nullptr) return true;
  if (stage == 1 && endPointSet) {
    const std::unique_ptr<QyDbArc> arc(GetArc());
    if (arc != nullptr) arc->worldDraw(draw);
    return true;
  }
  draw->geometry().line(startPoint, secondPoint);
  return true;
}
