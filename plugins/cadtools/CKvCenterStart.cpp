#include "plugins/cadtools/CKvCenterStart.h"

#include <cmath>

#include "cadapi/entities/QyDbArc.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "drawcore/prompt/KplDbgUiPrDist.h"
#include "drawcore/prompt/KplDbgUiPrDistDef.h"
#include "drawcore/prompt/KplDbgUiPrPoint.h"

namespace cadtools {
namespace {

constexpr const TCHAR* kStartText = _T("指定圆弧的起点");
constexpr const TCHAR* kCenterText = _T("指定圆弧的圆心");
constexpr const TCHAR* kRadiusText = _T("指定圆弧的半径");

bool CentreFirst(int32_t kind) { return kind >= 3; }
bool ByLength(int32_t kind) { return kind == 2 || kind == 5; }

const TCHAR* WordOf(int32_t kind) {
  switch (kind % 3) {
    case 1:
      return _T("角度");
    case 2:
      return _T("长度");
    default:
      return _T("端点");
  }
}

}  // namespace

// The prompt hands the cursor in world coordinates already.
bool CKvCenterStart::worldDraw(QyGiWorldDraw* draw, const QyGePoint3d& point) {
  m_cursorPoint = point;
  return drawStep(draw);
}

bool CKvCenterStart::askFirstTwo() {
  const bool centreFirst = CentreFirst(m_kind);
  KplDbgUiPrPoint first(centreFirst ? kCenterText : kStartText);
  if (first.go() != KplDbgUiPrBase::kValue) return false;
  KplDbgUiPrPoint second(centreFirst ? kStartText : kCenterText, _T(""), first.value());
  if (second.go() != KplDbgUiPrBase::kValue) return false;
  const QyGePoint3d a = ArcWorldPoint(first.value()), b = ArcWorldPoint(second.value());
  m_startPoint = centreFirst ? b : a;
  m_center = centreFirst ? a : b;
  m_radius = m_startPoint.distanceTo(m_center);
  m_startAngle = ArcAngleOf(m_startPoint - m_center);
  return true;
}

bool CKvCenterStart::askLast() {
  CString text;
  text.Format(_T("指定圆弧的%s或 [输入半径(R)]"), WordOf(m_kind));
  const QyGePoint3d base =
      KplDbgUtils::wcsToUcs(ByLength(m_kind) ? m_startPoint : m_center, nullptr);
  for (;;) {
    KplDbgUiPrPoint last(text.GetString(), _T("R"), base);
    last.setWorldDraw(this);
    const int result = last.go();
    if (result == KplDbgUiPrBase::kValue) {
      m_cursorPoint = ArcWorldPoint(last.value());
      return true;
    }
    if (result != KplDbgUiPrBase::kKeyWord) return false;
    if (!last.isKeyWordPicked(_T("R"))) continue;
    int given = 0;
    double radius = 0.0;
    if (m_radius > 0.0) {
      KplDbgUiPrDistDef ask(kRadiusText, _T(""), 3, base, m_radius);
      given = ask.go();
      radius = ask.value();
    } else {
      KplDbgUiPrDist ask(kRadiusText, _T(""), 3, base);
      given = ask.go();
      radius = ask.value();
    }
    if (given == KplDbgUiPrBase::kValue && std::isfinite(radius) && radius > 0.0) m_radius = radius;
  }
}

int CKvCenterStart::run() {
  if (!askFirstTwo() || !askLast()) return 0;
  return finishWithLastSample();
}

int CKvCenterStart::compute(QyDbArc& arc) {
  const QyGeVector3d fromCentre = m_cursorPoint - m_center;
  double endAngle = m_endAngle;
  switch (m_kind % 3) {
    case 0:
      endAngle = ArcAngleOf(fromCentre);
      break;
    case 1:
      endAngle = m_startAngle + ArcAngleOf(fromCentre);
      break;
    default: {
      const double length = m_startPoint.distanceTo(m_cursorPoint);
      if (length > 2.0 * m_radius || length == 0.0) return 0;
      endAngle = m_startAngle + length * kArcPi / (2.0 * m_radius);
      break;
    }
  }
  return store(arc, m_center, m_radius, m_startAngle, endAngle);
}

void ArcStartCenterPoint() {
  CKvCenterStart drawArc(0);
  AddArcOf(drawArc);
}
void ArcStartCenterAngle() {
  CKvCenterStart drawArc(1);
  AddArcOf(drawArc);
}
void ArcStartCenterLength() {
  CKvCenterStart drawArc(2);
  AddArcOf(drawArc);
}
void ArcCenterStartPoint() {
  CKvCenterStart drawArc(3);
  AddArcOf(drawArc);
}
void ArcCenterStartAngle() {
  CKvCenterStart drawArc(4);
  AddArcOf(drawArc);
}
void ArcCenterStartLength() {
  CKvCenterStart drawArc(5);
  AddArcOf(drawArc);
}

}  // namespace cadtools
