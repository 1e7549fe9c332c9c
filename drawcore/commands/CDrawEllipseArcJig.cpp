#include "drawcore/commands/CDrawEllipseArcJig.h"

#include "cadapi/entities/QyDbEllipse.h"
#include "cadapi/global/KvGlobalInput.h"
#include "drawcore/commands/KvDrawCurveCommands.h"
#include "kernel/desktop/KvLanguage.h"

namespace {
// The drags' dynamic input: the distance from the last point.
constexpr int kDistanceInput = 0;
}  // namespace

QyEdJig::DragStatus CDrawEllipseArcJig::sampler() {
  QyGePoint3d point;
  const DragStatus status = AcquireCursor(point);
  if (status != kNormal) return status;
  if (m_mode == kRadiusRatio) {
    m_ellipse->setRadiusRatio(KvDrawCurves::RadiusRatioAt(*m_ellipse, point));
    return kNormal;
  }
  // Counter-clockwise in the XY plane from the major axis to the cursor's direction.
  const double angle =
      (point - m_ellipse->center()).angleTo(m_ellipse->majorAxis(), -QyGeVector3d::kZAxis);
  if (m_mode == kStartAngle)
    m_ellipse->setStartAngle(angle);
  else
    m_ellipse->setEndAngle(angle);
  return kNormal;
}

bool CDrawEllipseArcJig::Run() {
  if (!AskAxis()) return false;
  struct Step {
    Mode mode;
    const char* key;
    const wchar_t* text;
  };
  for (const Step& step : {Step{kRadiusRatio, "ID_ELLIPSE_EP3", L"\n 指定另一条半轴长度:"},
                           Step{kStartAngle, "ID_ELLIPSE_EP4", L"\n 指定起始角度:"},
                           Step{kEndAngle, "ID_ELLIPSE_EP5", L"\n 指定终止角度:"}}) {
    m_mode = step.mode;
    Kv::qyutPrompt(Kv::GetLanguageString(step.key, step.text));
    if (KvDrawCurves::Drag(*this, 1, kDistanceInput) != kNormal) return false;
  }
  AppendEllipse();
  return true;
}
