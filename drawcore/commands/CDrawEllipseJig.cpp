/*
 * Turns each accepted cursor point of one drag into the radius ratio of the ellipse that AskAxis
 * made. Run fixes the order: axis, prompt, drag, append.
 */
#include "drawcore/commands/CDrawEllipseJig.h"

#include "cadapi/entities/QyDbEllipse.h"
#include "cadapi/global/KvGlobalInput.h"
#include "drawcore/commands/KvDrawCurveCommands.h"
#include "kernel/desktop/KvLanguage.h"

namespace {
// The drag's dynamic input: the distance from the last point.
constexpr int kDistanceInput = 0;
}  // namespace

QyEdJig::DragStatus CDrawEllipseJig::sampler() {
  QyGePoint3d point;
  const DragStatus status = AcquireCursor(point);
  if (status != kNormal) return status;
  m_ellipse->setRadiusRatio(KvDrawCurves::RadiusRatioAt(*m_ellipse, point));
  return kNormal;
}

bool CDrawEllipseJig::Run() {
  if (!AskAxis()) return false;
  Kv::qyutPrompt(Kv::GetLanguageString("ID_ELLIPSE_EP3", L"\n 指定另一条半轴长度:"));
  // A drag that ends in another way leaves the ellipse with the jig, whose destructor deletes it.
  if (KvDrawCurves::Drag(*this, 0, kDistanceInput) != kNormal) return false;
  AppendEllipse();
  return true;
}
