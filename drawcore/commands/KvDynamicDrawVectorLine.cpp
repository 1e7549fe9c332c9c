#include "drawcore/commands/KvDynamicDrawVectorLine.h"

#include <cmath>

#include "cadapi/editor/KvOsmodeObject.h"
#include "kernel/view/KvViewData.h"
#include "platform/ui/CDC.h"

KV_IMPLEMENT_DYNAMIC(KvDynamicDrawVectorLine, KvTempDisplayObject)

namespace {

// How far beyond the view a clipped end may lie: the pen's pixel then still reaches the edge.
constexpr double kClipMargin = 8.0;

// Cuts the segment to the rectangle from `low` to `high` on both axes (Liang and Barsky), so
// that a line whose ends lie far outside the view still converts to pixels the DC can hold.
// False when nothing of it lies inside.
bool ClipToView(double& x0, double& y0, double& x1, double& y1, double lowX, double lowY,
                double highX, double highY) {
  const double dx = x1 - x0;
  const double dy = y1 - y0;
  double t0 = 0.0;
  double t1 = 1.0;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x0 - lowX, highX - x0, y0 - lowY, highY - y0};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0.0) {
      if (q[i] < 0.0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0.0) {
      if (t > t1) return false;
      if (t > t0) t0 = t;
    } else {
      if (t < t0) return false;
      if (t < t1) t1 = t;
    }
  }
  const double sx = x0;
  const double sy = y0;
  x0 = sx + t0 * dx;
  y0 = sy + t0 * dy;
  x1 = sx + t1 * dx;
  y1 = sy + t1 * dy;
  return true;
}

}  // namespace

KvDynamicDrawVectorLine* KvDynamicDrawVectorLine::Find(void* displayHandle) {
  if (displayHandle == nullptr) return nullptr;
  const std::vector<KvTempDisplayObject*> found = KvTempDisplayObjectControl::Get(
      displayHandle, &KvDynamicDrawVectorLine::classKvDynamicDrawVectorLine);
  return found.empty() ? nullptr : static_cast<KvDynamicDrawVectorLine*>(found.front());
}

KvDynamicDrawVectorLine* KvDynamicDrawVectorLine::FindOrAppend(void* displayHandle) {
  if (displayHandle == nullptr) return nullptr;
  if (KvDynamicDrawVectorLine* present = Find(displayHandle)) return present;
  auto* made = new KvDynamicDrawVectorLine(displayHandle);
  // The list owns it from here on; it goes with the display.
  return KvTempDisplayObjectControl::Append(made, false) ? made : nullptr;
}

void KvDynamicDrawVectorLine::Draw(CDC* dc) {
  const KvViewData* view = GetViewData();
  if (dc == nullptr || view == nullptr) return;
  const double width = view->GetVxlong();
  const double height = view->GetVylong();
  for (const Line& line : m_lines) {
    const QyGePoint3d from = KvTempObjects::DrawingToClient(*view, line.start);
    const QyGePoint3d to = KvTempObjects::DrawingToClient(*view, line.end);
    double x0 = from.x, y0 = from.y, x1 = to.x, y1 = to.y;
    if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1))
      continue;
    if (!ClipToView(x0, y0, x1, y1, -kClipMargin, -kClipMargin, width + kClipMargin,
                    height + kClipMargin))
      continue;
    CPen pen(PS_SOLID, 1, line.colour);
    CPen* previous = dc->SelectObject(&pen);
    dc->MoveTo(static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0)));
    dc->LineTo(static_cast<int>(std::floor(x1)), static_cast<int>(std::floor(y1)));
    dc->SelectObject(previous);
  }
}
