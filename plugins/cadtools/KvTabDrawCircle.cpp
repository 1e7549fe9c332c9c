#include "plugins/cadtools/KvTabDrawCircle.h"

#include <cmath>

#include "drawcore/control/KvDraw.h"
#include "platform/ui/CDC.h"

namespace {

constexpr int kRadius = 100;
constexpr int kPoints = 4 * kRadius;

}  // namespace

KvTabDrawCircle::KvTabDrawCircle(COcxDlg* control) : KvTabDraw(control) {}

QyGePoint3d KvTabDrawCircle::CentreOf(const Corners& corners) {
  const QyGePoint3d& low = corners[1];
  const QyGePoint3d& high = corners[2];
  const int width = static_cast<int>(high.x - low.x);
  const int height = static_cast<int>(high.y - low.y);
  return QyGePoint3d(low.x + width / 2, low.y + height / 2, 0);
}

void KvTabDrawCircle::Draw(CDC* dc) {
  if (dc == nullptr || m_shown == 0 || !PanelShownFor(GetOcxHandle())) return;
  const QyGePoint3d centre = m_useStored ? m_centre : CentreOf(entityCorners());
  const CPoint at = KvDraw::DocToViewCoord(GetOcxHandle(), centre);
  CPen yellow(PS_SOLID, 1, RGB(255, 255, 0));
  CPen* old = dc->SelectObject(&yellow);
  POINT p[kPoints];
  for (int d = 0; d < kRadius; ++d) {
    const float e = std::sqrt(static_cast<float>(kRadius * kRadius) - static_cast<float>(d * d));
    const auto x = [&](int sign) { return static_cast<LONG>(at.x + sign * d); };
    const auto y = [&](float offset) { return static_cast<LONG>(at.y + offset); };
    p[d] = POINT{x(1), y(e)};
    p[2 * kRadius - 1 - d] = POINT{x(1), y(-e)};
    p[2 * kRadius + d] = POINT{x(-1), y(-e)};
    p[kPoints - 1 - d] = POINT{x(-1), y(e)};
  }
  dc->MoveTo(p[0].x, p[0].y);
  for (int i = 1; i < kPoints; ++i) dc->LineTo(p[i].x, p[i].y);
  dc->LineTo(p[0].x, p[0].y);
  // The arrow: its shaft from the lower right, its two barbs, all from the centre.
  const POINT ends[] = {p[70], POINT{p[90].x - 60, p[60].y - 60},
                        POINT{p[80].x - 60, p[40].y - 60}};
  for (const POINT& end : ends) {
    dc->MoveTo(at.x, at.y);
    dc->LineTo(end.x, end.y);
  }
  dc->SelectObject(old);
}
