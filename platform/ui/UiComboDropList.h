#pragma once
// The drop list of a combo box (CComboBox.h): a pop-up window below the combo that shows the
// combo's items and answers the list box messages about them. It holds the mouse capture while
// it is shown, so that a press outside it closes it as on Windows.
#include "platform/ui/CWnd.h"

class CComboBox;

class UiComboDropList : public CWnd {
 public:
  explicit UiComboDropList(CComboBox* combo) : m_combo(combo) {}
  // The list's selection, moved by the mouse and the arrow keys.
  int Selection() const { return m_selection; }
  const CComboBox& Combo() const { return *m_combo; }
  void SetSelection(int index);
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  bool Inside(LPARAM lParam) const;
  void Paint();

  CComboBox* m_combo;
  int m_selection = -1;
};
