// The list's events: what it tells the window that holds it, and how the grid's notices reach
// the list through the grid's hook on that window.
#include "drawcore/grid/CMyListCtrl.h"
#include "platform/win/MessageBox.h"

LRESULT CMyListCtrl::SendEvent(MyListEvent& event) {
  event.list = this;
  HWND holder = ::GetParent(m_pGrid->GetSafeHwnd());
  if (holder == nullptr) return 0;
  return ::SendMessage(holder, kListEventMessage, reinterpret_cast<WPARAM>(&event), 0);
}

BOOL CMyListCtrl::OnAddItem() {
  MyListEvent event;
  event.kind = MyListEvent::kAddItem;
  SendEvent(event);
  return TRUE;
}

void CMyListCtrl::OnFreeItem(int item) {
  MyListEvent event;
  event.kind = MyListEvent::kFreeItem;
  event.freeItem = item;
  SendEvent(event);
}

void CMyListCtrl::OnInsertItem(int item) {
  MyListEvent event;
  event.kind = MyListEvent::kInsertItem;
  event.insertItem = item;
  SendEvent(event);
}

BOOL CMyListCtrl::DeleteItem(int item) {
  if (!IsItem(item)) return FALSE;
  OnFreeItem(item);
  return m_pGrid->DeleteRow(_Item2Row(item));
}

BOOL CMyListCtrl::DeleteAllItems() {
  for (int item = GetItemCount() - 1; item >= 0; --item) {
    OnFreeItem(item);
    m_pGrid->DeleteRow(_Item2Row(item));
  }
  return TRUE;
}

BOOL CMyListCtrl::OnDeleteItem() {
  const int item = GetCurSel();
  if (!IsItem(item)) return FALSE;
  if (MessageBoxW(m_pGrid->GetSafeHwnd(), L"真的要删除该项吗?", L"", MB_YESNO) != IDYES)
    return TRUE;
  MyListEvent event;
  event.kind = MyListEvent::kDeleteItem;
  event.deleteItem = item;
  SendEvent(event);
  if (event.deleteItem == kListNone) return TRUE;
  if (!DeleteItem(item)) return FALSE;
  if (GetItemCount() > 0) m_pGrid->SetFocusCell(_Item2Row(std::min(item, GetItemCount() - 1)), 0);
  Invalidate();
  return TRUE;
}

void CMyListCtrl::OnGridSelChange(int item) {
  if (item == m_nLastSel) return;
  m_nLastSel = item;
  MyListEvent event;
  event.kind = MyListEvent::kSelChange;
  event.selectedItem = item;
  SendEvent(event);
}

LRESULT CMyListCtrl::OnGridBeginEdit(int item, int col) {
  MyListEvent event;
  event.kind = MyListEvent::kBeginEdit;
  event.beginEditItem = item;
  event.beginEditColumn = col;
  return SendEvent(event);
}

LRESULT CMyListCtrl::OnGridLBtnDownCell(int item, int col) {
  MyListEvent event;
  event.kind = MyListEvent::kLButtonDown;
  event.clickItem = item;
  event.clickColumn = col;
  return SendEvent(event);
}

LRESULT CMyListCtrl::OnGridLBtnDblClkCell(int item, int col) {
  MyListEvent event;
  event.kind = MyListEvent::kDoubleClick;
  event.doubleClickItem = item;
  event.doubleClickColumn = col;
  return SendEvent(event);
}

LRESULT CMyListCtrl::OnInplaceBtnClk(int item, int col) {
  MyListEvent event;
  event.kind = MyListEvent::kButton;
  event.buttonItem = item;
  event.buttonColumn = col;
  return SendEvent(event);
}

LRESULT CMyListCtrl::OnGridEndEdit(int item, int col) {
  MyListEvent event;
  event.kind = MyListEvent::kEndEdit;
  event.endEditItem = item;
  event.endEditColumn = col;
  const LRESULT answer = SendEvent(event);
  if (answer < 0) return answer;
  const CGridCellBase* cell = IsCell(item, col) ? m_pGrid->GetCell(_Item2Row(item), col) : nullptr;
  if (cell != nullptr && !cell->GetAllowEmpty() && cell->GetText()[0] == 0) return -1;
  return answer;
}

BOOL CMyListCtrl::IsValidData(BOOL showCell, BOOL allowNoItems) {
  if (GetItemCount() == 0 && !allowNoItems) return FALSE;
  for (int item = 0; item < GetItemCount(); ++item)
    for (int col = 0; col < GetColConut(); ++col) {
      MyListEvent event;
      event.kind = MyListEvent::kValidate;
      event.validateItem = item;
      event.validateColumn = col;
      event.valid = 1;
      SendEvent(event);
      if (event.valid == 0) {
        if (showCell) m_pGrid->EnsureVisible(_Item2Row(item), col);
        return FALSE;
      }
    }
  return TRUE;
}

LRESULT CMyListCtrl::ParentWndWndProc(MSG* msg, BOOL& cont) {
  if (msg->message != WM_NOTIFY || msg->lParam == 0) return 0;
  const auto* notice = reinterpret_cast<const NM_GRIDVIEW*>(msg->lParam);
  if (notice->hdr.idFrom != static_cast<UINT_PTR>(m_pGrid->GetDlgCtrlID()) ||
      notice->hdr.hwndFrom != m_pGrid->GetSafeHwnd())
    return 0;
  const int item = _Row2Item(notice->iRow), col = notice->iColumn;
  LRESULT result = 0;
  switch (static_cast<int>(notice->hdr.code)) {
    case GVN_LBUTTONDOWNCELL:
    case GVN_LBUTTONDBLCLKCELL:
      result = static_cast<int>(notice->hdr.code) == GVN_LBUTTONDOWNCELL
                   ? OnGridLBtnDownCell(item, col)
                   : OnGridLBtnDblClkCell(item, col);
      if (result < 0) cont = FALSE;
      return result;
    case GVN_INPLACEBUTTON:
      OnInplaceBtnClk(item, col);
      return 0;
    case GVN_BEGINLABELEDIT:
      cont = FALSE;
      return OnGridBeginEdit(item, col);
    case GVN_ENDLABELEDIT:
      cont = FALSE;
      return OnGridEndEdit(item, col);
    case GVN_SELCHANGING:
      OnGridSelChange(item);
      return 0;
    default:
      return 0;
  }
}

void CMyListCtrl::OnDestroy() {
  if (!m_strProfileEntry.IsEmpty()) SetProfileInt(m_strProfileEntry.GetString(), GetCurSel());
  for (int item = 0; item < GetItemCount(); ++item) OnFreeItem(item);
}
