/*
 * Creates and owns the property dialog and splitter of one host window.
 */
#include "drawcore/ui/CPropManager.h"

#include "drawcore/ui/CPropDialog.h"
#include "drawcore/ui/CPropWindowSplitterWnd.h"
#include "drawcore/ui/IKvPanelHost.h"

CPropManager::CPropManager() = default;

CPropManager::~CPropManager() {
  // The dialog goes first; left to the members' reverse order, the splitter would.
  m_dialog.reset();
  m_splitter.reset();
}

bool CPropManager::CreateWindows(IKvPanelHost* owner, const RECT& client, HCURSOR cursor) {
  m_owner = owner;
  CWnd* parent = owner != nullptr ? owner->PanelWindow() : nullptr;
  if (parent == nullptr || parent->GetSafeHwnd() == nullptr) return false;
  m_dialog = std::make_unique<CPropDialog>();
  m_dialog->SetControl(owner->PanelControl());
  if (!m_dialog->Create(parent)) m_dialog.reset();
  m_splitter = std::make_unique<CPropWindowSplitterWnd>(this);
  m_splitter->SetCursorHandle(cursor);
  if (!m_splitter->Create(parent, client)) m_splitter.reset();
  // When only one window could be made, it is kept and the result is still false.
  return m_dialog && m_splitter;
}
