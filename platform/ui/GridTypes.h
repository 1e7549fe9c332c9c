#pragma once
// The grid control's value types (CGridCtrl.h): a cell's address, a range of cells, and the
// records its notifications carry.
#include "platform/ui/CWnd.h"

// Notifications a grid sends its parent (NM_GRIDVIEW) and that in-place editors send the grid
// (GV_DISPINFO).
constexpr int GVN_SELCHANGING = -100;
constexpr int GVN_BEGINLABELEDIT = -175;
constexpr int GVN_ENDLABELEDIT = -176;
constexpr int GVN_LBUTTONDOWNCELL = 1114;
constexpr int GVN_LBUTTONDBLCLKCELL = 1115;
// The "..." button of an in-place editor was clicked.
constexpr int GVN_INPLACEBUTTON = 10957;

// What a GV_ITEM carries.
constexpr UINT GVIF_TEXT = 0x0001;
constexpr UINT GVIF_IMAGE = 0x0002;
constexpr UINT GVIF_PARAM = 0x0004;

// Cell states.
constexpr DWORD GVIS_FOCUSED = 0x0001;
constexpr DWORD GVIS_SELECTED = 0x0002;
constexpr DWORD GVIS_READONLY = 0x0040;
constexpr DWORD GVIS_FIXED = 0x0080;

// The id of the in-place editors a grid opens.
constexpr UINT IDC_INPLACE_CONTROL = 8;

struct CCellID {
  CCellID(int r = -1, int c = -1) : row(r), col(c) {}
  bool IsValid() const { return row >= 0 && col >= 0; }
  bool operator==(const CCellID& o) const { return row == o.row && col == o.col; }
  bool operator!=(const CCellID& o) const { return !(*this == o); }
  int row;
  int col;
};

class CCellRange {
 public:
  CCellRange(int minRow = -1, int minCol = -1, int maxRow = -1, int maxCol = -1)
      : m_nMinRow(minRow), m_nMinCol(minCol), m_nMaxRow(maxRow), m_nMaxCol(maxCol) {}
  bool IsValid() const {
    return m_nMinRow >= 0 && m_nMinCol >= 0 && m_nMaxRow >= m_nMinRow && m_nMaxCol >= m_nMinCol;
  }
  bool InRange(int row, int col) const {
    return IsValid() && row >= m_nMinRow && row <= m_nMaxRow && col >= m_nMinCol &&
           col <= m_nMaxCol;
  }
  int GetMinRow() const { return m_nMinRow; }
  int GetMinCol() const { return m_nMinCol; }
  int GetMaxRow() const { return m_nMaxRow; }
  int GetMaxCol() const { return m_nMaxCol; }

 private:
  int m_nMinRow, m_nMinCol, m_nMaxRow, m_nMaxCol;
};

struct GV_ITEM {
  UINT mask = 0;
  int row = -1;
  int col = -1;
  UINT nState = 0;
  UINT nFormat = 0;
  int iImage = -1;
  COLORREF crBkClr = 0;
  COLORREF crFgClr = 0;
  LPARAM lParam = 0;
  CString strText;
};

// What an in-place editor sends the grid with WM_NOTIFY.
struct GV_DISPINFO {
  NMHDR hdr;
  GV_ITEM item;
};

// What the grid sends its parent with WM_NOTIFY.
struct NM_GRIDVIEW {
  NMHDR hdr;
  int iRow;
  int iColumn;
};
