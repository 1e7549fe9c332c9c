#include "plugins/sampleapp/CDrawFixRect.h"

#include <cmath>
#include <cstdlib>

#include "drawcore/control/KvDraw.h"
#include "platform/ui/CDC.h"

namespace {

// Far beyond any view, and small enough that sums of two stay in an int.
constexpr double kFarthest = 1e9;

// A pixel coordinate cut toward zero; one beyond the farthest (or NaN) is held there.
int32_t Truncated(double value) {
  if (std::isnan(value)) return 0;
  return static_cast<int32_t>(std::fmax(-kFarthest, std::fmin(kFarthest, value)));
}

}  // namespace

CDrawFixRect::~CDrawFixRect() {
  if (m_registered) KvDraw::UnRegistDynamicDrawObject(this, 0);
}

void CDrawFixRect::SetCorners(double x1, double y1, double x2, double y2) {
  m_width = std::abs(Truncated(x2) - Truncated(x1));
  m_height = std::abs(Truncated(y2) - Truncated(y1));
  m_visible = true;
  m_centre = QyGePoint3d((x2 - x1) * 0.5 + x1, (y2 - y1) * 0.5 + y1, 0);
}

void CDrawFixRect::Draw(CDC* dc) {
  if (dc == nullptr || !m_visible) return;
  const int cx = Truncated(m_centre.x);
  const int cy = Truncated(m_centre.y);
  const int hw = m_width / 2;
  const int hh = m_height / 2;
  CPen pen(PS_SOLID, 1, RGB(255, 0, 0));
  CPen* old = dc->SelectObject(&pen);
  dc->MoveTo(cx - hw, cy - hh);
  dc->LineTo(cx - hw, cy + hh);
  dc->LineTo(cx + hw, cy + hh);
  dc->LineTo(cx + hw, cy - hh);
  dc->LineTo(cx - hw, cy - hh);
  dc->SelectObject(old);
}
