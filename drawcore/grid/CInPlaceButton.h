#pragma once
// The "..." button of a CInPlaceEditEx: a click lets the edit tell its owner and gives the
// focus back to the edit with all its text selected; losing the focus elsewhere ends the
// edit's edit.
#include "platform/ui/CButton.h"

class CInPlaceEditEx;

class CInPlaceButton : public CButton {
 public:
  explicit CInPlaceButton(CInPlaceEditEx* edit) : m_pEdit(edit) {}
  void OnClicked();
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 private:
  CInPlaceEditEx* m_pEdit;
  BOOL m_bEndOnKillFocus = TRUE;
};
