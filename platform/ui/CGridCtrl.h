#pragma once
// The grid control, headless: rows and columns of cells (CGridCellBase.h) made by run-time
// class, fixed rows and columns, a focus cell and a selected range, list mode (whole-row
// selection), an image list, and in-place editing through the cells' editors. It tells its
// parent with WM_NOTIFY (NM_GRIDVIEW): GVN_LBUTTONDOWNCELL and GVN_LBUTTONDBLCLKCELL for a
// press or double click on a cell (a negative answer stops the grid's own handling), and
// GVN_SELCHANGING when the focus moves to another cell; GVN_BEGINLABELEDIT before an edit (a
// negative answer refuses it) and GVN_ENDLABELEDIT after the edited text was written (a
// negative answer puts the old text back). An editor's GVN_INPLACEBUTTON is passed on to the
// parent with its cell.
#include <memory>
#include <vector>

#include "platform/ui/CGridCell.h"
#include "platform/ui/UiResources.h"

class CGridCtrl : public CWnd {
  DECLARE_DYNAMIC(CGridCtrl)

 public:
  CGridCtrl(int rows = 0, int cols = 0, int fixedRows = 0, int fixedCols = 0);
  CGridCtrl(HINSTANCE instance, int rows, int cols, int fixedRows, int fixedCols);
  ~CGridCtrl() override;

  // A child of the parent at the rectangle (the parent's client coordinates).
  virtual BOOL Create(const RECT& rect, CWnd* parent, UINT id,
                      DWORD style = WS_CHILD | WS_BORDER | WS_TABSTOP | WS_VISIBLE);

  BOOL SetRowCount(int rows);
  BOOL SetColumnCount(int cols);
  int GetRowCount() const { return static_cast<int>(m_rows.size()); }
  int GetColumnCount() const { return m_nCols; }
  BOOL SetFixedRowCount(int fixedRows);
  BOOL SetFixedColumnCount(int fixedCols);
  int GetFixedRowCount() const { return m_nFixedRows; }
  int GetFixedColumnCount() const { return m_nFixedCols; }
  // A row before `before` (-1: at the end) with the heading in its first column; its index,
  // -1 on failure.
  int InsertRow(LPCTSTR heading, int before = -1);
  BOOL DeleteRow(int row);

  BOOL IsValid(int row, int col) const;
  BOOL IsValid(const CCellID& cell) const { return IsValid(cell.row, cell.col); }
  CGridCellBase* GetCell(int row, int col) const;
  // Replaces the cell by one of the class (derived from CGridCellBase), its values kept.
  BOOL SetCellType(int row, int col, CRuntimeClass* cellClass);
  BOOL SetDefaultCellType(CRuntimeClass* cellClass);
  // The default cells whose sizes new rows and columns take: normal, fixed row, fixed column
  // and fixed corner.
  CGridCell* GetDefaultCell(BOOL fixedRow, BOOL fixedCol);

  BOOL SetItemText(int row, int col, LPCTSTR text);
  CString GetItemText(int row, int col) const;
  BOOL SetItemData(int row, int col, LPARAM data);
  LPARAM GetItemData(int row, int col) const;
  BOOL SetItemImage(int row, int col, int image);
  int GetItemImage(int row, int col) const;
  BOOL SetItemFormat(int row, int col, UINT format);
  UINT GetItemFormat(int row, int col) const;
  BOOL SetItemState(int row, int col, UINT state);
  UINT GetItemState(int row, int col) const;

  void SetEditable(BOOL editable = TRUE) { m_bEditable = editable; }
  BOOL IsEditable() const { return m_bEditable; }
  BOOL IsCellEditable(int row, int col) const;
  void EnableTitleTips(BOOL enable = TRUE) { m_bTitleTips = enable; }
  void SetListMode(BOOL listMode = TRUE) { m_bListMode = listMode; }
  BOOL GetListMode() const { return m_bListMode; }
  void SetFixedRowSelection(BOOL select) { m_bFixedRowSelection = select; }
  void SetFixedColumnSelection(BOOL select) { m_bFixedColumnSelection = select; }
  void EnableSelection(BOOL enable = TRUE) { m_bEnableSelection = enable; }
  BOOL IsSelectable() const { return m_bEnableSelection; }
  void SetTrackFocusCell(BOOL track) { m_bTrackFocusCell = track; }
  void SetAutoSizeStyle(int style) { m_nAutoSizeStyle = style; }
  void SetImageList(CImageList* images) { m_pImageList = images; }
  CImageList* GetImageList() const { return m_pImageList; }

  BOOL SetColumnWidth(int col, int width);
  int GetColumnWidth(int col) const;
  BOOL SetRowHeight(int row, int height);
  int GetRowHeight(int row) const;
  // The cell's rectangle in client coordinates (scrolled); FALSE for an invalid cell.
  BOOL GetCellRect(int row, int col, LPRECT rect) const;
  CCellID GetCellFromPt(CPoint point) const;
  BOOL IsCellVisible(int row, int col) const;
  // Scrolls the rows so that the cell's row is in view.
  void EnsureVisible(int row, int col);
  void ResetScrollBars();
  int GetScrollRow() const { return m_nScrollRow; }

  // Moves the focus; the focus before. A move to another valid cell tells the parent
  // GVN_SELCHANGING with the new cell first.
  virtual CCellID SetFocusCell(int row, int col);
  virtual CCellID SetFocusCell(CCellID cell);
  CCellID GetFocusCell() const { return m_idCurrentCell; }
  void SetSelectedRange(int minRow, int minCol, int maxRow, int maxCol, BOOL forceRepaint = FALSE,
                        BOOL selectCells = TRUE);
  CCellRange GetSelectedRange() const { return m_SelectedRange; }
  // Whether the cell lies in the selected range.
  BOOL IsCellSelected(int row, int col) const;
  BOOL RedrawCell(int row, int col, CDC* dc = nullptr);

  // Opens the cell's editor (after GVN_BEGINLABELEDIT) with the character that started it
  // (VK_LBUTTON for the mouse).
  virtual void OnEditCell(int row, int col, CPoint point, UINT ch);
  // Writes the edited text and asks the parent (GVN_ENDLABELEDIT); the old text comes back
  // when it refuses.
  virtual void OnEndEditCell(int row, int col, CString text);
  // Ends the edit of the focus cell, if any.
  void EndEditing();
  LRESULT SendMessageToParent(int row, int col, int code) const;

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 protected:
  // The kit's keys: arrows, pages, home and end move the focus; F2 and Enter edit; a typed
  // character edits with that character.
  virtual void OnKeyDown(UINT key, UINT repeat, UINT flags);
  virtual void OnLButtonDown(UINT flags, CPoint point);
  virtual void OnLButtonDblClk(UINT flags, CPoint point);
  void OnDraw(CDC* dc);

 private:
  struct Row {
    int height = 20;
    std::vector<std::unique_ptr<CGridCellBase>> cells;
  };
  std::unique_ptr<CGridCellBase> NewCell(int row, int col) const;
  void OnEndInPlaceEdit(const GV_DISPINFO* info);
  void PassOnInplaceButton(const GV_DISPINFO* info);

  std::vector<Row> m_rows;
  std::vector<int> m_colWidths;
  int m_nCols = 0;
  int m_nFixedRows = 0;
  int m_nFixedCols = 0;
  int m_nScrollRow = 0;  // the non-fixed rows scrolled out at the top
  CRuntimeClass* m_pRtcDefault = RUNTIME_CLASS(CGridCell);
  CGridCell m_cellDefault, m_cellFixedRowDef, m_cellFixedColDef, m_cellFixedRowColDef;
  CCellID m_idCurrentCell;
  CCellRange m_SelectedRange;
  CImageList* m_pImageList = nullptr;
  BOOL m_bEditable = TRUE;
  BOOL m_bTitleTips = TRUE;
  BOOL m_bListMode = FALSE;
  BOOL m_bFixedRowSelection = TRUE;
  BOOL m_bFixedColumnSelection = TRUE;
  BOOL m_bEnableSelection = TRUE;
  BOOL m_bTrackFocusCell = TRUE;
  int m_nAutoSizeStyle = 0;
};
