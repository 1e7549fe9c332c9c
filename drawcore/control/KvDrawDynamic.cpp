// The static face's graphics over a control's view: the hosts' dynamic draw objects and the
// control's temporary vector lines.
#include <cmath>

#include "drawcore/commands/CKvDrawDynamicDrawObject.h"
#include "drawcore/commands/CKvDrawDynamicDrawObjectImp.h"
#include "drawcore/commands/KvDynamicDrawVectorLine.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDlgObjectAlloc.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "kernel/display/KvDisplay.h"

namespace {

// The circle figure: the radius and the arrowhead's two sides (radians), the arrowhead's length
// over the radius, and the polygon's step and last angle (a little over a full turn, so that
// the last point lies at a full turn whatever the rounding).
constexpr double kRadiusAngle = 0.78539816339744830962;
constexpr double kArrowFirst = 0.34557519189487723;
constexpr double kArrowSecond = 1.2220795422464295;
constexpr double kArrowLength = 0.18;
constexpr double kPolygonStep = 3.14159265358979323846 / 10.0;
constexpr double kPolygonLast = 6.293185307179586;

void* DisplayOf(COcxDlg* control) {
  return control != nullptr ? control->GetDocument()->DisplayHandle() : nullptr;
}

// A host may keep its object past the control it was made for: only a live control is asked.
COcxDlg* LiveControlOf(const CKvDrawDynamicDrawObject* object) {
  COcxDlg* control = object->GetOcxHandle();
  return COcxDlgObjectAlloc::Get().Contains(control) ? control : nullptr;
}

bool Finite(const QyGePoint3d& p) {
  return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

QyGePoint3d Polar(const QyGePoint3d& centre, double angle, double length) {
  return QyGePoint3d(centre.x + length * std::cos(angle), centre.y + length * std::sin(angle), 0.0);
}

}  // namespace

void KvDraw::RegistDynamicDrawObject(CKvDrawDynamicDrawObject* object, int update) {
  if (object == nullptr || LiveControlOf(object) == nullptr) return;
  CKvDrawDynamicDrawObjectImp* imp = object->ImpForCurrentDisplay();
  if (imp->GetDisplayHandle() == nullptr) return;
  // The host keeps the object: the list only draws it.
  KvTempDisplayObjectControl::Append(imp, true);
  if (update != 0) UpdateDisplay(object->GetOcxHandle());
}

void KvDraw::UnRegistDynamicDrawObject(CKvDrawDynamicDrawObject* object, int update) {
  if (object == nullptr) return;
  KvTempDisplayObjectControl::Del(object->Imp());
  if (update == 0) return;
  COcxDlg* control = LiveControlOf(object);
  if (control != nullptr && SuddenExit(control) == 0) UpdateDisplay(control);
}

bool KvDraw::DrawVectorLine(COcxDlg* control, const QyGePoint3d& start, const QyGePoint3d& end,
                            COLORREF colour, int update) {
  void* display = DisplayOf(control);
  // A point that is not finite has no pixel.
  if (display == nullptr || !Finite(start) || !Finite(end)) return false;
  KvDynamicDrawVectorLine* lines = KvDynamicDrawVectorLine::FindOrAppend(display);
  if (lines == nullptr) return false;
  lines->Add(KvDynamicDrawVectorLine::Line{start, end, colour});
  KvDisplay::InvalidateTempObjectBufer(display);
  if (update != 0) UpdateDisplay(control);
  return true;
}

bool KvDraw::DrawVectorCircle(COcxDlg* control, const QyGePoint3d& centre, double radius,
                              COLORREF colour, int update) {
  if (DisplayOf(control) == nullptr || !Finite(centre)) return false;
  if (!std::isfinite(radius) || !(radius > 0.0)) return false;
  // Every point of the figure must be finite too.
  if (!std::isfinite(std::fabs(centre.x) + radius) || !std::isfinite(std::fabs(centre.y) + radius))
    return false;
  const QyGePoint3d middle(centre.x, centre.y, 0.0);
  const QyGePoint3d tip = Polar(middle, kRadiusAngle, radius);
  DrawVectorLine(control, middle, tip, colour, 0);
  DrawVectorLine(control, middle, Polar(middle, kArrowFirst, kArrowLength * radius), colour, 0);
  DrawVectorLine(control, middle, Polar(middle, kArrowSecond, kArrowLength * radius), colour, 0);
  // From the radius's end a chord to the point at angle 0, then round the circle.
  QyGePoint3d previous = tip;
  for (int i = 0; i * kPolygonStep <= kPolygonLast; ++i) {
    const QyGePoint3d next = Polar(middle, i * kPolygonStep, radius);
    DrawVectorLine(control, previous, next, colour, 0);
    previous = next;
  }
  if (update != 0) UpdateDisplay(control);
  return true;
}

void KvDraw::ClearVectorLine(COcxDlg* control, int update) {
  if (control == nullptr) control = GetCurOcxHandle();
  void* display = DisplayOf(control);
  KvDynamicDrawVectorLine* lines = KvDynamicDrawVectorLine::Find(display);
  if (lines == nullptr) return;
  lines->Clear();
  KvDisplay::InvalidateTempObjectBufer(display);
  if (update != 0) UpdateDisplay(control);
}
