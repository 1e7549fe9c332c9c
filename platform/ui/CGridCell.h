#pragma once
// The plain grid cell: it keeps its values and edits its text in the kit's CInPlaceEdit.
#include "platform/ui/CGridCellBase.h"

class CGridCell : public CGridCellBase {
  DECLARE_DYNCREATE(CGridCell)

 public:
  CGridCell() = default;
  ~CGridCell() override;

  void SetText(LPCTSTR text) override { m_strText = text ? text : _T(""); }
  LPCTSTR GetText() const override { return m_strText.GetString(); }
  void SetImage(int image) override { m_nImage = image; }
  int GetImage() const override { return m_nImage; }
  void SetData(LPARAM data) override { m_lParam = data; }
  LPARAM GetData() const override { return m_lParam; }
  void SetFormat(DWORD format) override { m_nFormat = format; }
  DWORD GetFormat() const override { return m_nFormat; }
  void SetGrid(CGridCtrl* grid) override { m_pGrid = grid; }
  CGridCtrl* GetGrid() const override { return m_pGrid; }
  void SetAllowEmpty(BOOL allow) override { m_bAllowEmpty = allow; }
  BOOL GetAllowEmpty() const override { return m_bAllowEmpty; }
  CWnd* GetEditWnd() const override { return m_pEditWnd; }
  BOOL IsEditing() const override { return m_bEditing; }

  // The plain cell edits its text in the grid's CInPlaceEdit.
  BOOL Edit(int row, int col, CRect rect, CPoint point, UINT id, UINT ch) override;
  void EndEdit() override;
  void OnEndEdit() override;

  // The sizes a grid's default cells hand to new rows and columns.
  void SetHeight(int height) { m_nHeight = height; }
  int GetHeight() const { return m_nHeight; }
  void SetWidth(int width) { m_nWidth = width; }
  int GetWidth() const { return m_nWidth; }

 protected:
  CString m_strText;
  LPARAM m_lParam = 0;
  int m_nImage = -1;
  DWORD m_nFormat = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;
  CGridCtrl* m_pGrid = nullptr;
  BOOL m_bAllowEmpty = TRUE;
  BOOL m_bEditing = FALSE;
  CWnd* m_pEditWnd = nullptr;
  int m_nHeight = 20;
  int m_nWidth = 80;
};
