/*
 * Zooms to a rectangle picked with two clicks, or with one when the first corner was given to the
 * constructor. m_waiting tells the two states apart: while it is set, a press fixes the first
 * corner and puts the band on show; once it is clear, a press zooms and finishes. Mouse moves drag
 * the band's second corner in between, and OnEndCommand gives back the cursor and the command
 * line's state.
 */
#include "drawcore/commands/TempZoomWindowMessageCommand.h"

#include "cadapi/editor/CCmdRun.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/editor/KvOsmodeObject.h"
#include "cadapi/global/KvRegenExtents.h"
#include "kernel/desktop/KvDisplayCursor.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/view/KvViewData.h"

TempZoomWindowMessageCommand::TempZoomWindowMessageCommand() : m_waiting(true) {}

TempZoomWindowMessageCommand::TempZoomWindowMessageCommand(const QyGePoint2d& firstCorner)
    : m_waiting(false) {
  m_band.firstCorner = firstCorner;
  m_band.secondCorner = firstCorner;
}

TempZoomWindowMessageCommand::~TempZoomWindowMessageCommand() { m_cursor.reset(); }

int TempZoomWindowMessageCommand::CursorKind() const { return m_cursor ? m_cursor->Kind() : 0; }

// The old cursor goes before the new one is made, so two special cursors never exist at once.
// Without a display none is shown and CursorKind gives 0.
void TempZoomWindowMessageCommand::ShowCursor(int kind) {
  m_cursor.reset();
  KvDocBase* document = GetDocument();
  void* display = document != nullptr ? document->DisplayHandle() : nullptr;
  if (display != nullptr) m_cursor = std::make_unique<KvSpecialCursor>(display, kind);
}

void TempZoomWindowMessageCommand::OnBeginCommand() {
  TempDynDisplayMessageCommand::OnBeginCommand();
  m_band.document = GetDocument();
  if (m_waiting) {
    ShowCursor(4);
    return;
  }
  ShowEntity(&m_band);
  RedrawEntity();
  ShowCursor(3);
}

BOOL TempZoomWindowMessageCommand::OnViewLButtonDown(UINT, POINT point) {
  QyGePoint2d at;
  // A point that cannot be converted is swallowed and changes nothing.
  if (!ToDrawing(point, at)) return TRUE;
  if (m_waiting) {
    // Both corners start on the click, so the band has no size until the mouse moves.
    m_band.firstCorner = at;
    m_band.secondCorner = at;
    ShowEntity(&m_band);
    RedrawEntity();
    m_waiting = false;
    ShowCursor(3);
    return TRUE;
  }
  KvDocBase* document = GetDocument();
  // Kv::ZoomW acts on the active document.
  Kv::ZoomW(m_band.firstCorner.x, m_band.firstCorner.y, at.x, at.y, nullptr);
  KvDisplay::UpdateDisplay(document, document->DisplayHandle(), nullptr, 0, 0, nullptr, 0, true,
                           false);
  SetFinished();
  return TRUE;
}

BOOL TempZoomWindowMessageCommand::OnViewLButtonUp(UINT, POINT) { return FALSE; }

BOOL TempZoomWindowMessageCommand::OnViewMouseMove(UINT, POINT point) {
  QyGePoint2d at;
  if (!ToDrawing(point, at)) return FALSE;
  // Harmless while still waiting, since the first click overwrites both corners.
  m_band.secondCorner = at;
  RedrawEntity();
  return FALSE;
}

void TempZoomWindowMessageCommand::OnEndCommand(bool forced) {
  TempDynDisplayMessageCommand::OnEndCommand(forced);
  m_cursor.reset();
  // The handler left the command line to this command, which outlived its callback.
  KvDocArx* document = dynamic_cast<KvDocArx*>(GetDocument());
  if (document != nullptr && !document->IsFastExit())
    document->GetCmdRunObject()->RestoreCmdStatus();
}
