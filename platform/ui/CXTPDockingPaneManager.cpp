#include "platform/ui/CXTPDockingPaneManager.h"

#include <algorithm>
#include <cwchar>

#include "platform/ui/WinMessage.h"
#include "platform/win/Profile.h"

namespace {

bool Across(XTPDockingPaneDirection d) { return d == xtpPaneDockLeft || d == xtpPaneDockRight; }

std::wstring KeyOf(int id) { return L"Pane" + std::to_wstring(id); }

// "direction,size,shown" as SaveState writes it; false for anything else.
bool ParseState(const std::wstring& text, int& direction, int& size, int& shown) {
  wchar_t tail = 0;
  if (std::swscanf(text.c_str(), L"%d,%d,%d%lc", &direction, &size, &shown, &tail) != 3)
    return false;
  return direction >= xtpPaneDockLeft && direction <= xtpPaneDockBottom && size > 0 &&
         size <= XTPBarMetrics::kMaxItemWidth && (shown == 0 || shown == 1);
}

}  // namespace

CXTPDockingPaneManager::~CXTPDockingPaneManager() = default;

CXTPDockingPane* CXTPDockingPaneManager::CreatePane(int id, const RECT& rect,
                                                    XTPDockingPaneDirection direction) {
  if (FindPane(id) != nullptr || direction < xtpPaneDockLeft || direction > xtpPaneDockBottom)
    return nullptr;
  const CRect r(rect);
  auto pane = std::make_unique<CXTPDockingPane>(this, id, direction, 0);
  pane->SetSize(Across(direction) ? r.Width() : r.Height());
  if (m_site != nullptr && m_site->GetSafeHwnd() != nullptr)
    pane->CreateEx(0, _T("XTPDockingPane"), nullptr, WS_CHILD | WS_VISIBLE, RECT{0, 0, 0, 0},
                   m_site, static_cast<UINT>(id));
  m_panes.push_back(std::move(pane));
  return m_panes.back().get();
}

CXTPDockingPane* CXTPDockingPaneManager::GetPaneAt(int index) const {
  if (index < 0 || index >= GetPaneCount()) return nullptr;
  return m_panes[static_cast<size_t>(index)].get();
}

CXTPDockingPane* CXTPDockingPaneManager::FindPane(int id) const {
  for (const auto& pane : m_panes)
    if (pane->GetID() == id) return pane.get();
  return nullptr;
}

CXTPDockingPane* CXTPDockingPaneManager::FindPane(LPCTSTR title) const {
  if (title == nullptr) return nullptr;
  for (const auto& pane : m_panes)
    if (pane->GetTitle() == title) return pane.get();
  return nullptr;
}

void CXTPDockingPaneManager::ShowPane(int id) {
  if (CXTPDockingPane* pane = FindPane(id)) {
    pane->m_closed = FALSE;
    if (pane->GetSafeHwnd() != nullptr) pane->ShowWindow(SW_SHOW);
    if (m_site != nullptr && m_site->GetSafeHwnd() != nullptr) {
      ::SendMessage(m_site->GetSafeHwnd(), XTPWM_DOCKINGPANE_NOTIFY, XTP_DPN_SHOWWINDOW,
                    reinterpret_cast<LPARAM>(pane));
    }
  }
}

void CXTPDockingPaneManager::ClosePane(int id) {
  CXTPDockingPane* pane = FindPane(id);
  if (pane == nullptr) return;
  pane->m_closed = TRUE;
  pane->m_rect = CRect();
  if (pane->GetSafeHwnd() != nullptr) pane->ShowWindow(SW_HIDE);
  if (pane->m_child != nullptr && pane->m_child->GetSafeHwnd() != nullptr)
    pane->m_child->ShowWindow(SW_HIDE);
}

BOOL CXTPDockingPaneManager::TogglePane(int id) {
  CXTPDockingPane* pane = FindPane(id);
  if (pane == nullptr) return FALSE;
  if (pane->IsClosed())
    ShowPane(id);
  else
    ClosePane(id);
  return TRUE;
}

BOOL CXTPDockingPaneManager::DestroyPane(int id) {
  auto it =
      std::find_if(m_panes.begin(), m_panes.end(),
                   [id](const std::unique_ptr<CXTPDockingPane>& p) { return p->GetID() == id; });
  if (it == m_panes.end()) return FALSE;
  m_panes.erase(it);
  return TRUE;
}

CRect CXTPDockingPaneManager::RecalcLayout(const RECT& area) {
  CRect rest(area);
  for (const auto& pane : m_panes) {
    if (pane->IsClosed()) continue;
    const int size = pane->GetSize();
    CRect place;
    switch (pane->GetDirection()) {
      case xtpPaneDockLeft:
        place =
            CRect(rest.left, rest.top, std::min<int>(rest.right, rest.left + size), rest.bottom);
        rest.left = place.right;
        break;
      case xtpPaneDockRight:
        place =
            CRect(std::max<int>(rest.left, rest.right - size), rest.top, rest.right, rest.bottom);
        rest.right = place.left;
        break;
      case xtpPaneDockTop:
        place = CRect(rest.left, rest.top, rest.right, std::min<int>(rest.bottom, rest.top + size));
        rest.top = place.bottom;
        break;
      default:
        place =
            CRect(rest.left, std::max<int>(rest.top, rest.bottom - size), rest.right, rest.bottom);
        rest.bottom = place.top;
        break;
    }
    pane->PlaceAt(place);
  }
  return rest;
}

BOOL CXTPDockingPaneManager::SaveState(LPCTSTR section) const {
  if (section == nullptr || *section == 0) return FALSE;
  bool written = true;
  for (const auto& pane : m_panes) {
    const std::wstring value = std::to_wstring(static_cast<int>(pane->GetDirection())) + L"," +
                               std::to_wstring(pane->GetSize()) + L"," +
                               (pane->IsClosed() ? L"0" : L"1");
    written = WinWriteProfileString(section, KeyOf(pane->GetID()), value) && written;
  }
  return written ? TRUE : FALSE;
}

BOOL CXTPDockingPaneManager::LoadState(LPCTSTR section) {
  if (section == nullptr || *section == 0) return FALSE;
  bool any = false;
  for (const auto& pane : m_panes) {
    const std::wstring text = WinGetProfileString(section, KeyOf(pane->GetID()), L"");
    int direction = 0, size = 0, shown = 0;
    if (!ParseState(text, direction, size, shown)) continue;
    any = true;
    pane->SetDirection(static_cast<XTPDockingPaneDirection>(direction));
    pane->SetSize(size);
    if (shown)
      ShowPane(pane->GetID());
    else
      ClosePane(pane->GetID());
  }
  return any ? TRUE : FALSE;
}

void CXTPDockingPaneManager::OnPaneClosed(CXTPDockingPane* pane) {
  ClosePane(pane->GetID());
  if (m_site != nullptr && m_site->GetSafeHwnd() != nullptr)
    ::SendMessage(m_site->GetSafeHwnd(), XTPWM_DOCKINGPANE_NOTIFY, XTP_DPN_CLOSEPANE,
                  reinterpret_cast<LPARAM>(pane));
}
