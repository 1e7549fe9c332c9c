#pragma once
// A report list over the base library's grid: one fixed header row with the column titles, one
// grid row per item (item i is row i + 1), whole-row selection, cells that switch to the grid's
// editing cell types, an image list, and events for every user action sent to the window that
// holds the list (message 7693, the event record's address in wParam). -999999999 stands for
// "none" throughout: no item, no width, no image, an empty integer cell and every field of an
// event record that the event does not use. Items and columns out of range give an operation's
// failure value.
#include <utility>
#include <vector>

#include "drawcore/grid/CMyListCtrlHelper.h"

constexpr int kListNone = -999999999;
constexpr UINT kListEventMessage = 7693;

class CMyListCtrl;

// What the list tells the window that holds it. The receiver may cancel a deletion (deleteItem
// set to none) or reject a validated cell (valid set to 0); the message result is the event's.
struct MyListEvent {
  enum Kind : int32_t {
    kAddItem = 1,
    kDeleteItem,
    kFreeItem,
    kInsertItem,
    kSelChange,
    kBeginEdit,
    kEndEdit,
    kButton,
    kValidate,
    kLButtonDown,
    kDoubleClick,
  };
  int32_t kind = kListNone;
  CMyListCtrl* list = nullptr;
  int32_t reserved = kListNone;
  int32_t deleteItem = kListNone;
  int32_t freeItem = kListNone;
  int32_t insertItem = kListNone;
  int32_t selectedItem = kListNone;
  int32_t beginEditItem = kListNone, beginEditColumn = kListNone;
  int32_t endEditItem = kListNone, endEditColumn = kListNone;
  int32_t buttonItem = kListNone, buttonColumn = kListNone;
  int32_t validateItem = kListNone, validateColumn = kListNone;
  int32_t valid = kListNone;
  int32_t clickItem = kListNone, clickColumn = kListNone;
  int32_t doubleClickItem = kListNone, doubleClickColumn = kListNone;
};

class CMyListCtrl {
 public:
  CMyListCtrl(HINSTANCE instance = nullptr, const wchar_t* profileEntry = nullptr, int columns = 1,
              DWORD style = 3, int rowHeight = 20, int firstColumnWidth = kListNone,
              bool unused = false);
  virtual ~CMyListCtrl();
  CMyListCtrl(const CMyListCtrl&) = delete;
  CMyListCtrl& operator=(const CMyListCtrl&) = delete;

  BOOL Create(const RECT& rect, CWnd* parent, UINT id,
              DWORD style = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP);
  void SetSaveInfo(const wchar_t* entry) { m_strProfileEntry = entry ? entry : L""; }
  BOOL SetColumn(std::vector<std::pair<CString, double>>& columns, BOOL percent);
  BOOL SetColumn(int col, const wchar_t* title, double width, BOOL percent);
  // Widths given as shares of the list's width are worked out again for its present width,
  // after it was resized; columns given in pixels keep theirs.
  void RecalcColunWidth();
  int GetColConut() const { return m_pGrid->GetColumnCount(); }
  void SetColCount(int cols) { m_pGrid->SetColumnCount(cols); }
  void EnableSelection(BOOL enable) { m_pGrid->EnableSelection(enable); }
  int GridHeight() { return m_pGrid->GetDefaultCell(FALSE, FALSE)->GetHeight(); }
  int GetImageWidth() { return GridHeight() - 2; }
  int GetImageHeight() { return GridHeight() - 2; }
  operator CGridCtrlEx&() { return *m_pGrid; }
  CGridCtrlEx& GetGridCtrl() { return *m_pGrid; }

  int GetItemCount() const { return m_pGrid->GetRowCount() - 1; }
  int InsertItem(const wchar_t* text, int index = -1);
  int InsertItem(int value, int index = -1);
  int InsertItem(double value, int decimals, int index = -1);
  int InsertItem(COLORREF color, int unused, BOOL ex, const wchar_t* text);
  BOOL SetItemText(int item, int col, const wchar_t* text);
  BOOL SetItemText(int item, int col, int value);
  BOOL SetItemText(int item, int col, double value, int decimals);
  BOOL SetItemText(int item, int col, COLORREF color, BOOL ex, const wchar_t* text);
  CString GetItemText(int item, int col) const;
  int GetItemInt(int item, int col) const;
  double GetItemDouble(int item, int col) const;
  COLORREF GetItemColor(int, int) const { return 0xFFFFFF; }
  BOOL SetItemData(int item, LPARAM data, int col = 0);
  LPARAM GetItemData(int item, int col = 0) const;
  void SetImageList(CImageList* images) { m_pGrid->SetImageList(images); }
  CImageList* GetImageList() const { return m_pGrid->GetImageList(); }
  int AddImage(CBitmap* bitmap, COLORREF mask);
  int AddImage(HICON icon);
  int AddImage(const wchar_t*, COLORREF) { return kListNone; }
  BOOL SetItemImage(int item, int image, int col = 0);
  int GetItemImage(int item, int col = 0) const;
  BOOL DeleteItem(int item);
  BOOL DeleteAllItems();
  BOOL ChangeItem(int a, int b);
  int GetCurSel() const;
  BOOL SetCurSel(int item);

  CGridCellBase* Show(int item, int col, CRuntimeClass* cellClass);
  CGridCellBase* ShowCell(int item, int col);
  CGridCellBase* ShowColor(int item, int col);
  CGridCellBase* ShowColorEx(int item, int col);
  CGridCellBase* ShowCombo(int item, int col, DWORD style);
  CGridCellBase* ShowEdit(int item, int col, BOOL allowEmpty);
  CGridCellBase* ShowEditEx(int item, int col, BOOL allowEmpty);
  CGridCellBase* ShowNumeric(int item, int col);
  BOOL SetAllowEmpty(int item, int col, BOOL allow);
  BOOL IsValidData(BOOL showCell, BOOL allowNoItems);
  void Invalidate(BOOL erase = TRUE);

  static int GetProfileIntW(const wchar_t* entry, int defaultValue);
  static BOOL SetProfileInt(const wchar_t* entry, int value);
  static CString GetProfileStringW(const wchar_t* entry, const wchar_t* defaultValue);
  static BOOL SetProfileString(const wchar_t* entry, const wchar_t* value);

  virtual void OnInit();
  virtual LRESULT ParentWndWndProc(MSG* msg, BOOL& cont);
  virtual void OnGridSelChange(int item);
  virtual LRESULT OnGridBeginEdit(int item, int col);
  virtual LRESULT OnGridLBtnDownCell(int item, int col);
  virtual LRESULT OnGridLBtnDblClkCell(int item, int col);
  virtual LRESULT OnInplaceBtnClk(int item, int col);
  virtual LRESULT OnGridEndEdit(int item, int col);
  virtual BOOL OnAddItem();
  // Deletion by the user: asks, tells the window that holds the list, deletes and moves the
  // focus to the item now at that place.
  virtual BOOL OnDeleteItem();
  virtual void OnFreeItem(int item);
  virtual void OnInsertItem(int item);
  // The grid window goes: the current item is saved and every item freed.
  void OnDestroy();

  static int _Item2Row(int item) { return item + 1; }
  static int _Row2Item(int row) { return row - 1; }

 protected:
  LRESULT SendEvent(MyListEvent& event);
  bool IsItem(int item) const { return item >= 0 && item < GetItemCount(); }
  bool IsCell(int item, int col) const { return IsItem(item) && col >= 0 && col < GetColConut(); }

  CMyListCtrlHelper* m_pGrid;
  int m_nFirstColumnWidth;
  CImageList m_ImageList;
  CString m_strProfileEntry;
  // Per column, the share of the width (percent) it was given; none for a width in pixels.
  std::vector<double> m_columnShares;
  int m_bSelRestored = 0;
  int m_nLastSel = kListNone;
};
