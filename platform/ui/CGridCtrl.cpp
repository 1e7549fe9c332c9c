#include "platform/ui/CGridCtrl.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CGridCtrl, CWnd)

CGridCtrl::CGridCtrl(int rows, int cols, int fixedRows, int fixedCols) {
  SetColumnCount(cols);
  SetRowCount(rows);
  SetFixedRowCount(fixedRows);
  SetFixedColumnCount(fixedCols);
}

CGridCtrl::CGridCtrl(HINSTANCE, int rows, int cols, int fixedRows, int fixedCols)
    : CGridCtrl(rows, cols, fixedRows, fixedCols) {}

CGridCtrl::~CGridCtrl() {
  if (m_hWnd != nullptr) CWnd::DestroyWindow();
}

BOOL CGridCtrl::Create(const RECT& rect, CWnd* parent, UINT id, DWORD style) {
  return CreateEx(0, _T("MFCGridCtrl"), _T(""), style | WS_CHILD, rect, parent, id);
}

std::unique_ptr<CGridCellBase> CGridCtrl::NewCell(int row, int col) const {
  CObject* object = m_pRtcDefault->CreateObject();
  auto* made = dynamic_cast<CGridCellBase*>(object);
  if (made == nullptr) {
    delete object;
    made = new CGridCell;
  }
  std::unique_ptr<CGridCellBase> cell(made);
  cell->SetGrid(const_cast<CGridCtrl*>(this));
  if (row < m_nFixedRows || col < m_nFixedCols) cell->SetState(cell->GetState() | GVIS_FIXED);
  return cell;
}

BOOL CGridCtrl::SetColumnCount(int cols) {
  if (cols < 0) return FALSE;
  m_nCols = cols;
  m_colWidths.resize(static_cast<size_t>(cols), m_cellDefault.GetWidth());
  for (size_t r = 0; r < m_rows.size(); ++r) {
    auto& cells = m_rows[r].cells;
    while (static_cast<int>(cells.size()) > cols) cells.pop_back();
    while (static_cast<int>(cells.size()) < cols)
      cells.push_back(NewCell(static_cast<int>(r), static_cast<int>(cells.size())));
  }
  m_nFixedCols = std::min(m_nFixedCols, cols);
  if (!IsValid(m_idCurrentCell)) m_idCurrentCell = CCellID();
  return TRUE;
}

BOOL CGridCtrl::SetRowCount(int rows) {
  if (rows < 0) return FALSE;
  while (static_cast<int>(m_rows.size()) > rows) m_rows.pop_back();
  while (static_cast<int>(m_rows.size()) < rows) InsertRow(nullptr, -1);
  m_nFixedRows = std::min(m_nFixedRows, rows);
  if (!IsValid(m_idCurrentCell)) m_idCurrentCell = CCellID();
  return TRUE;
}

BOOL CGridCtrl::SetFixedRowCount(int fixedRows) {
  if (fixedRows < 0) return FALSE;
  if (GetRowCount() < fixedRows) SetRowCount(fixedRows);
  m_nFixedRows = fixedRows;
  for (int r = 0; r < GetRowCount(); ++r) {
    m_rows[r].height = r < fixedRows ? m_cellFixedRowDef.GetHeight() : m_cellDefault.GetHeight();
    for (int c = 0; c < m_nCols; ++c) {
      CGridCellBase* cell = m_rows[r].cells[c].get();
      const bool fixed = r < m_nFixedRows || c < m_nFixedCols;
      cell->SetState(fixed ? cell->GetState() | GVIS_FIXED : cell->GetState() & ~GVIS_FIXED);
    }
  }
  return TRUE;
}

BOOL CGridCtrl::SetFixedColumnCount(int fixedCols) {
  if (fixedCols < 0) return FALSE;
  if (m_nCols < fixedCols) SetColumnCount(fixedCols);
  m_nFixedCols = fixedCols;
  return SetFixedRowCount(m_nFixedRows);
}

int CGridCtrl::InsertRow(LPCTSTR heading, int before) {
  if (before >= GetRowCount()) before = -1;
  const int at = before < 0 ? GetRowCount() : before;
  Row row;
  row.height = at < m_nFixedRows ? m_cellFixedRowDef.GetHeight() : m_cellDefault.GetHeight();
  for (int c = 0; c < m_nCols; ++c) row.cells.push_back(NewCell(at, c));
  if (heading != nullptr && m_nCols > 0) row.cells[0]->SetText(heading);
  m_rows.insert(m_rows.begin() + at, std::move(row));
  // The focus stays on its cell, which moved down.
  if (m_idCurrentCell.IsValid() && m_idCurrentCell.row >= at) ++m_idCurrentCell.row;
  return at;
}

BOOL CGridCtrl::DeleteRow(int row) {
  if (row < 0 || row >= GetRowCount()) return FALSE;
  CGridCellBase* cell = m_idCurrentCell.row == row ? GetCell(row, m_idCurrentCell.col) : nullptr;
  if (cell != nullptr && cell->IsEditing()) cell->EndEdit();
  m_rows.erase(m_rows.begin() + row);
  if (m_idCurrentCell.row == row) m_idCurrentCell = CCellID();
  if (m_idCurrentCell.row > row) --m_idCurrentCell.row;
  m_SelectedRange = CCellRange();
  if (m_nFixedRows > row) --m_nFixedRows;
  Invalidate();
  return TRUE;
}

BOOL CGridCtrl::IsValid(int row, int col) const {
  return row >= 0 && row < GetRowCount() && col >= 0 && col < m_nCols;
}

CGridCellBase* CGridCtrl::GetCell(int row, int col) const {
  return IsValid(row, col) ? m_rows[row].cells[col].get() : nullptr;
}

BOOL CGridCtrl::SetCellType(int row, int col, CRuntimeClass* cellClass) {
  if (!IsValid(row, col) || cellClass == nullptr ||
      !cellClass->IsDerivedFrom(RUNTIME_CLASS(CGridCellBase)))
    return FALSE;
  CObject* object = cellClass->CreateObject();
  auto* made = dynamic_cast<CGridCellBase*>(object);
  if (made == nullptr) {
    delete object;
    return FALSE;
  }
  std::unique_ptr<CGridCellBase> cell(made);
  CGridCellBase* old = GetCell(row, col);
  if (old->IsEditing()) old->EndEdit();
  cell->CopyValuesFrom(*old);
  cell->SetGrid(this);
  m_rows[row].cells[col] = std::move(cell);
  return TRUE;
}

BOOL CGridCtrl::SetDefaultCellType(CRuntimeClass* cellClass) {
  if (cellClass == nullptr || !cellClass->IsDerivedFrom(RUNTIME_CLASS(CGridCellBase))) return FALSE;
  m_pRtcDefault = cellClass;
  return TRUE;
}

CGridCell* CGridCtrl::GetDefaultCell(BOOL fixedRow, BOOL fixedCol) {
  if (fixedRow && fixedCol) return &m_cellFixedRowColDef;
  if (fixedRow) return &m_cellFixedRowDef;
  return fixedCol ? &m_cellFixedColDef : &m_cellDefault;
}

BOOL CGridCtrl::SetItemText(int row, int col, LPCTSTR text) {
  CGridCellBase* cell = GetCell(row, col);
  if (cell == nullptr) return FALSE;
  cell->SetText(text);
  return TRUE;
}

CString CGridCtrl::GetItemText(int row, int col) const {
  const CGridCellBase* cell = GetCell(row, col);
  return cell ? CString(cell->GetText()) : CString();
}

BOOL CGridCtrl::SetItemData(int row, int col, LPARAM data) {
  CGridCellBase* cell = GetCell(row, col);
  if (cell == nullptr) return FALSE;
  cell->SetData(data);
  return TRUE;
}

LPARAM CGridCtrl::GetItemData(int row, int col) const {
  const CGridCellBase* cell = GetCell(row, col);
  return cell ? cell->GetData() : 0;
}

BOOL CGridCtrl::SetItemImage(int row, int col, int image) {
  CGridCellBase* cell = GetCell(row, col);
  if (cell == nullptr) return FALSE;
  cell->SetImage(image);
  return TRUE;
}

int CGridCtrl::GetItemImage(int row, int col) const {
  const CGridCellBase* cell = GetCell(row, col);
  return cell ? cell->GetImage() : -1;
}

BOOL CGridCtrl::SetItemFormat(int row, int col, UINT format) {
  CGridCellBase* cell = GetCell(row, col);
  if (cell == nullptr) return FALSE;
  cell->SetFormat(format);
  return TRUE;
}

UINT CGridCtrl::GetItemFormat(int row, int col) const {
  const CGridCellBase* cell = GetCell(row, col);
  return cell ? static_cast<UINT>(cell->GetFormat()) : 0;
}

BOOL CGridCtrl::SetItemState(int row, int col, UINT state) {
  CGridCellBase* cell = GetCell(row, col);
  if (cell == nullptr) return FALSE;
  cell->SetState(state);
  return TRUE;
}

UINT CGridCtrl::GetItemState(int row, int col) const {
  const CGridCellBase* cell = GetCell(row, col);
  return cell ? static_cast<UINT>(cell->GetState()) : 0;
}

BOOL CGridCtrl::IsCellEditable(int row, int col) const {
  const CGridCellBase* cell = GetCell(row, col);
  return m_bEditable && cell != nullptr && !cell->IsFixed() &&
         (cell->GetState() & GVIS_READONLY) == 0;
}

BOOL CGridCtrl::SetColumnWidth(int col, int width) {
  if (col < 0 || col >= m_nCols || width < 0) return FALSE;
  m_colWidths[col] = width;
  Invalidate();
  return TRUE;
}

int CGridCtrl::GetColumnWidth(int col) const {
  return col >= 0 && col < m_nCols ? m_colWidths[col] : 0;
}

BOOL CGridCtrl::SetRowHeight(int row, int height) {
  if (row < 0 || row >= GetRowCount() || height < 0) return FALSE;
  m_rows[row].height = height;
  Invalidate();
  return TRUE;
}

int CGridCtrl::GetRowHeight(int row) const {
  return row >= 0 && row < GetRowCount() ? m_rows[row].height : 0;
}

BOOL CGridCtrl::GetCellRect(int row, int col, LPRECT rect) const {
  if (!IsValid(row, col) || rect == nullptr) return FALSE;
  int x = 0;
  for (int c = 0; c < col; ++c) x += m_colWidths[c];
  int y = 0;
  for (int r = 0; r < row; ++r)
    if (r < m_nFixedRows || r >= m_nFixedRows + m_nScrollRow) y += m_rows[r].height;
  if (row >= m_nFixedRows && row < m_nFixedRows + m_nScrollRow) y = -m_rows[row].height;
  *rect = RECT{x, y, x + m_colWidths[col], y + m_rows[row].height};
  return TRUE;
}

CCellID CGridCtrl::GetCellFromPt(CPoint point) const {
  for (int r = 0; r < GetRowCount(); ++r)
    for (int c = 0; c < m_nCols; ++c) {
      CRect cell;
      if (GetCellRect(r, c, &cell) && cell.PtInRect(point)) return CCellID(r, c);
    }
  return CCellID();
}

BOOL CGridCtrl::IsCellVisible(int row, int col) const {
  CRect cell;
  if (!GetCellRect(row, col, &cell)) return FALSE;
  RECT client{0, 0, 0, 0};
  GetClientRect(&client);
  return cell.top >= 0 && cell.bottom <= client.bottom && cell.left < client.right;
}

void CGridCtrl::EnsureVisible(int row, int col) {
  if (!IsValid(row, col) || row < m_nFixedRows) return;
  RECT client{0, 0, 0, 0};
  GetClientRect(&client);
  if (row < m_nFixedRows + m_nScrollRow) m_nScrollRow = row - m_nFixedRows;
  while (!IsCellVisible(row, col) && m_nFixedRows + m_nScrollRow < row) ++m_nScrollRow;
  Invalidate();
}

void CGridCtrl::ResetScrollBars() {
  const int scrollable = std::max(0, GetRowCount() - m_nFixedRows - 1);
  m_nScrollRow = std::clamp(m_nScrollRow, 0, scrollable);
  Invalidate();
}

CCellID CGridCtrl::SetFocusCell(int row, int col) { return SetFocusCell(CCellID(row, col)); }

CCellID CGridCtrl::SetFocusCell(CCellID cell) {
  const CCellID before = m_idCurrentCell;
  if (cell == before) return before;
  if (before.IsValid()) {
    if (CGridCellBase* old = GetCell(before.row, before.col); old && old->IsEditing())
      old->EndEdit();
    if (CGridCellBase* old = GetCell(before.row, before.col))
      old->SetState(old->GetState() & ~GVIS_FOCUSED);
  }
  m_idCurrentCell = IsValid(cell) ? cell : CCellID();
  if (CGridCellBase* now = GetCell(m_idCurrentCell.row, m_idCurrentCell.col)) {
    now->SetState(now->GetState() | GVIS_FOCUSED);
    SendMessageToParent(m_idCurrentCell.row, m_idCurrentCell.col, GVN_SELCHANGING);
  }
  Invalidate();
  return before;
}

void CGridCtrl::SetSelectedRange(int minRow, int minCol, int maxRow, int maxCol, BOOL forceRepaint,
                                 BOOL selectCells) {
  // The range alone says what is selected, so that a selection costs nothing per cell.
  m_SelectedRange = selectCells ? CCellRange(minRow, minCol, maxRow, maxCol) : CCellRange();
  if (forceRepaint) Invalidate();
}

BOOL CGridCtrl::IsCellSelected(int row, int col) const {
  return IsValid(row, col) && m_SelectedRange.InRange(row, col);
}

BOOL CGridCtrl::RedrawCell(int row, int col, CDC*) {
  if (!IsValid(row, col)) return FALSE;
  Invalidate();
  return TRUE;
}

LRESULT CGridCtrl::SendMessageToParent(int row, int col, int code) const {
  HWND parent = ::GetParent(m_hWnd);
  if (parent == nullptr) return 0;
  NM_GRIDVIEW notice{
      {m_hWnd, static_cast<UINT_PTR>(GetDlgCtrlID()), static_cast<UINT>(code)}, row, col};
  return ::SendMessage(parent, WM_NOTIFY, static_cast<WPARAM>(GetDlgCtrlID()),
                       reinterpret_cast<LPARAM>(&notice));
}

void CGridCtrl::OnEditCell(int row, int col, CPoint point, UINT ch) {
  if (!IsCellEditable(row, col)) return;
  CGridCellBase* cell = GetCell(row, col);
  if (cell->IsEditing()) {
    cell->Edit(row, col, CRect(), point, IDC_INPLACE_CONTROL, ch);
    return;
  }
  EnsureVisible(row, col);
  CRect rect;
  GetCellRect(row, col, &rect);
  if (SendMessageToParent(row, col, GVN_BEGINLABELEDIT) < 0) return;
  // The parent may have changed the cell.
  cell = GetCell(row, col);
  if (cell != nullptr) cell->Edit(row, col, rect, point, IDC_INPLACE_CONTROL, ch);
}

void CGridCtrl::OnEndEditCell(int row, int col, CString text) {
  CGridCellBase* cell = GetCell(row, col);
  if (cell == nullptr) return;
  const CString before = cell->GetText();
  cell->SetText(text);
  if (SendMessageToParent(row, col, GVN_ENDLABELEDIT) < 0) {
    if (CGridCellBase* still = GetCell(row, col)) still->SetText(before);
  }
  if (CGridCellBase* still = GetCell(row, col)) still->OnEndEdit();
  Invalidate();
}

void CGridCtrl::EndEditing() {
  if (CGridCellBase* cell = GetCell(m_idCurrentCell.row, m_idCurrentCell.col);
      cell != nullptr && cell->IsEditing())
    cell->EndEdit();
}

void CGridCtrl::OnEndInPlaceEdit(const GV_DISPINFO* info) {
  OnEndEditCell(info->item.row, info->item.col, info->item.strText);
}

void CGridCtrl::PassOnInplaceButton(const GV_DISPINFO* info) {
  SendMessageToParent(info->item.row, info->item.col, GVN_INPLACEBUTTON);
}
