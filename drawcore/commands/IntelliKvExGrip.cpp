/*
 * Tracks the mouse over the extended grip frame and turns a click on a handle into the
 * "GridEditEx" command. Each move is hit-tested through KvExGripOpt: a new kind of handle goes to
 * ShowHoverFocus, a miss goes to ClearHoverFocus, and moves on the same handle add up until they
 * release it. The first hover saves the view's cursor and ClearHoverFocus gives it back, so each
 * hover has to end there. A click stores the handle in m_picked before the command is sent,
 * because the drag reads it from there.
 */
#include "drawcore/commands/IntelliKvExGrip.h"

#include <cmath>

#include "cadapi/editor/KvDocArx.h"
#include "cadapi/editor/KvOsmodeObject.h"
#include "cadapi/editor/QyApDocManager.h"
#include "drawcore/commands/IntelliCmdDocData.h"
#include "drawcore/commands/IntelliCmdDocDataContainer.h"
#include "drawcore/commands/IntelliGridEdit.h"
#include "drawcore/commands/KvDocumentControl.h"
#include "drawcore/commands/KvExGripFocusObject.h"
#include "drawcore/commands/KvExGripObject.h"
#include "drawcore/commands/KvExGripOpt.h"
#include "drawcore/commands/KvGripFunctions.h"
#include "drawcore/commands/KvResourcesManager.h"
#include "drawcore/commands/ViewCursorManager.h"
#include "drawcore/core/KvDrawData.h"
#include "kernel/core/KvKernel.h"
#include "kernel/desktop/KvDisplayCursor.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/display/KvDocBase.h"
#include "kernel/view/KvViewData.h"

namespace {
// Marks "no anchor" and is compared exactly, so it must equal the initial anchor values in the
// class.
constexpr double kNoAnchor = -100.0;
// The special cursor shown while a handle is hovered.
constexpr int kHoverSpecialCursor = 3;

void ShowCursor(KvDocBase* document, HCURSOR cursor) {
  if (ViewCursorManager* manager = ViewCursorManager::Of(document))
    manager->SetCurrentCursor(cursor);
  if (auto* arx = dynamic_cast<KvDocArx*>(document)) arx->SetCursor(cursor);
}
}  // namespace

IntelliKvExGrip::IntelliKvExGrip(KvDocBase* document) : IIntelliCmd(document) {
  m_picked.offset = QyGeVector3d(0.0, 0.0, 0.0);
}

// Defined here because the header only declares KvSpecialCursor, and deleting it needs the full
// type. The highlight is not deleted, since the display list owns it.
IntelliKvExGrip::~IntelliKvExGrip() { m_specialCursor.reset(); }

BOOL IntelliKvExGrip::OnViewMouseMove(UINT flags, POINT point) {
  // The QyGePoint2d argument selects the other overload, so this does not call itself.
  return OnViewMouseMove(flags, QyGePoint2d(point.x, point.y)) != 0 ? TRUE : FALSE;
}

BOOL IntelliKvExGrip::OnViewLButtonDown(UINT flags, POINT point) {
  return OnViewLButtonDown(flags, QyGePoint2d(point.x, point.y)) != 0 ? TRUE : FALSE;
}

void IntelliKvExGrip::Repaint() {
  KvDocBase* document = GetDocument();
  if (document == nullptr) return;
  KvDisplay::UpdateDisplay(document, document->DisplayHandle(), nullptr, 0, 0, nullptr, 0, true,
                           false);
}

void IntelliKvExGrip::ShowHoverFocus(const ExGripHandle& handle, const ExGripCorners& corners) {
  KvDocBase* document = GetDocument();
  if (document == nullptr || document->DisplayHandle() == nullptr) return;
  void* view = document->DisplayHandle();
  // The old highlight leaves the list before the new one is made, so at most one is shown. From
  // here until the next assignment m_focus must not be used.
  if (m_focus != nullptr)
    KvTempDisplayObjectControl::Del(view, &KvExGripFocusObject::classKvExGripFocusObject);
  m_focus = new KvExGripFocusObject(view, handle, corners);
  // The list owns the highlight; a refused append has deleted it already.
  if (!KvTempDisplayObjectControl::Append(m_focus, false)) m_focus = nullptr;
  Repaint();
  m_offsetX = m_offsetY = 0.0;
  // The anchor is where the handle shows, in view pixels, as the cursor is.
  m_anchorX = m_anchorY = kNoAnchor;
  // Without view data the anchor stays unset, and later moves on this handle pass on to the next
  // handler.
  if (KvViewData* data = KvDisplay::TraitsViewData(view)) {
    const QyGePoint2d at = HandleDisplayPoint2d(*data, handle);
    const QyGePoint3d pixel = KvTempObjects::DrawingToClient(*data, QyGePoint3d(at.x, at.y, 0.0));
    m_anchorX = pixel.x;
    m_anchorY = pixel.y;
  }
  // Saved once per hover. Going straight from one handle to another would otherwise store the
  // first handle's cursor as the one to restore.
  if (!m_cursorSaved) {
    ViewCursorManager* manager = ViewCursorManager::Of(document);
    m_savedCursor = manager != nullptr ? manager->CurrentCursor() : nullptr;
    m_cursorSaved = true;
  }
  if (m_specialCursor == nullptr)
    m_specialCursor = std::make_unique<KvSpecialCursor>(view, kHoverSpecialCursor);
  const KvExGripObject* frame = KvExGripOpt(document).GetExGripObject();
  // The angle of the handle about the frame's centre lets the cursor follow a turned frame; it is
  // 0 when there is no frame.
  const double phi =
      frame != nullptr ? FrameCentreAngle(frame->Corners(), QyGePoint2d(handle.x, handle.y)) : 0.0;
  m_cursorKind = GetExGripCursorKind(handle.kind, phi);
  KvResourcesManager* resources = KvDrawData::Get().resourcesManager;
  ShowCursor(document, resources != nullptr ? resources->GetResource(m_cursorKind) : nullptr);
}

void IntelliKvExGrip::ClearHoverFocus() {
  KvDocBase* document = GetDocument();
  if (m_focus != nullptr) {
    if (document != nullptr)
      KvTempDisplayObjectControl::Del(document->DisplayHandle(),
                                      &KvExGripFocusObject::classKvExGripFocusObject);
    m_focus = nullptr;
    Repaint();
    m_offsetX = m_offsetY = m_anchorX = m_anchorY = kNoAnchor;
  }
  // Tested apart from m_focus, because a refused append leaves no highlight but has still changed
  // the cursor.
  if (m_cursorSaved) {
    ViewCursorManager* manager = ViewCursorManager::Of(document);
    HCURSOR cursor = m_savedCursor;
    // A null saved cursor means none was known at the time, so the manager's default is used.
    if (cursor == nullptr && manager != nullptr) cursor = manager->DefaultCursor();
    ShowCursor(document, cursor);
    m_cursorSaved = false;
    m_savedCursor = nullptr;
  }
  m_specialCursor.reset();
}

int64_t IntelliKvExGrip::OnViewMouseMove(UINT, const QyGePoint2d& cursor) {
  KvDocBase* document = GetDocument();
  KvExGripOpt frames(document);
  const KvExGripObject* frame = frames.GetExGripObject();
  if (frame == nullptr) return 0;
  ExGripHandle hit;
  if (!frames.HitTest(cursor, hit)) {
    ClearHoverFocus();
    return 0;
  }
  // Handles are told apart by kind alone. After a refused append m_focus is null, so the next move
  // tries to show the highlight again.
  if (m_focus == nullptr || m_focus->Handle().kind != hit.kind) {
    ShowHoverFocus(hit, frame->Corners());
    return 1;
  }
  // The same handle: a small push keeps it; one past half a box lets it go.
  if (m_anchorX == kNoAnchor) return 0;
  if (cursor.x == m_anchorX && cursor.y == m_anchorY) return 0;
  // Each move adds its distance from the whole-pixel anchor. With a grip size of 10, h is 6; for
  // an anchor at 200.6, moves to 203 add 3 each, so the sums 3 and 6 still hold and 9 lets go.
  m_offsetX += cursor.x - std::trunc(m_anchorX);
  m_offsetY += cursor.y - std::trunc(m_anchorY);
  const int h = GetGripSize(document->DisplayHandle(), document) / 2 + 1;
  if (std::abs(m_offsetX) > h || std::abs(m_offsetY) > h)
    m_offsetX = m_offsetY = m_anchorX = m_anchorY = kNoAnchor;
  return 1;
}

int64_t IntelliKvExGrip::OnViewLButtonDown(UINT, const QyGePoint2d& cursor) {
  KvDocBase* document = GetDocument();
  if (document == nullptr) return 0;
  // Done before the hit test, so even a click that misses every handle activates the document.
  if (KvDocumentControl::ControlOf(document) != nullptr) Kv::SetActiveDoc(document);
  ExGripHandle hit;
  if (!KvExGripOpt(document).HitTest(cursor, hit)) return 0;
  m_picked = hit;
  ClearHoverFocus();
  if (auto* arx = dynamic_cast<KvDocArx*>(document)) {
    // The plain grips may show a highlight of their own, which must not stay on during this drag.
    if (IntelliCmdDocData* data = IntelliCmdDocDataContainer::Get().docData(arx->QyApDoc()))
      if (data->GridEdit() != nullptr) data->GridEdit()->ClearHoverFocus();
    Kv::qyDocManager()->sendStringToExecute(arx->QyApDoc(), _T("GridEditEx"), true, false, false);
  }
  // A hit consumes the click even if the document is no KvDocArx and no command was sent.
  return 1;
}
