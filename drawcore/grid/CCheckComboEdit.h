#pragma once
// The edit part of an in-place combo editor (CInPlaceCheckList, CInPlaceListSimple): losing the
// focus ends the owning list's edit; a navigation key with Ctrl held is passed to the list, and
// so are the releases of Tab, Enter and Escape.
#include "platform/ui/CEdit.h"

// The control id an in-place combo gives its edit part.
constexpr UINT kInPlaceComboEditId = 8050;

class CCheckComboEdit : public CEdit {
 public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  // Ends the owning combo editor's edit.
  virtual void EndOwnerEdit();
};
