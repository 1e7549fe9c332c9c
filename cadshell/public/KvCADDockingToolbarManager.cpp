#include "cadshell/public/KvCADDockingToolbarManager.h"

#include "cadshell/public/IKvCADDockingToolbar.h"
#include "cadshell/public/KvCADDockingToolbarWnd.h"
#include "platform/ui/AtlTypes.h"
#include "platform/ui/CXTPDockingPaneManager.h"
#include "platform/ui/WinMessage.h"

struct KvCADDockingToolbarManager::Entry {
  IKvCADDockingToolbar* toolbar = nullptr;
  int paneId = 0;
  std::unique_ptr<KvCADDockingToolbarWnd> window;
  bool tempShown = false;
};

namespace {

std::unique_ptr<KvCADDockingToolbarManager>& Instance() {
  static std::unique_ptr<KvCADDockingToolbarManager> instance;
  return instance;
}

// The frame lays its bars, panes and children out again for its present size.
void Relayout(CWnd* frame) {
  if (frame == nullptr || frame->GetSafeHwnd() == nullptr) return;
  CRect client;
  frame->GetClientRect(&client);
  frame->SendMessage(WM_SIZE, 0, MAKELPARAM(client.Width(), client.Height()));
}

}  // namespace

KvCADDockingToolbarManager::KvCADDockingToolbarManager() = default;

// The panes are the frame's, which is gone by now: only the windows given to them go.
KvCADDockingToolbarManager::~KvCADDockingToolbarManager() = default;

KvCADDockingToolbarManager* KvCADDockingToolbarManager::getInstance() {
  std::unique_ptr<KvCADDockingToolbarManager>& instance = Instance();
  if (instance == nullptr) instance.reset(new KvCADDockingToolbarManager());
  return instance.get();
}

void KvCADDockingToolbarManager::DeleteInstance() { Instance().reset(); }

bool KvCADDockingToolbarManager::Regist(IKvCADDockingToolbar* toolbar) {
  if (toolbar == nullptr) return false;
  for (const auto& entry : m_entries)
    if (entry->toolbar == toolbar || entry->toolbar->paneName() == toolbar->paneName())
      return false;
  auto entry = std::make_unique<Entry>();
  entry->toolbar = toolbar;
  entry->paneId = kFirstPaneId + static_cast<int>(m_entries.size());
  m_entries.push_back(std::move(entry));
  // A tool bar that comes after the frame made its panes gets its pane at once.
  if (m_panesMade) MakePane(*m_entries.back(), true);
  return true;
}

void KvCADDockingToolbarManager::MakePane(Entry& entry, bool loadState) {
  CRect rect(0, 0, 200, 400);
  XTPDockingPaneDirection direction = xtpPaneDockRight;
  entry.toolbar->getDefaultParam(rect, direction);
  CXTPDockingPane* pane = m_panes->CreatePane(entry.paneId, rect, direction);
  if (pane == nullptr) return;
  pane->SetTitle(entry.toolbar->paneName().GetString());
  if (!entry.toolbar->isDefaultShow()) m_panes->ClosePane(entry.paneId);
  if (loadState) m_panes->LoadState(kStateSection);
  // A pane shown from the start hears no show notification: its window comes now.
  if (!pane->IsClosed()) Attach(entry.paneId);
}

void KvCADDockingToolbarManager::CreatePane(CXTPDockingPaneManager* panes, CWnd* frame) {
  if (m_panesMade || panes == nullptr) return;
  m_panes = panes;
  m_frame = frame;
  if (panes->GetSite() == nullptr && frame != nullptr) panes->InstallDockingPanes(frame);
  m_panesMade = true;
  for (const auto& entry : m_entries) MakePane(*entry, false);
  panes->LoadState(kStateSection);
  for (const auto& entry : m_entries)
    if (CXTPDockingPane* pane = panes->FindPane(entry->paneId))
      if (!pane->IsClosed()) Attach(entry->paneId);
  Relayout(m_frame);
}

KvCADDockingToolbarManager::Entry* KvCADDockingToolbarManager::FindEntry(int paneId) const {
  for (const auto& entry : m_entries)
    if (entry->paneId == paneId) return entry.get();
  return nullptr;
}

bool KvCADDockingToolbarManager::Attach(int paneId) {
  Entry* entry = FindEntry(paneId);
  CXTPDockingPane* pane = m_panes != nullptr ? m_panes->FindPane(paneId) : nullptr;
  if (entry == nullptr || pane == nullptr || pane->IsClosed()) return false;
  if (entry->window != nullptr && entry->window->GetSafeHwnd() != nullptr) {
    // Closing the pane hid its window; showing it again brings the window back.
    entry->window->ShowWindow(SW_SHOW);
    if (pane->GetChild() != entry->window.get()) pane->Attach(entry->window.get());
    return true;
  }
  if (pane->GetSafeHwnd() == nullptr) return false;
  auto window = std::make_unique<KvCADDockingToolbarWnd>(entry->toolbar);
  if (!window->Create(pane)) return false;
  entry->window = std::move(window);
  pane->Attach(entry->window.get());
  return true;
}

bool KvCADDockingToolbarManager::SwitchShow(const CString& title) {
  const int paneId = GetPaneId(title);
  CXTPDockingPane* pane = m_panes != nullptr ? m_panes->FindPane(paneId) : nullptr;
  if (pane == nullptr) return false;
  if (pane->IsClosed()) {
    m_panes->ShowPane(paneId);
    Attach(paneId);
  } else {
    m_panes->ClosePane(paneId);
  }
  Relayout(m_frame);
  return true;
}

void KvCADDockingToolbarManager::SaveStatus(bool browserPaneActive) {
  if (m_saved || m_panes == nullptr) return;
  m_saved = true;
  if (browserPaneActive && m_tempKept) {
    // The panes are closed only for the browser pane: what the user had is what is kept.
    for (const auto& entry : m_entries)
      if (entry->tempShown) m_panes->ShowPane(entry->paneId);
    m_panes->SaveState(kStateSection);
    closePan();
    return;
  }
  m_panes->SaveState(kStateSection);
}

void KvCADDockingToolbarManager::updateTempStatus() {
  if (m_panes == nullptr) return;
  for (const auto& entry : m_entries) {
    CXTPDockingPane* pane = m_panes->FindPane(entry->paneId);
    entry->tempShown = pane != nullptr && !pane->IsClosed();
  }
  m_tempKept = true;
}

void KvCADDockingToolbarManager::closePan() {
  if (m_panes == nullptr) return;
  for (const auto& entry : m_entries) m_panes->ClosePane(entry->paneId);
  Relayout(m_frame);
}

void KvCADDockingToolbarManager::restoreTempStatus() {
  if (m_panes == nullptr || !m_tempKept) return;
  m_tempKept = false;
  for (const auto& entry : m_entries) {
    if (!entry->tempShown) continue;
    m_panes->ShowPane(entry->paneId);
    Attach(entry->paneId);
  }
  Relayout(m_frame);
}

IKvCADDockingToolbar* KvCADDockingToolbarManager::GetToolbar(int index) const {
  if (index < 0 || index >= GetToolbarCount()) return nullptr;
  return m_entries[static_cast<size_t>(index)]->toolbar;
}

int KvCADDockingToolbarManager::GetPaneId(const CString& title) const {
  for (const auto& entry : m_entries)
    if (entry->toolbar->paneName() == title) return entry->paneId;
  return 0;
}

KvCADDockingToolbarWnd* KvCADDockingToolbarManager::GetToolbarWnd(int paneId) const {
  Entry* entry = FindEntry(paneId);
  return entry != nullptr ? entry->window.get() : nullptr;
}
