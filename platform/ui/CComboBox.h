#pragma once
// A combo box, headless: an item model (texts, item data, item heights, the selection) whose
// drop list is a window of its own (UiComboDropList), so that it can be subclassed through
// SetWindowLongPtr as callers do on Windows. The list reports itself to the combo with
// WM_CTLCOLORLISTBOX whenever it is shown or painted. An owner-drawn combo measures its items
// when they are added (MeasureItem) and draws its selection field and its list items through
// DrawItem with a real DC. Notifications go to the parent as WM_COMMAND, where a parent window
// object offers them back to the combo first (CWnd::OnChildNotify, the reflected form).
#include <memory>
#include <vector>

#include "platform/ui/CEdit.h"
#include "platform/ui/CWnd.h"

// Styles.
constexpr DWORD CBS_SIMPLE = 0x0001;
constexpr DWORD CBS_DROPDOWN = 0x0002;
constexpr DWORD CBS_DROPDOWNLIST = 0x0003;
constexpr DWORD CBS_OWNERDRAWFIXED = 0x0010;
constexpr DWORD CBS_OWNERDRAWVARIABLE = 0x0020;
constexpr DWORD CBS_AUTOHSCROLL = 0x0040;
constexpr DWORD CBS_HASSTRINGS = 0x0200;

// Combo box messages.
constexpr UINT CB_ADDSTRING = 0x0143;
constexpr UINT CB_DELETESTRING = 0x0144;
constexpr UINT CB_GETCOUNT = 0x0146;
constexpr UINT CB_GETCURSEL = 0x0147;
constexpr UINT CB_GETLBTEXT = 0x0148;
constexpr UINT CB_GETLBTEXTLEN = 0x0149;
constexpr UINT CB_INSERTSTRING = 0x014A;
constexpr UINT CB_RESETCONTENT = 0x014B;
constexpr UINT CB_FINDSTRING = 0x014C;
constexpr UINT CB_SELECTSTRING = 0x014D;
constexpr UINT CB_SETCURSEL = 0x014E;
constexpr UINT CB_SHOWDROPDOWN = 0x014F;
constexpr UINT CB_GETITEMDATA = 0x0150;
constexpr UINT CB_SETITEMDATA = 0x0151;
constexpr UINT CB_SETITEMHEIGHT = 0x0153;
constexpr UINT CB_GETITEMHEIGHT = 0x0154;
constexpr UINT CB_GETDROPPEDSTATE = 0x0157;
constexpr UINT CB_FINDSTRINGEXACT = 0x0158;
constexpr UINT CB_SETHORIZONTALEXTENT = 0x015E;
constexpr UINT CB_GETDROPPEDWIDTH = 0x015F;
constexpr UINT CB_SETDROPPEDWIDTH = 0x0160;
constexpr LRESULT CB_ERR = -1;
// Notifications (the high word of WM_COMMAND's wParam).
constexpr WORD CBN_SELCHANGE = 1;
constexpr WORD CBN_KILLFOCUS = 4;
constexpr WORD CBN_DROPDOWN = 7;
constexpr WORD CBN_CLOSEUP = 8;
// The list closed on a choice, whether or not the selection changed.
constexpr WORD CBN_SELENDOK = 9;

// List box messages the drop list answers.
constexpr UINT LB_SETCURSEL = 0x0186;
constexpr UINT LB_GETCURSEL = 0x0188;
constexpr UINT LB_GETCOUNT = 0x018B;
constexpr UINT LB_GETTOPINDEX = 0x018E;
constexpr UINT LB_GETITEMRECT = 0x0198;
constexpr UINT LB_GETITEMHEIGHT = 0x01A1;
constexpr LRESULT LB_ERR = -1;

// Owner drawing.
constexpr UINT ODT_COMBOBOX = 3;
constexpr UINT ODA_DRAWENTIRE = 0x0001;
constexpr UINT ODS_SELECTED = 0x0001;
constexpr UINT ODS_FOCUS = 0x0010;
constexpr UINT ODS_COMBOBOXEDIT = 0x1000;

struct DRAWITEMSTRUCT {
  UINT CtlType;
  UINT CtlID;
  UINT itemID;  // (UINT)-1 for the selection field without a selection
  UINT itemAction;
  UINT itemState;
  HWND hwndItem;
  CDC* pDC;  // the DC to draw into, valid during the call
  RECT rcItem;
  ULONG_PTR itemData;
};
using LPDRAWITEMSTRUCT = DRAWITEMSTRUCT*;

struct MEASUREITEMSTRUCT {
  UINT CtlType;
  UINT CtlID;
  UINT itemID;
  UINT itemWidth;
  UINT itemHeight;
  ULONG_PTR itemData;
};
using LPMEASUREITEMSTRUCT = MEASUREITEMSTRUCT*;

class UiComboDropList;
class CEdit;

class CComboBox : public CWnd {
  DECLARE_DYNAMIC(CComboBox)

 public:
  CComboBox();
  ~CComboBox() override;

  // A child of the parent at the rectangle (the parent's client coordinates); for a drop-down
  // combo the rectangle's height also holds the drop list below the selection field.
  virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  // The drop list goes with the combo.
  BOOL DestroyWindow() override;

  int AddString(LPCTSTR text);
  int InsertString(int index, LPCTSTR text);
  int DeleteString(UINT index);
  void ResetContent();
  int GetCount() const;
  int GetCurSel() const { return m_cur; }
  int SetCurSel(int index);
  int SelectString(int startAfter, LPCTSTR text);
  // The first item after startAfter (wrapping round; -1 from the start) whose text begins with
  // the text, case-blind; CB_ERR when none does. The selection stays.
  int FindString(int startAfter, LPCTSTR text) const;
  // The same for an item whose whole text is the text, case-blind.
  int FindStringExact(int startAfter, LPCTSTR text) const;
  void GetLBText(int index, CString& text) const;
  int GetLBTextLen(int index) const;
  DWORD_PTR GetItemData(int index) const;
  int SetItemData(int index, DWORD_PTR data);
  int SetItemHeight(int index, UINT height);
  int GetItemHeight(int index) const;
  void ShowDropDown(BOOL show = TRUE);
  BOOL GetDroppedState() const;
  int SetDroppedWidth(UINT width);
  int GetDroppedWidth() const;
  void SetHorizontalExtent(UINT extent) { m_horizontalExtent = static_cast<int>(extent); }
  // The drop list's window (made when the combo is made); null without a window.
  HWND UiDropListWindow() const;
  // Whether the owner draws the items (the combo and its list then paint their own pictures).
  bool UiIsOwnerDrawn() const { return IsOwnerDrawn(); }
  // The selection field's rectangle in client coordinates.
  RECT UiFieldRect() const;

  // Owner drawing: the base draws nothing and measures the font's height.
  virtual void DrawItem(LPDRAWITEMSTRUCT drawItem);
  virtual void MeasureItem(LPMEASUREITEMSTRUCT measureItem);

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  // For the drop list: an item's rectangle in the list's client coordinates (top index 0).
  RECT UiListItemRect(int index) const;
  int UiListItemAt(int y) const;
  void UiDrawListItem(CDC* dc, int index, int listSelection, bool focused);
  // The list chose the item (or -1): the combo takes it, closes the list and tells the parent.
  void UiCloseUp(bool takeSelection);

 protected:
  // A combo that is not a drop-down list has an edit part, a child that holds its text: the
  // object made into that child (the combo's own edit unless a derived combo gives one of its
  // kind) and its control id.
  virtual CEdit* UiEditPart() { return &m_ownEdit; }
  virtual UINT UiEditPartId() const { return 1001; }
  CEdit* EditPartWindow() const { return m_edit; }
  bool IsOwnerDrawn() const;
  void Notify(WORD code);

 private:
  struct Item {
    CString text;
    DWORD_PTR data = 0;
    int height = 0;
  };
  LRESULT HandleComboMessage(UINT message, WPARAM wParam, LPARAM lParam, bool* handled);
  int Insert(int index, LPCTSTR text);
  int DefaultItemHeight() const;
  void PaintField();
  void DropDown();

  std::vector<Item> m_items;
  int m_cur = -1;
  int m_fieldHeight = 0;
  int m_droppedWidth = 0;
  int m_horizontalExtent = 0;
  std::unique_ptr<UiComboDropList> m_list;
  CEdit m_ownEdit;
  CEdit* m_edit = nullptr;
};
