/*
 * Runs the magnifier: it opens the frame, sets the view's cursor, and then creates the rectangle
 * cursor with a size read from the frame. Mouse moves and view changes only mark the frame and its
 * client for repainting. The end decides whether the default cursor comes back, and takes the
 * frame down last.
 */
#include "drawcore/commands/TempMagnifyingGlassCommand.h"

#include "cadapi/editor/KvDocArx.h"
#include "drawcore/commands/CMagnifyingGlassClientDialog.h"
#include "drawcore/commands/CMagnifyingGlassDialog.h"
#include "drawcore/commands/KvResourcesManager.h"
#include "drawcore/commands/KvSpecialCursorForCoustomRect.h"
#include "drawcore/commands/ViewCursorManager.h"
#include "drawcore/core/KvDrawData.h"

TempMagnifyingGlassCommand::TempMagnifyingGlassCommand() = default;

TempMagnifyingGlassCommand::~TempMagnifyingGlassCommand() {
  // A cursor is still here only when the command is destroyed without OnEndCommand having released
  // it.
  if (m_cursor) m_cursor->SetNoRestore();
  m_cursor.reset();
}

CMagnifyingGlassDialog* TempMagnifyingGlassCommand::Dialog() const {
  return static_cast<CMagnifyingGlassDialog*>(Frame());
}

void TempMagnifyingGlassCommand::OnBeginCommand() {
  KvDocArx* document = Document();
  if (document == nullptr) return;
  const double factor = KvDrawData::Get().magnifyingClassScale;
  // Without a frame the cursors stay untouched, since the size below is asked of the dialog.
  if (!OpenFrame(std::make_unique<CMagnifyingGlassDialog>(document, factor, this))) return;
  if (ViewCursorManager* cursors = ViewCursorManager::Of(document)) {
    const KvResourcesManager* resources = KvDrawData::Get().resourcesManager;
    cursors->SetCurrentCursor(resources != nullptr ? resources->GetResource(kMagnifierCursor)
                                                   : nullptr);
    cursors->OnSetCursor();
  }
  int width = 0, height = 0;
  Dialog()->MagnifiedSize(width, height);
  m_cursor =
      std::make_unique<KvSpecialCursorForCoustomRect>(document->DisplayHandle(), width, height);
}

void TempMagnifyingGlassCommand::OnEndCommand(bool forced) {
  KvDocArx* document = Document();
  const bool leaving = document == nullptr || document->IsFastExit();
  m_restored = false;
  // The frame's close box counts as the user's own end: with forced true and IsClosedByFrame()
  // true the default cursor is still restored, unless the document is leaving.
  if (leaving || (forced && !IsClosedByFrame())) {
    if (m_cursor) m_cursor->SetNoRestore();
  } else if (ViewCursorManager* cursors = ViewCursorManager::Of(document)) {
    cursors->RestoreDefaultCursor();
    cursors->OnSetCursor();
    m_restored = true;
  }
  // The cursor is destroyed here, so SetNoRestore() has to be called before this point.
  m_cursor.reset();
  CloseFrame();
}

BOOL TempMagnifyingGlassCommand::OnViewMouseMove(UINT, POINT) {
  OnViewChanged();
  return FALSE;
}

void TempMagnifyingGlassCommand::OnViewChanged() {
  if (CMagnifyingGlassDialog* dialog = Dialog())
    if (dialog->GetSafeHwnd() != nullptr) {
      // Invalidate only marks the window for painting, so several quick moves can end in one
      // repaint.
      dialog->Invalidate();
      if (CDialog* view = dialog->Client()) view->Invalidate();
    }
}
