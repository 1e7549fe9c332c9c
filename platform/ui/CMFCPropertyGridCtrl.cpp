#include "platform/ui/CMFCPropertyGridCtrl.h"

#include <algorithm>
#include <cstdlib>

#include "platform/ui/AfxGlobalData.h"
#include "platform/ui/CComboBox.h"

IMPLEMENT_DYNAMIC(CMFCPropertyGridCtrl, CWnd)

namespace {

void CollectShown(CMFCPropertyGridProperty* entry, std::vector<CMFCPropertyGridProperty*>* out) {
  if (!entry->IsVisible()) return;
  out->push_back(entry);
  if (!entry->IsGroup() || !entry->IsExpanded()) return;
  for (int i = 0; i < entry->GetSubItemsCount(); ++i) CollectShown(entry->GetSubItem(i), out);
}

CMFCPropertyGridProperty* FindByData(CMFCPropertyGridProperty* entry, DWORD_PTR data, bool deep) {
  if (entry->GetData() == data) return entry;
  for (int i = 0; deep && i < entry->GetSubItemsCount(); ++i) {
    if (auto* found = FindByData(entry->GetSubItem(i), data, deep)) return found;
  }
  return nullptr;
}

}  // namespace

CMFCPropertyGridCtrl::~CMFCPropertyGridCtrl() {
  // The entries go while the grid can still take their closed in-place windows.
  RemoveAll();
  m_retired.clear();
}

BOOL CMFCPropertyGridCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  if (!CreateEx(0, _T("MFCPropertyGrid"), _T(""), style | WS_CHILD, rect, parent, id)) return FALSE;
  AdjustLayout();
  return TRUE;
}

int CMFCPropertyGridCtrl::AddProperty(CMFCPropertyGridProperty* property, BOOL redraw,
                                      BOOL adjustLayout) {
  if (property == nullptr || property->m_pWndList == this) return -1;
  property->SetOwnerList(this);
  m_props.emplace_back(property);
  if (adjustLayout) AdjustLayout();
  if (redraw) Invalidate();
  return GetPropertyCount() - 1;
}

BOOL CMFCPropertyGridCtrl::DeleteProperty(CMFCPropertyGridProperty*& property, BOOL redraw,
                                          BOOL adjustLayout) {
  if (property == nullptr || property->m_pWndList != this) return FALSE;
  if (m_pSel != nullptr) {
    // Ending the edit of the entry or of one of its own entries.
    for (auto* up = m_pSel; up != nullptr; up = up->GetParent()) {
      if (up == property) {
        EndEditItem(FALSE);
        break;
      }
    }
  }
  bool found = false;
  if (CMFCPropertyGridProperty* parent = property->GetParent()) {
    auto& subs = parent->m_subItems;
    for (auto it = subs.begin(); it != subs.end(); ++it) {
      if (it->get() != property) continue;
      subs.erase(it);
      found = true;
      break;
    }
  } else {
    for (auto it = m_props.begin(); it != m_props.end(); ++it) {
      if (it->get() != property) continue;
      m_props.erase(it);
      found = true;
      break;
    }
  }
  if (!found) return FALSE;
  property = nullptr;
  if (adjustLayout) AdjustLayout();
  if (redraw) Invalidate();
  return TRUE;
}

void CMFCPropertyGridCtrl::RemoveAll() {
  EndEditItem(FALSE);
  m_pSel = nullptr;
  // Taken out first, so that the entries' destructors see a grid without them.
  std::vector<std::unique_ptr<CMFCPropertyGridProperty>> gone;
  gone.swap(m_props);
  gone.clear();
  m_topRow = 0;
  if (GetSafeHwnd() != nullptr) Invalidate();
}

CMFCPropertyGridProperty* CMFCPropertyGridCtrl::GetProperty(int index) const {
  if (index < 0 || index >= GetPropertyCount()) return nullptr;
  return m_props[static_cast<size_t>(index)].get();
}

CMFCPropertyGridProperty* CMFCPropertyGridCtrl::FindItemByData(DWORD_PTR data,
                                                               BOOL searchSubItems) const {
  for (const auto& entry : m_props) {
    if (auto* found = FindByData(entry.get(), data, searchSubItems != FALSE)) return found;
  }
  return nullptr;
}

std::vector<CMFCPropertyGridProperty*> CMFCPropertyGridCtrl::UiShownEntries() const {
  std::vector<CMFCPropertyGridProperty*> shown;
  for (const auto& entry : m_props) CollectShown(entry.get(), &shown);
  return shown;
}

CMFCPropertyGridProperty* CMFCPropertyGridCtrl::HitTest(CPoint point, ClickArea* area) const {
  const CRect list = GetListRect();
  if (m_bDescriptionArea && point.y >= list.bottom) {
    if (area != nullptr) *area = ClickDescription;
    return m_pSel;
  }
  for (CMFCPropertyGridProperty* entry : UiShownEntries()) {
    if (entry->m_Rect.IsRectEmpty() || !entry->m_Rect.PtInRect(point)) continue;
    if (area != nullptr) {
      if (point.x < list.left + m_nRowHeight && entry->IsGroup())
        *area = ClickExpandBox;
      else if (point.x < list.left + m_nLeftColumnWidth || !entry->HasValueField())
        *area = ClickName;
      else
        *area = ClickValue;
    }
    return entry;
  }
  return nullptr;
}

void CMFCPropertyGridCtrl::SetCurSel(CMFCPropertyGridProperty* property, BOOL redraw) {
  if (property == m_pSel) return;
  if (m_pSel != nullptr && m_pSel->IsInPlaceEditing() && !EndEditItem(TRUE)) return;
  m_pSel = property;
  if (redraw && GetSafeHwnd() != nullptr) Invalidate();
}

BOOL CMFCPropertyGridCtrl::EditItem(CMFCPropertyGridProperty* property, LPPOINT click) {
  if (property == nullptr || property->m_pWndList != this || !property->IsEnabled() ||
      !property->HasValueField())
    return FALSE;
  SetCurSel(property);
  if (m_pSel != property) return FALSE;
  if (property->IsInPlaceEditing()) return TRUE;
  const BOOL started = property->OnEdit(click);
  Invalidate();
  return started;
}

BOOL CMFCPropertyGridCtrl::EndEditItem(BOOL updateData) {
  CMFCPropertyGridProperty* entry = m_pSel;
  if (entry == nullptr || !entry->IsInPlaceEditing()) return TRUE;
  if (updateData && !entry->OnUpdateValue()) return FALSE;
  // The owner may have removed the entry while it heard of the change.
  if (m_pSel != entry) return TRUE;
  entry->m_rectButton = CRect();
  entry->m_bButtonIsDown = FALSE;
  const BOOL ended = entry->OnEndEdit();
  if (GetSafeHwnd() != nullptr) {
    SetFocus();
    Invalidate();
  }
  return ended;
}

void CMFCPropertyGridCtrl::EnableHeaderCtrl(BOOL enable, LPCTSTR leftColumn, LPCTSTR rightColumn) {
  m_bHeaderCtrl = enable;
  m_headerLeft = leftColumn == nullptr ? _T("") : leftColumn;
  m_headerRight = rightColumn == nullptr ? _T("") : rightColumn;
  AdjustLayout();
}

void CMFCPropertyGridCtrl::EnableDescriptionArea(BOOL enable) {
  m_bDescriptionArea = enable;
  AdjustLayout();
}

void CMFCPropertyGridCtrl::SetVSDotNetLook(BOOL set) {
  m_bVSDotNetLook = set;
  if (GetSafeHwnd() != nullptr) Invalidate();
}

void CMFCPropertyGridCtrl::MarkModifiedProperties(BOOL mark, BOOL redraw) {
  m_bMarkModifiedProperties = mark;
  if (redraw && GetSafeHwnd() != nullptr) Invalidate();
}

void CMFCPropertyGridCtrl::OnPropertyChanged(CMFCPropertyGridProperty* property) const {
  if (property == nullptr) return;
  property->SetModifiedFlag();
  CWnd* owner = GetParent();
  if (owner == nullptr) return;
  owner->SendMessage(AFX_WM_PROPERTY_CHANGED, static_cast<WPARAM>(GetDlgCtrlID()),
                     reinterpret_cast<LPARAM>(property));
}

int CMFCPropertyGridCtrl::GetDescriptionHeight() const {
  return m_bDescriptionArea ? m_nRowHeight * 3 + 6 : 0;
}

CRect CMFCPropertyGridCtrl::GetListRect() const {
  CRect client;
  GetClientRect(&client);
  client.top += GetHeaderHeight();
  client.bottom = std::max(client.top, client.bottom - GetDescriptionHeight());
  return client;
}

void CMFCPropertyGridCtrl::AdjustLayout() {
  if (GetSafeHwnd() == nullptr) return;
  const CFont* font = GetFont() != nullptr ? GetFont() : &afxGlobalData.fontRegular;
  m_nRowHeight = std::max(14, static_cast<int>(std::labs(font->LogFont().lfHeight)) + 5);
  const CRect list = GetListRect();
  m_nLeftColumnWidth = list.Width() / 2;
  const std::vector<CMFCPropertyGridProperty*> shown = UiShownEntries();
  const int visibleRows = std::max(1, list.Height() / m_nRowHeight);
  m_topRow = std::clamp(m_topRow, 0, std::max(0, static_cast<int>(shown.size()) - visibleRows));
  for (CMFCPropertyGridProperty* entry : UiShownEntries()) entry->m_Rect = CRect();
  for (size_t i = 0; i < shown.size(); ++i) {
    const int row = static_cast<int>(i) - m_topRow;
    const int top = list.top + row * m_nRowHeight;
    if (row < 0 || top >= list.bottom) continue;
    shown[i]->m_Rect = CRect(list.left, top, list.right, top + m_nRowHeight);
  }
  // An entry being edited keeps its in-place windows over its value.
  if (m_pSel != nullptr && m_pSel->IsInPlaceEditing() && m_pSel->m_pWndInPlace != nullptr) {
    CRect edit;
    CRect spin;
    m_pSel->AdjustInPlaceEditRect(edit, spin);
    m_pSel->m_pWndInPlace->SetWindowPos(nullptr, edit.left, edit.top, edit.Width(), edit.Height(),
                                        SWP_NOZORDER | SWP_NOACTIVATE);
  }
  Invalidate();
}

void CMFCPropertyGridCtrl::UiForget(CMFCPropertyGridProperty* property) {
  if (m_pSel == property) m_pSel = nullptr;
}

void CMFCPropertyGridCtrl::UiRetire(CWnd* window) {
  if (window != nullptr) m_retired.emplace_back(window);
}

void CMFCPropertyGridCtrl::Scroll(int rows) {
  if (!EndEditItem(TRUE)) return;
  m_topRow += rows;
  AdjustLayout();
}
