#pragma once
// A button control, headless: a push button, a check box, a radio button or a group box. A
// click (BM_CLICK, or the left button pressed and released over it) of an enabled push button,
// check box or radio button tells the parent with WM_COMMAND BN_CLICKED; an automatic check box
// first turns its check, an automatic radio button first checks itself (its parent clears the
// others of its group).
// A group box only frames other controls with its title and takes no clicks.
#include "platform/ui/CWnd.h"

constexpr DWORD BS_PUSHBUTTON = 0x0000;
constexpr DWORD BS_DEFPUSHBUTTON = 0x0001;
constexpr DWORD BS_CHECKBOX = 0x0002;
constexpr DWORD BS_AUTOCHECKBOX = 0x0003;
constexpr DWORD BS_RADIOBUTTON = 0x0004;
constexpr DWORD BS_AUTORADIOBUTTON = 0x0009;
constexpr DWORD BS_GROUPBOX = 0x0007;
constexpr DWORD BS_TYPEMASK = 0x000F;
constexpr UINT BM_GETCHECK = 0x00F0;
constexpr UINT BM_SETCHECK = 0x00F1;
constexpr UINT BM_CLICK = 0x00F5;
constexpr WORD BN_CLICKED = 0;
constexpr int BST_UNCHECKED = 0;
constexpr int BST_CHECKED = 1;

class CButton : public CWnd {
 public:
  CButton() = default;
  // A child of the parent at the rectangle (the parent's client coordinates).
  BOOL Create(LPCTSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id);
  int GetCheck() const { return m_check; }
  void SetCheck(int check);
  DWORD GetButtonStyle() const { return GetStyle() & BS_TYPEMASK; }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 protected:
  // A click: turns an automatic check and tells the parent.
  virtual void Click();

 private:
  int m_check = BST_UNCHECKED;
  bool m_pressed = false;
};
