#include "platform/ui/CXTPCommandBars.h"

#include <algorithm>
#include <map>

#include "platform/ui/CCmdUI.h"
#include "platform/ui/CMenu.h"
#include "platform/ui/CObject.h"
#include "platform/ui/CXTPImageManager.h"
#include "platform/ui/CXTPStatusBar.h"
#include "platform/ui/WinMessage.h"

namespace {

bool Horizontal(XTPBarPosition side) { return side == xtpBarTop || side == xtpBarBottom; }

// The owner's answer for one item of a menu about to be shown, written into the menu.
class MenuItemCmdUI : public CCmdUI {
 public:
  MenuItemCmdUI(CMenu& menu, int position)
      : CCmdUI(menu.GetMenuItemID(position)), m_menu(menu), m_position(position) {}
  void Enable(BOOL on) override {
    m_menu.EnableMenuItem(static_cast<UINT>(m_position),
                          MF_BYPOSITION | (on ? MF_ENABLED : MF_GRAYED));
  }
  void SetCheck(int check) override {
    m_menu.CheckMenuItem(static_cast<UINT>(m_position),
                         MF_BYPOSITION | (check ? MF_CHECKED : MF_UNCHECKED));
  }
  void SetText(LPCTSTR text) override {
    const UINT flags = (m_menu.IsGrayed(m_position) ? MF_GRAYED : 0) |
                       (m_menu.IsChecked(m_position) ? MF_CHECKED : 0);
    m_menu.ModifyMenuW(static_cast<UINT>(m_position), MF_BYPOSITION | MF_STRING | flags, m_nID,
                       CStringW(text != nullptr ? text : _T("")).GetString());
  }

 private:
  CMenu& m_menu;
  int m_position;
};

// Asks the owner for the state of every item of the menu and its sub-menus, as the bars ask
// for their buttons'; an item the owner does not answer for stays as it is.
void UpdateMenu(CMenu& menu, HWND owner) {
  for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
    if (menu.IsSeparator(i)) continue;
    if (CMenu* sub = menu.GetSubMenu(i)) {
      UpdateMenu(*sub, owner);
      continue;
    }
    MenuItemCmdUI answer(menu, i);
    ::SendMessage(owner, WM_KIT_UPDATECOMMANDUI, answer.m_nID, reinterpret_cast<LPARAM>(&answer));
  }
}

}  // namespace

CXTPCommandBars::~CXTPCommandBars() {
  // The bars' windows go before the objects; a site destroyed first took them already.
  m_menuBar = nullptr;
  m_bars.clear();
}

CXTPImageManager* CXTPCommandBars::GetImageManager() const { return XTPImageManager(); }

CXTPToolBar* CXTPCommandBars::Made(CRuntimeClass* cls, CRuntimeClass* fallback) const {
  CObject* made = (cls != nullptr ? cls : fallback)->CreateObject();
  auto* bar = dynamic_cast<CXTPToolBar*>(made);
  if (bar == nullptr) delete made;
  return bar;
}

void CXTPCommandBars::Attach(CXTPToolBar* bar, LPCTSTR title, LPCTSTR className) {
  bar->SetTitle(title);
  bar->m_commandBars = this;
  if (m_site != nullptr && m_site->GetSafeHwnd() != nullptr)
    bar->CreateEx(0, className, title, WS_CHILD | WS_VISIBLE, RECT{0, 0, 0, 0}, m_site, 0);
}

int CXTPCommandBars::NextRow(XTPBarPosition side) const {
  int row = 0;
  for (const auto& bar : m_bars)
    if (bar->GetPosition() == side && bar.get() != m_menuBar)
      row = std::max(row, bar->m_dockRow + 1);
  return row;
}

CXTPToolBar* CXTPCommandBars::Add(LPCTSTR title, XTPBarPosition position,
                                  CRuntimeClass* toolBarClass) {
  CXTPToolBar* bar = Made(toolBarClass, RUNTIME_CLASS(CXTPToolBar));
  if (bar == nullptr) return nullptr;
  m_bars.emplace_back(bar);
  Attach(bar, title, _T("XTPToolBar"));
  if (position == xtpBarFloating || position == xtpBarNone || position == xtpBarPopup) {
    bar->m_position = xtpBarFloating;
  } else {
    DockCommandBar(bar, position);
  }
  return bar;
}

CXTPMenuBar* CXTPCommandBars::SetMenu(LPCTSTR title, UINT id, CRuntimeClass* menuBarClass) {
  if (m_menuBar != nullptr) Remove(m_menuBar);
  CXTPToolBar* made = Made(menuBarClass, RUNTIME_CLASS(CXTPMenuBar));
  auto* menuBar = dynamic_cast<CXTPMenuBar*>(made);
  if (menuBar == nullptr) {
    delete made;
    return nullptr;
  }
  m_bars.emplace_back(menuBar);
  Attach(menuBar, title, _T("XTPMenuBar"));
  menuBar->SetBarID(id);
  menuBar->m_position = xtpBarTop;
  // The menu bar's row comes before every tool bar row of the top.
  menuBar->m_dockRow = -1;
  m_menuBar = menuBar;
  Relayout();
  return menuBar;
}

CXTPToolBar* CXTPCommandBars::GetAt(int index) const {
  if (index < 0 || index >= GetCount()) return nullptr;
  return m_bars[static_cast<size_t>(index)].get();
}

CXTPToolBar* CXTPCommandBars::FindCommandBar(UINT barId) const {
  for (const auto& bar : m_bars)
    if (bar->GetBarID() == barId) return bar.get();
  return nullptr;
}

BOOL CXTPCommandBars::Remove(CXTPToolBar* bar) {
  auto it = std::find_if(m_bars.begin(), m_bars.end(),
                         [bar](const std::unique_ptr<CXTPToolBar>& b) { return b.get() == bar; });
  if (it == m_bars.end()) return FALSE;
  if (bar == m_menuBar) m_menuBar = nullptr;
  m_bars.erase(it);
  Relayout();
  return TRUE;
}

void CXTPCommandBars::RemoveAll() {
  std::vector<std::unique_ptr<CXTPToolBar>> kept;
  for (auto& bar : m_bars)
    if (bar.get() == m_menuBar) kept.push_back(std::move(bar));
  m_bars = std::move(kept);
  Relayout();
}

BOOL CXTPCommandBars::DockCommandBar(CXTPToolBar* bar, XTPBarPosition side) {
  if (bar == nullptr || side > xtpBarRight) return FALSE;
  bar->m_position = side;
  bar->m_dockRow = bar == m_menuBar ? -1 : NextRow(side);
  bar->m_dockOrder = 0;
  Relayout();
  return TRUE;
}

BOOL CXTPCommandBars::DockCommandBar(CXTPToolBar* bar, const RECT& screenRect,
                                     XTPBarPosition side) {
  if (bar == nullptr || side > xtpBarRight) return FALSE;
  POINT corner{screenRect.left, screenRect.top};
  if (m_site != nullptr && m_site->GetSafeHwnd() != nullptr) m_site->ScreenToClient(&corner);
  CXTPToolBar* beside = nullptr;
  for (const auto& other : m_bars) {
    const CRect r = other->GetBarRect();
    if (other.get() == bar || other->GetPosition() != side || !other->IsVisible()) continue;
    if (corner.x >= r.left && corner.x < r.right && corner.y >= r.top && corner.y < r.bottom)
      beside = other.get();
  }
  if (beside == nullptr) return DockCommandBar(bar, side);
  bar->m_position = side;
  bar->m_dockRow = beside->m_dockRow;
  bar->m_dockOrder = beside->m_dockOrder + 1;
  // The bars after the one beside move one place on.
  for (const auto& other : m_bars)
    if (other.get() != bar && other->GetPosition() == side &&
        other->m_dockRow == beside->m_dockRow && other->m_dockOrder > beside->m_dockOrder)
      ++other->m_dockOrder;
  Relayout();
  return TRUE;
}

void CXTPCommandBars::Relayout() {
  if (m_site != nullptr && m_site->GetSafeHwnd() != nullptr) RecalcLayout();
}

CRect CXTPCommandBars::RecalcLayout() {
  if (m_site == nullptr || m_site->GetSafeHwnd() == nullptr) return CRect();
  RECT client{};
  m_site->GetClientRect(&client);
  return RecalcLayout(client);
}

CRect CXTPCommandBars::RecalcLayout(const RECT& area) {
  CRect rest(area);
  if (m_statusBar != nullptr && m_statusBar->GetSafeHwnd() != nullptr &&
      m_statusBar->IsWindowVisible()) {
    const int top = std::max<int>(rest.top, rest.bottom - XTPBarMetrics::kStatusBarHeight);
    m_statusBar->SetWindowPos(nullptr, rest.left, top, rest.Width(), rest.bottom - top,
                              SWP_NOZORDER | SWP_NOACTIVATE);
    m_statusBar->PositionPanes(rest.Width());
    rest.bottom = top;
  }
  // The shown docked bars of each side by row, each row in its order.
  std::map<int, std::map<int, std::vector<CXTPToolBar*>>> rows;
  for (const auto& bar : m_bars) {
    if (bar->GetPosition() > xtpBarRight) continue;
    if (!bar->IsVisible()) {
      bar->m_barRect = CRect();
      continue;
    }
    rows[bar->GetPosition()][bar->m_dockRow].push_back(bar.get());
  }
  for (auto& side : rows)
    for (auto& row : side.second)
      std::stable_sort(row.second.begin(), row.second.end(),
                       [](const CXTPToolBar* a, const CXTPToolBar* b) {
                         return a->m_dockOrder < b->m_dockOrder;
                       });
  for (XTPBarPosition side : {xtpBarBottom, xtpBarTop, xtpBarLeft, xtpBarRight}) {
    const bool horizontal = Horizontal(side);
    for (auto& row : rows[side]) {
      // Each bar is sized once: sizing asks every button of it.
      std::vector<CSize> sizes;
      sizes.reserve(row.second.size());
      int thick = 0;
      for (CXTPToolBar* bar : row.second) {
        sizes.push_back(bar->CalcSize(horizontal));
        thick = std::max<int>(thick, horizontal ? sizes.back().cy : sizes.back().cx);
      }
      int along = horizontal ? rest.left : rest.top;
      const int end = horizontal ? rest.right : rest.bottom;
      // What the bars after each one in the row need, so that a stretched bar leaves it them.
      std::vector<int> after(row.second.size() + 1, 0);
      for (size_t i = row.second.size(); i-- > 0;)
        after[i] = after[i + 1] + (horizontal ? sizes[i].cx : sizes[i].cy);
      for (size_t i = 0; i < row.second.size(); ++i) {
        CXTPToolBar* bar = row.second[i];
        const CSize size = sizes[i];
        // The menu bar stretches over what the bars after it in its row leave.
        int length = horizontal ? size.cx : size.cy;
        if (bar == m_menuBar) length = std::max(length, end - along - after[i + 1]);
        const int to = std::min(end, along + length);
        CRect place;
        if (side == xtpBarTop) place = CRect(along, rest.top, to, rest.top + thick);
        if (side == xtpBarBottom) place = CRect(along, rest.bottom - thick, to, rest.bottom);
        if (side == xtpBarLeft) place = CRect(rest.left, along, rest.left + thick, to);
        if (side == xtpBarRight) place = CRect(rest.right - thick, along, rest.right, to);
        bar->PlaceAt(place, horizontal);
        along = to;
      }
      if (side == xtpBarTop) rest.top += thick;
      if (side == xtpBarBottom) rest.bottom -= thick;
      if (side == xtpBarLeft) rest.left += thick;
      if (side == xtpBarRight) rest.right -= thick;
    }
  }
  m_left = rest;
  return rest;
}

int CXTPCommandBars::TrackPopupMenu(CMenu* menu, UINT flags, int x, int y, CWnd* owner) {
  if (menu == nullptr) return 0;
  HWND window = owner != nullptr ? owner->GetSafeHwnd() : nullptr;
  if (window == nullptr) return static_cast<int>(menu->TrackPopupMenuEx(flags, x, y, nullptr));
  // What is shown is the menu with the owner's states; the caller's menu stays as it was.
  CMenu shown(*menu);
  UpdateMenu(shown, window);
  return static_cast<int>(shown.TrackPopupMenuEx(flags, x, y, window));
}

CXTPToolBar* CXTPCommandBars::ShowToolBarsContextMenu(POINT screen) {
  if (!m_options.bShowContextMenu) return nullptr;
  CMenu menu;
  menu.CreatePopupMenu();
  std::vector<CXTPToolBar*> listed;
  for (const auto& bar : m_bars) {
    if (bar.get() == m_menuBar) continue;
    listed.push_back(bar.get());
    menu.AppendMenu(MF_STRING | (bar->IsVisible() ? MF_CHECKED : 0), listed.size(),
                    bar->GetTitle().GetString());
  }
  if (listed.empty()) return nullptr;
  const int chosen =
      TrackPopupMenu(&menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, screen.x, screen.y, m_site);
  if (chosen <= 0 || static_cast<size_t>(chosen) > listed.size()) return nullptr;
  CXTPToolBar* bar = listed[static_cast<size_t>(chosen) - 1];
  bar->SetVisible(!bar->IsVisible());
  Relayout();
  if (m_site != nullptr && m_site->GetSafeHwnd() != nullptr) {
    RECT client{};
    m_site->GetClientRect(&client);
    ::SendMessage(m_site->GetSafeHwnd(), WM_SIZE, SIZE_RESTORED,
                  MAKELPARAM(client.right - client.left, client.bottom - client.top));
  }
  return bar;
}
