#pragma once
// What the control's owner-drawn property combo boxes share: the window is a drop-down list of
// variable-height owner-drawn items holding strings, every item 16 pixels high, and the text
// part of an item is drawn the same way in each of them.
#include "platform/ui/CComboBox.h"

class KvOwnerDrawComboBase : public CComboBox {
 public:
  static constexpr UINT kItemHeight = 16;

  // The style loses the simple and drop-down bits a caller may give and gains the drop-down
  // list, variable owner-draw and string bits.
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
  void MeasureItem(LPMEASUREITEMSTRUCT measureItem) override;

 protected:
  // Selects the item named so, case-blind; without one, the first item whose name begins so
  // (a name such as "Dash" would otherwise select "DashDot" listed before it). CB_ERR when
  // none matches.
  int SelectName(const CString& name);
  // The item an owner-draw call shows and its text: the call's own item, or for the selection
  // field without an item (-1) the item whose text the field shows; -1 when there is none.
  int DrawnItem(const DRAWITEMSTRUCT& draw, CString& text) const;
  // The text area from `left` to the item's right: filled in the highlight colour for a
  // selected item (valid index) and the window colour otherwise, then, when `withText`, one
  // space and the text on one centred line cut with an ellipsis, and the focus frame of a
  // selected focused item.
  static void DrawTextArea(const DRAWITEMSTRUCT& draw, int left, int index, const CString& text,
                           bool withText);
  // The reflected notifications a box answers itself: a changed selection goes to
  // `onSelectionChange` and an opened list to `onDropDown`, both with a zero result; anything
  // else goes on to the combo box.
  template <class OnSelectionChange, class OnDropDown>
  BOOL RouteListNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result,
                       OnSelectionChange onSelectionChange, OnDropDown onDropDown) {
    if (message == WM_COMMAND && HIWORD(wParam) == CBN_SELCHANGE) {
      onSelectionChange();
    } else if (message == WM_COMMAND && HIWORD(wParam) == CBN_DROPDOWN) {
      onDropDown();
    } else {
      return CComboBox::OnChildNotify(message, wParam, lParam, result);
    }
    if (result != nullptr) *result = 0;
    return TRUE;
  }
};
