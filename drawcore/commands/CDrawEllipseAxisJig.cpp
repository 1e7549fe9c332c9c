/*
 * Takes an ellipse from the two-point axis prompt through a cursor-driven preview to the drawing.
 * AskAxis has to succeed before a drag, since it fills m_ellipse and hands the preview the same
 * pointer. AppendEllipse ends that sharing; an ellipse that never gets so far is deleted with the
 * jig.
 */
#include "drawcore/commands/CDrawEllipseAxisJig.h"

#include "cadapi/entities/QyDbEllipse.h"
#include "drawcore/commands/CDrawEllipseArcJigEnt.h"
#include "drawcore/commands/KvDrawCurveCommands.h"
#include "drawcore/commands/KvDrawShapeCommands.h"

CDrawEllipseAxisJig::CDrawEllipseAxisJig() : m_preview(std::make_unique<CDrawEllipseArcJigEnt>()) {}

CDrawEllipseAxisJig::~CDrawEllipseAxisJig() { delete m_ellipse; }

bool CDrawEllipseAxisJig::update() { return KvDrawShapes::JigUpdate(); }

QyDbEntity* CDrawEllipseAxisJig::entity() const { return m_preview.get(); }

bool CDrawEllipseAxisJig::AskAxis() {
  QyGePoint3d second;
  m_ellipse = KvDrawCurves::AskEllipseAxis(second);
  if (m_ellipse == nullptr) return false;
  m_preview->ellipse = m_ellipse;
  m_preview->cursor = second;
  m_preview->showRadius = true;
  return true;
}

QyEdJig::DragStatus CDrawEllipseAxisJig::AcquireCursor(QyGePoint3d& point) {
  const DragStatus status = acquirePoint(point, nullptr, KvDrawShapes::kPickEndsDrag);
  if (status != kNormal) return status;
  if (m_ellipse == nullptr) return kCancel;
  m_preview->cursor = point;
  m_preview->showRadius = true;
  return kNormal;
}

void CDrawEllipseAxisJig::AppendEllipse() {
  QyDbEllipse* ellipse = m_ellipse;
  // Both pointers are cleared before the append, so the destructor cannot delete an ellipse handed
  // to the drawing.
  m_ellipse = nullptr;
  m_preview->ellipse = nullptr;
  KvDrawCurves::Append(ellipse);
}
