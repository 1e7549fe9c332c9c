#include "plugins/cadtools/CKvDrawArcDragDraw.h"

#include <cmath>

#include "cadapi/entities/QyDbArc.h"
#include "drawcore/core/ML.h"
#include "drawcore/prompt/KplDbgUiPrPoint.h"
#include "geometry/api/QyGeCircArc2d.h"

namespace cadtools {
namespace {

constexpr double kCollinear = 1.1920928955078125e-06;

bool Finite(const QyGePoint3d& p) {
  return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

}  // namespace

// The prompt hands the cursor in world coordinates already.
bool CKvDrawArcDragDraw::worldDraw(QyGiWorldDraw* draw, const QyGePoint3d& point) {
  m_cursorPoint = point;
  return drawStep(draw);
}

int CKvDrawArcDragDraw::run() {
  KplDbgUiPrPoint first(_T("指定圆弧的起点"));
  if (first.go() != KplDbgUiPrBase::kValue) return 0;
  m_firstPoint = ArcWorldPoint(first.value());
  KplDbgUiPrPoint second(_T("指定圆弧的第二个点"), _T(""), first.value());
  if (second.go() != KplDbgUiPrBase::kValue) return 0;
  m_secondPoint = ArcWorldPoint(second.value());
  const CString text = ML::GetLanguageString("ID_CIRCULAR_ENDPOINT", L"指定圆弧的端点");
  KplDbgUiPrPoint third(text.GetString());
  third.setWorldDraw(this);
  if (third.go() != KplDbgUiPrBase::kValue) return 0;
  m_cursorPoint = ArcWorldPoint(third.value());
  return finishWithLastSample();
}

int CKvDrawArcDragDraw::compute(QyDbArc& arc) {
  const QyGePoint3d& p1 = m_firstPoint;
  const QyGePoint3d& p2 = m_secondPoint;
  const QyGePoint3d& p3 = m_cursorPoint;
  if (!Finite(p1) || !Finite(p2) || !Finite(p3)) return 0;
  if (p1.isEqualTo(p2) || p3.isEqualTo(p1) || p3.isEqualTo(p2)) return 0;
  // One test for every direction, a vertical line included: the sine of the angle at the
  // first point.
  const double ax = p2.x - p1.x, ay = p2.y - p1.y, bx = p3.x - p1.x, by = p3.y - p1.y;
  const double cross = ax * by - ay * bx;
  const double lengths = std::hypot(ax, ay) * std::hypot(bx, by);
  if (!(lengths > 0.0) || !(std::abs(cross) > kCollinear * lengths)) return 0;
  const QyGeCircArc2d circArc(QyGePoint2d(p1.x, p1.y), QyGePoint2d(p2.x, p2.y),
                              QyGePoint2d(p3.x, p3.y));
  const QyGePoint2d centre = circArc.center();
  const QyGeVector2d ref = circArc.refVec();
  const double c = std::atan2(ref.y, ref.x);
  double startAngle = circArc.startAng() + c;
  double endAngle = circArc.endAng() + c;
  if (circArc.isClockWise()) {
    startAngle = c - circArc.endAng();
    endAngle = c - circArc.startAng();
  }
  return store(arc, QyGePoint3d(centre.x, centre.y, 0.0), circArc.radius(), startAngle, endAngle);
}

void ArcThreePoints() {
  CKvDrawArcDragDraw drawArc;
  AddArcOf(drawArc);
}

}  // namespace cadtools
