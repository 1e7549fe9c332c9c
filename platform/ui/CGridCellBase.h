#pragma once
// The grid control's cell interface (CGridCtrl.h): what a cell holds, how it is drawn and which
// in-place editor it opens. Cells are made by run-time class, so derived cell types are named
// to the grid by their class record.
#include "platform/ui/AtlTypes.h"
#include "platform/ui/CDC.h"
#include "platform/ui/GridTypes.h"

class CGridCtrl;

class CGridCellBase : public CObject {
  DECLARE_DYNAMIC(CGridCellBase)

 public:
  CGridCellBase() = default;
  ~CGridCellBase() override = default;

  virtual void SetText(LPCTSTR) {}
  virtual LPCTSTR GetText() const { return _T(""); }
  virtual void SetImage(int) {}
  virtual int GetImage() const { return -1; }
  virtual void SetData(LPARAM) {}
  virtual LPARAM GetData() const { return 0; }
  virtual void SetState(DWORD state) { m_nState = state; }
  virtual DWORD GetState() const { return m_nState; }
  virtual void SetFormat(DWORD) {}
  virtual DWORD GetFormat() const { return DT_LEFT | DT_VCENTER | DT_SINGLELINE; }
  virtual void SetGrid(CGridCtrl*) {}
  virtual CGridCtrl* GetGrid() const { return nullptr; }
  virtual void SetAllowEmpty(BOOL) {}
  virtual BOOL GetAllowEmpty() const { return TRUE; }
  virtual CWnd* GetEditWnd() const { return nullptr; }
  virtual BOOL IsEditing() const { return FALSE; }
  virtual BOOL IsFixed() const { return (m_nState & GVIS_FIXED) != 0; }

  // Opens the cell's in-place editor over the rectangle (grid client coordinates); FALSE when
  // the cell has none.
  virtual BOOL Edit(int row, int col, CRect rect, CPoint point, UINT id, UINT ch);
  // Ends the editor's edit (the editor then tells the grid).
  virtual void EndEdit() {}
  // The grid wrote the edited text: the cell is no longer editing.
  virtual void OnEndEdit() {}
  // Background, image, text (left out while editing) and the cell's lines.
  virtual BOOL Draw(CDC* dc, int row, int col, CRect rect, BOOL erase = TRUE);
  // The rectangle the text is drawn in: the cell rectangle (in and out) without its margin and
  // the image.
  virtual BOOL GetTextRect(LPRECT rect);
  // The text's extent plus the margins (and the image's width).
  virtual CSize GetCellExtent(CDC* dc);
  // The values of another cell (text, image, data, format, state, allow-empty).
  void CopyValuesFrom(const CGridCellBase& other);

  // The margin around the text, in pixels.
  static constexpr int kMargin = 2;

 protected:
  DWORD m_nState = 0;
};
