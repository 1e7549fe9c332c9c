/*
 * Keeps one panel for each runtime class and shows one of them at a time in the dock frame.
 * SwitchDockbarDialog finds the panel or has Make create it, hides the current one, shows the new
 * one and lays out the frame. The map owns the panels until the destructor deletes them.
 */
#include "drawcore/ui/CKvDockbarChildManager.h"

#include "drawcore/ui/CKvDockbarDialog.h"
#include "drawcore/ui/CKvDockbarManager.h"
#include "drawcore/ui/CKvDockbarSplitterWnd.h"
#include "drawcore/ui/IKvPanelHost.h"
#include "drawcore/ui/KvDockbarBaseDialog.h"

namespace {

bool Exists(const CWnd* window) { return window != nullptr && window->GetSafeHwnd() != nullptr; }

}  // namespace

CKvDockbarChildManager::~CKvDockbarChildManager() {
  for (auto& [panelClass, panel] : m_panels) delete panel;
  m_panels.clear();
  m_current = nullptr;
}

KvDockbarBaseDialog* CKvDockbarChildManager::Find(CRuntimeClass* panelClass) const {
  const auto found = m_panels.find(panelClass);
  return found != m_panels.end() ? found->second : nullptr;
}

void CKvDockbarChildManager::ShowCurrent() {
  if (Exists(m_current)) m_current->ShowWindow(SW_SHOW);
  m_manager->SetShow(true);
}

KvDockbarBaseDialog* CKvDockbarChildManager::Make(CRuntimeClass* panelClass) {
  // Without the frame's window a panel would be made as a window of its own.
  if (!Exists(m_manager->Frame())) return nullptr;
  CObject* made = panelClass->CreateObject();
  if (made == nullptr) return nullptr;
  // A runtime class can make any CObject, so the kind is checked before the static_cast below; an
  // object of another kind is deleted and not remembered.
  if (!made->IsKindOf(RUNTIME_CLASS(KvDockbarBaseDialog))) {
    delete made;
    return nullptr;
  }
  auto* panel = static_cast<KvDockbarBaseDialog*>(made);
  IKvPanelHost* owner = m_manager->Owner();
  // The control is set before createPanel, so the panel has it while its window is being made.
  panel->setKvDraw(owner != nullptr ? owner->PanelControl() : nullptr);
  // A panel that could not make its window is kept all the same: a second switch does not
  // make a second one.
  panel->createPanel(m_manager->Frame());
  m_panels[panelClass] = panel;
  return panel;
}

void CKvDockbarChildManager::SwitchDockbarDialog(CRuntimeClass* panelClass) {
  if (panelClass == nullptr) {
    if (m_current != nullptr) ShowCurrent();
    return;
  }
  if (m_current != nullptr && m_current->GetRuntimeClass() == panelClass) {
    ShowCurrent();
    return;
  }
  KvDockbarBaseDialog* panel = Find(panelClass);
  if (panel == nullptr) panel = Make(panelClass);
  // Left before anything is hidden, so a panel that cannot be made leaves the current one showing.
  if (panel == nullptr) return;
  if (Exists(m_current)) m_current->ShowWindow(SW_HIDE);
  m_current = panel;
  if (Exists(panel)) panel->ShowWindow(SW_SHOW);
  if (CKvDockbarDialog* frame = m_manager->Frame()) {
    // The frame is laid out again at its present size, because a switch of panels brings no size
    // change of its own.
    frame->SetLayoutEnabled(true);
    if (Exists(frame)) {
      RECT client;
      frame->GetClientRect(&client);
      frame->Layout(client.right - client.left, client.bottom - client.top);
    }
  }
  m_manager->SetShow(true);
}
