/*
 * Owns the windows and panels of one dock bar, switches them between shown and hidden, and finds
 * the bar that belongs to a control. Each manager enters itself in a process-wide list when
 * constructed and leaves it first thing when destroyed, so Of meets no dead entries. CreateWindows
 * must run before Of can find the bar, because the match goes through the owner.
 */
#include "drawcore/ui/CKvDockbarManager.h"

#include <algorithm>
#include <vector>

#include "drawcore/ui/CKvDockbarChildManager.h"
#include "drawcore/ui/CKvDockbarDialog.h"
#include "drawcore/ui/CKvDockbarSplitterWnd.h"
#include "drawcore/ui/IKvPanelHost.h"

namespace {

// The live dock bars, so that a database event of a document finds its control's panels.
std::vector<CKvDockbarManager*>& Live() {
  static std::vector<CKvDockbarManager*> live;
  return live;
}

bool Exists(const CWnd* window) { return window != nullptr && window->GetSafeHwnd() != nullptr; }

}  // namespace

CKvDockbarManager::CKvDockbarManager()
    : m_children(std::make_unique<CKvDockbarChildManager>(this)) {
  Live().push_back(this);
}

CKvDockbarManager::~CKvDockbarManager() {
  Live().erase(std::remove(Live().begin(), Live().end(), this), Live().end());
  // The panels' windows are children of the frame: they go first.
  m_children.reset();
  m_frame.reset();
  m_splitter.reset();
}

bool CKvDockbarManager::CreateWindows(IKvPanelHost* owner, const RECT& client, HCURSOR cursor) {
  // Stored before the frame is made, because the frame's Create reads Owner() to find its control.
  m_owner = owner;
  CWnd* parent = owner != nullptr ? owner->PanelWindow() : nullptr;
  if (!Exists(parent)) return false;
  m_frame = std::make_unique<CKvDockbarDialog>(this);
  if (!m_frame->Create(parent)) m_frame.reset();
  m_splitter = std::make_unique<CKvDockbarSplitterWnd>(this);
  m_splitter->SetCursorHandle(cursor);
  if (!m_splitter->Create(parent, client)) m_splitter.reset();
  // Enabled only after both creations, so a WM_SIZE sent during them places nothing.
  if (m_frame) m_frame->SetLayoutEnabled(true);
  // If one window fails the other is kept, so callers of Frame() and Splitter() must test each for
  // null.
  return m_frame && m_splitter;
}

void CKvDockbarManager::SetShow(bool show) {
  if (IsShown() == show) return;
  // Set before the relayout, so the owner already sees the new IsShown() while placing its
  // windows.
  m_shown = show ? 1 : 0;
  const int command = show ? SW_SHOW : SW_HIDE;
  if (Exists(m_frame.get())) m_frame->ShowWindow(command);
  if (Exists(m_splitter.get())) m_splitter->ShowWindow(command);
  RelayoutOwner();
}

void CKvDockbarManager::RelayoutOwner() {
  if (m_owner == nullptr) return;
  m_owner->LayoutChildWindows();
  m_owner->RedrawAll();
}

CKvDockbarManager* CKvDockbarManager::Of(COcxDlg* control) {
  if (control == nullptr) return nullptr;
  for (CKvDockbarManager* manager : Live())
    if (manager->m_owner != nullptr && manager->m_owner->PanelControl() == control) return manager;
  return nullptr;
}
