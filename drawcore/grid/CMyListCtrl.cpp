#include "drawcore/grid/CMyListCtrl.h"

#include <algorithm>
#include <cwchar>
#include <numeric>

#include "drawcore/grid/CGridCellColor.h"
#include "drawcore/grid/CGridCellColorEx.h"
#include "drawcore/grid/CGridCellComboSimple.h"
#include "drawcore/grid/CGridCellEdit.h"
#include "drawcore/grid/CGridCellEditEx.h"
#include "platform/ui/CGridCellNumeric.h"
#include "platform/ui/SystemParameters.h"
#include "platform/win/Profile.h"

namespace {

constexpr const wchar_t* kSection = L"KVDRAW_PROFILE_SECTION";

CString IntText(int value) {
  if (value == kListNone) return CString();
  CString text;
  text.Format(_T("%d"), value);
  return text;
}

CString DoubleText(double value, int decimals) {
  CString format;
  format.Format(_T("%%.%dlf"), decimals);
  CString text;
  text.Format(format.GetString(), value);
  return text;
}

CString ColorText(COLORREF color, const wchar_t* text) {
  if (text != nullptr) return CString(text);
  CString rgb;
  rgb.Format(_T("%d,%d,%d"), GetRValue(color), GetGValue(color), GetBValue(color));
  return rgb;
}

}  // namespace

CMyListCtrl::CMyListCtrl(HINSTANCE instance, const wchar_t* profileEntry, int columns, DWORD,
                         int rowHeight, int firstColumnWidth, bool)
    : m_pGrid(new CMyListCtrlHelper(this, instance)),
      m_nFirstColumnWidth(firstColumnWidth),
      m_strProfileEntry(profileEntry ? profileEntry : L"") {
  for (BOOL fixedRow : {FALSE, TRUE})
    for (BOOL fixedCol : {FALSE, TRUE})
      m_pGrid->GetDefaultCell(fixedRow, fixedCol)->SetHeight(rowHeight);
  m_pGrid->SetEditable(TRUE);
  m_pGrid->EnableTitleTips(FALSE);
  m_pGrid->SetColumnCount(columns);
  m_pGrid->SetListMode(TRUE);
  m_pGrid->SetFixedRowSelection(FALSE);
  m_pGrid->EnableSelection(FALSE);
  m_pGrid->SetTrackFocusCell(FALSE);
  m_pGrid->SetAutoSizeStyle(0);
  m_ImageList.Create(rowHeight - 2, rowHeight - 2, ILC_COLOR32 | ILC_MASK, 6, 1);
  m_pGrid->SetImageList(&m_ImageList);
}

CMyListCtrl::~CMyListCtrl() {
  // The window goes first, while the list can still save its selection and free its items.
  if (m_pGrid->GetSafeHwnd() != nullptr) m_pGrid->DestroyWindow();
  delete m_pGrid;
}

BOOL CMyListCtrl::Create(const RECT& rect, CWnd* parent, UINT id, DWORD style) {
  return m_pGrid->Create(rect, parent, id, style);
}

void CMyListCtrl::OnInit() {
  m_pGrid->SetFixedRowCount(1);
  m_pGrid->SetFixedColumnCount(0);
  m_pGrid->SetRowCount(1);
  if (m_nFirstColumnWidth != kListNone && m_nFirstColumnWidth >= 0 && GetColConut() > 0) {
    m_pGrid->SetColumnWidth(0, m_nFirstColumnWidth);
    m_pGrid->ResetScrollBars();
  }
}

BOOL CMyListCtrl::SetColumn(std::vector<std::pair<CString, double>>& columns, BOOL percent) {
  if (columns.empty()) return FALSE;
  SetColCount(static_cast<int>(columns.size()));
  if (percent) {
    const double sum = std::accumulate(columns.begin(), columns.end(), 0.0,
                                       [](double s, const auto& c) { return s + c.second; });
    if (sum > 0)
      for (auto& column : columns) column.second = column.second * 100.0 / sum;
  }
  BOOL all = TRUE;
  for (size_t i = 0; i < columns.size(); ++i)
    if (!SetColumn(static_cast<int>(i), columns[i].first.GetString(), columns[i].second, percent))
      all = FALSE;
  return all;
}

BOOL CMyListCtrl::SetColumn(int col, const wchar_t* title, double width, BOOL percent) {
  const double share = width;
  if (percent) {
    if (m_pGrid->GetSafeHwnd() == nullptr) return FALSE;
    RECT client{0, 0, 0, 0};
    m_pGrid->GetClientRect(&client);
    width = (client.right - GetSystemMetrics(SM_CXVSCROLL)) * width / 100.0;
  }
  if (col < 0 || col >= GetColConut() || !(width > 0)) return FALSE;
  if (m_columnShares.size() < static_cast<size_t>(GetColConut()))
    m_columnShares.resize(GetColConut(), kListNone);
  m_columnShares[col] = percent ? share : kListNone;
  if (m_pGrid->GetRowCount() > 0) m_pGrid->SetItemText(0, col, title);
  return m_pGrid->SetColumnWidth(col, static_cast<int>(width));
}

void CMyListCtrl::RecalcColunWidth() {
  if (m_pGrid->GetSafeHwnd() == nullptr) return;
  RECT client{0, 0, 0, 0};
  m_pGrid->GetClientRect(&client);
  const int count = std::min(GetColConut(), static_cast<int>(m_columnShares.size()));
  for (int col = 0; col < count; ++col) {
    if (m_columnShares[col] == kListNone) continue;
    const double width =
        (client.right - GetSystemMetrics(SM_CXVSCROLL)) * m_columnShares[col] / 100.0;
    if (width > 0) m_pGrid->SetColumnWidth(col, static_cast<int>(width));
  }
  m_pGrid->ResetScrollBars();
  m_pGrid->Invalidate();
}

int CMyListCtrl::InsertItem(const wchar_t* text, int index) {
  const int count = GetItemCount();
  if (index > count - 1) index = count - 1;
  const CCellID focus = m_pGrid->GetFocusCell();
  const int row = index == -1 ? m_pGrid->InsertRow(text, -1) : m_pGrid->InsertRow(text, index + 1);
  if (row < 0) return kListNone;
  // The focus stays where it was on the screen, its row selected and in view.
  if (m_pGrid->IsValid(focus)) m_pGrid->SetFocusCell(focus.row, focus.col);
  if (!m_bSelRestored && !m_strProfileEntry.IsEmpty()) {
    int saved = GetProfileIntW(m_strProfileEntry.GetString(), 0);
    if (saved == kListNone) saved = 0;
    if (GetItemCount() == saved + 1) {
      m_pGrid->SetFocusCell(_Item2Row(saved), 0);
      m_bSelRestored = 1;
    }
  }
  Invalidate();
  const int item = _Row2Item(row);
  OnInsertItem(item);
  return item;
}

int CMyListCtrl::InsertItem(int value, int index) {
  return InsertItem(IntText(value).GetString(), index);
}

int CMyListCtrl::InsertItem(double value, int decimals, int index) {
  return InsertItem(DoubleText(value, decimals).GetString(), index);
}

int CMyListCtrl::InsertItem(COLORREF color, int, BOOL ex, const wchar_t* text) {
  const int item = InsertItem(ColorText(color, text).GetString(), -1);
  if (!IsItem(item)) return item;
  if (auto* cell = dynamic_cast<CGridCellColor*>(ex ? ShowColorEx(item, 0) : ShowColor(item, 0)))
    cell->SetColor(color);
  return item;
}

BOOL CMyListCtrl::SetItemText(int item, int col, const wchar_t* text) {
  if (!IsCell(item, col)) return FALSE;
  m_pGrid->SetItemText(_Item2Row(item), col, text);
  m_pGrid->RedrawCell(_Item2Row(item), col);
  return TRUE;
}

BOOL CMyListCtrl::SetItemText(int item, int col, int value) {
  return SetItemText(item, col, IntText(value).GetString());
}

BOOL CMyListCtrl::SetItemText(int item, int col, double value, int decimals) {
  return SetItemText(item, col, DoubleText(value, decimals).GetString());
}

BOOL CMyListCtrl::SetItemText(int item, int col, COLORREF color, BOOL ex, const wchar_t* text) {
  if (!SetItemText(item, col, ColorText(color, text).GetString())) return FALSE;
  auto* cell = dynamic_cast<CGridCellColor*>(ex ? ShowColorEx(item, col) : ShowColor(item, col));
  if (cell == nullptr) return FALSE;
  cell->SetColor(color);
  return TRUE;
}

CString CMyListCtrl::GetItemText(int item, int col) const {
  return IsCell(item, col) ? m_pGrid->GetItemText(_Item2Row(item), col) : CString();
}

int CMyListCtrl::GetItemInt(int item, int col) const {
  return static_cast<int>(std::wcstol(GetItemText(item, col).GetString(), nullptr, 10));
}

double CMyListCtrl::GetItemDouble(int item, int col) const {
  return std::wcstod(GetItemText(item, col).GetString(), nullptr);
}

BOOL CMyListCtrl::SetItemData(int item, LPARAM data, int col) {
  return IsCell(item, col) && m_pGrid->SetItemData(_Item2Row(item), col, data);
}

LPARAM CMyListCtrl::GetItemData(int item, int col) const {
  return IsCell(item, col) ? m_pGrid->GetItemData(_Item2Row(item), col) : 0;
}

int CMyListCtrl::AddImage(CBitmap* bitmap, COLORREF mask) {
  CImageList* images = GetImageList();
  if (images == nullptr || bitmap == nullptr) return kListNone;
  const int first = images->Add(bitmap, mask);
  return first < 0 ? kListNone : first;
}

int CMyListCtrl::AddImage(HICON icon) {
  CImageList* images = GetImageList();
  if (images == nullptr || icon == nullptr) return kListNone;
  const int index = images->Add(icon);
  return index < 0 ? kListNone : index;
}

BOOL CMyListCtrl::SetItemImage(int item, int image, int col) {
  if (image == kListNone || !IsCell(item, col)) return FALSE;
  return m_pGrid->SetItemImage(_Item2Row(item), col, image);
}

int CMyListCtrl::GetItemImage(int item, int col) const {
  if (!IsCell(item, col)) return 0;
  const CGridCellBase* cell = m_pGrid->GetCell(_Item2Row(item), col);
  return cell != nullptr ? cell->GetImage() : -1;
}

BOOL CMyListCtrl::ChangeItem(int a, int b) {
  if (!IsItem(a) || !IsItem(b) || a == b) return FALSE;
  for (int col = 0; col < GetColConut(); ++col) {
    CGridCellBase* first = m_pGrid->GetCell(_Item2Row(a), col);
    CGridCellBase* second = m_pGrid->GetCell(_Item2Row(b), col);
    CGridCell keep;
    keep.CopyValuesFrom(*first);
    first->CopyValuesFrom(*second);
    second->CopyValuesFrom(keep);
  }
  Invalidate();
  return TRUE;
}

int CMyListCtrl::GetCurSel() const {
  const CCellID focus = m_pGrid->GetFocusCell();
  if (!m_pGrid->IsValid(focus) || focus.row < 1) return kListNone;
  return _Row2Item(focus.row);
}

BOOL CMyListCtrl::SetCurSel(int item) {
  if (!IsItem(item)) return FALSE;
  m_pGrid->SetFocusCell(_Item2Row(item), 0);
  Invalidate();
  return TRUE;
}

CGridCellBase* CMyListCtrl::Show(int item, int col, CRuntimeClass* cellClass) {
  if (!IsCell(item, col) || !m_pGrid->SetCellType(_Item2Row(item), col, cellClass)) return nullptr;
  return m_pGrid->GetCell(_Item2Row(item), col);
}

CGridCellBase* CMyListCtrl::ShowCell(int item, int col) {
  return Show(item, col, RUNTIME_CLASS(CGridCell));
}
CGridCellBase* CMyListCtrl::ShowColor(int item, int col) {
  return Show(item, col, RUNTIME_CLASS(CGridCellColor));
}
CGridCellBase* CMyListCtrl::ShowColorEx(int item, int col) {
  return Show(item, col, RUNTIME_CLASS(CGridCellColorEx));
}
CGridCellBase* CMyListCtrl::ShowNumeric(int item, int col) {
  return Show(item, col, RUNTIME_CLASS(CGridCellNumeric));
}

CGridCellBase* CMyListCtrl::ShowCombo(int item, int col, DWORD style) {
  auto* cell =
      dynamic_cast<CGridCellComboSimple*>(Show(item, col, RUNTIME_CLASS(CGridCellComboSimple)));
  if (cell != nullptr) cell->SetStyle(style);
  return cell;
}

CGridCellBase* CMyListCtrl::ShowEdit(int item, int col, BOOL allowEmpty) {
  CGridCellBase* cell = Show(item, col, RUNTIME_CLASS(CGridCellEdit));
  if (cell != nullptr) cell->SetAllowEmpty(allowEmpty);
  return cell;
}

CGridCellBase* CMyListCtrl::ShowEditEx(int item, int col, BOOL allowEmpty) {
  CGridCellBase* cell = Show(item, col, RUNTIME_CLASS(CGridCellEditEx));
  if (cell != nullptr) cell->SetAllowEmpty(allowEmpty);
  return cell;
}

BOOL CMyListCtrl::SetAllowEmpty(int item, int col, BOOL allow) {
  if (!IsCell(item, col)) return FALSE;
  m_pGrid->GetCell(_Item2Row(item), col)->SetAllowEmpty(allow);
  return TRUE;
}

void CMyListCtrl::Invalidate(BOOL) {
  if (m_pGrid->GetSafeHwnd() != nullptr) m_pGrid->Invalidate();
}

int CMyListCtrl::GetProfileIntW(const wchar_t* entry, int defaultValue) {
  return WinGetProfileInt(kSection, entry ? entry : L"", defaultValue);
}

BOOL CMyListCtrl::SetProfileInt(const wchar_t* entry, int value) {
  return WinWriteProfileInt(kSection, entry ? entry : L"", value) ? TRUE : FALSE;
}

CString CMyListCtrl::GetProfileStringW(const wchar_t* entry, const wchar_t* defaultValue) {
  return CString(
      WinGetProfileString(kSection, entry ? entry : L"", defaultValue ? defaultValue : L"")
          .c_str());
}

BOOL CMyListCtrl::SetProfileString(const wchar_t* entry, const wchar_t* value) {
  return WinWriteProfileString(kSection, entry ? entry : L"", value ? value : L"") ? TRUE : FALSE;
}
