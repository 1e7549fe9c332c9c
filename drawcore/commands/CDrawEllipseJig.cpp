#include "drawcore/commands/CDrawEllipseJig.h"

#include "cadapi/entities/QyDbEllipse.h"
#include "cadapi/global/KvGlobalInput.h"
#include "drawcore/commands/CDrawEllipseArcJigEnt.h"
#include "drawcore/commands/KvDrawCurveCommands.h"
#include "drawcore/commands/KvDrawShapeCommands.h"
#include "kernel/desktop/KvLanguage.h"

namespace {
// The drag's dynamic input: the distance from the last point.
constexpr int kDistanceInput = 0;
}  // namespace

CDrawEllipseJig::CDrawEllipseJig() : m_preview(std::make_unique<CDrawEllipseArcJigEnt>()) {}

CDrawEllipseJig::~CDrawEllipseJig() { delete m_ellipse; }

QyEdJig::DragStatus CDrawEllipseJig::sampler() {
  QyGePoint3d point;
  const DragStatus status = acquirePoint(point, nullptr, KvDrawShapes::kPickEndsDrag);
  if (status != kNormal) return status;
  if (m_ellipse == nullptr) return kCancel;
  m_preview->cursor = point;
  m_preview->showRadius = true;
  m_ellipse->setRadiusRatio(KvDrawCurves::RadiusRatioAt(*m_ellipse, point));
  return kNormal;
}

bool CDrawEllipseJig::update() { return KvDrawShapes::JigUpdate(); }

QyDbEntity* CDrawEllipseJig::entity() const { return m_preview.get(); }

bool CDrawEllipseJig::Run() {
  QyGePoint3d second;
  m_ellipse = KvDrawCurves::AskEllipseAxis(second);
  if (m_ellipse == nullptr) return false;
  m_preview->ellipse = m_ellipse;
  m_preview->cursor = second;
  m_preview->showRadius = true;
  Kv::qyutPrompt(Kv::GetLanguageString("ID_ELLIPSE_EP3", L"\n 指定另一条半轴长度:"));
  if (KvDrawCurves::Drag(*this, 0, kDistanceInput) != kNormal) return false;
  QyDbEllipse* ellipse = m_ellipse;
  m_ellipse = nullptr;
  m_preview->ellipse = nullptr;
  KvDrawCurves::Append(ellipse);
  return true;
}
