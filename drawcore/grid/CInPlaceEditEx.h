#pragma once
// The kit's in-place edit with a "..." button (CInPlaceButton, id of the edit + 33) against the
// cell's right edge: a click tells the owner GVN_INPLACEBUTTON with the edit's current text and
// leaves the edit open. The focus going to the button does not end the edit.
#include "platform/ui/CInPlaceEdit.h"

class CInPlaceButton;

class CInPlaceEditEx : public CInPlaceEdit {
 public:
  CInPlaceEditEx(CWnd* parent, CRect& rect, DWORD style, UINT id, int row, int col, CString text,
                 UINT firstChar);
  ~CInPlaceEditEx() override;
  void OnButtonClick();
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  CInPlaceButton* GetButton() const { return m_pButton; }

 private:
  CInPlaceButton* m_pButton = nullptr;
};
