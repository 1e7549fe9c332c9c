#pragma once
// A drop-down list whose items carry check boxes: the user ticks items in the open list, and
// the closed control shows the ticked items joined into one text. An item's check state is its
// item data (0 unticked). The window text is never stored: every request for it (WM_GETTEXT,
// WM_GETTEXTLENGTH, a paint) rebuilds it from the ticked items when a check changed.
//
// The drop list is subclassed on its first WM_CTLCOLORLISTBOX; its procedure works on the
// current check combo, the one whose list is open, so only one list can be open at a time.
#include "platform/ui/CComboBox.h"

class CCheckComboBox : public CComboBox {
  DECLARE_DYNAMIC(CCheckComboBox)

 public:
  CCheckComboBox() = default;
  ~CCheckComboBox() override;

  // The combo is always a drop-down list drawn by its owner, with strings.
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
  // Stores the check as the item's data; the combo box's answer (negative on failure).
  int SetCheck(int index, int check);
  int GetCheck(int index) const;
  void SelectAll(int check);
  void RecalcText();

  void DrawItem(LPDRAWITEMSTRUCT drawItem) override;
  void MeasureItem(LPMEASUREITEMSTRUCT measureItem) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  LRESULT OnGetText(WPARAM size, LPARAM buffer);
  LRESULT OnGetTextLength();
  // Its list drops down: this becomes the current check combo.
  virtual void OnDropDown();
  void SetMe() { OnDropDown(); }
  LRESULT OnCtlColorListBox(WPARAM wParam, LPARAM list);

  // What joins the ticked items: the user's list separator (";" when none) with its trailing
  // blanks cut and one space added.
  static CString ListSeparator();
  // Ticks every item whose text the joined text names (split at the separator, blanks around
  // the names ignored) and unticks the others.
  void CheckNamed(const CString& joined);

  // The check combo whose list is open; null when none.
  static CCheckComboBox* Current();
  static void SetCurrent(CCheckComboBox* combo);

 protected:
  HWND m_hListBox = nullptr;
  CString m_strText;
  int m_bTextUpdated = 0;
  int m_bItemHeightSet = 0;

 private:
  static LRESULT CheckListProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam);
  // Flips the item's check, repaints it in the list and tells the parent of the change.
  void Toggle(HWND list, int index, WNDPROC listProc);
};
