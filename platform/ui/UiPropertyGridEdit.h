#pragma once
// The property grid's in-place edit: Enter or Tab takes its text, Escape puts the value back,
// each through the grid, which ends the edit. A read-only edit (an entry that allows no typing)
// takes no characters.
#include "platform/ui/CEdit.h"

class CMFCPropertyGridCtrl;

class UiPropertyGridEdit : public CEdit {
 public:
  UiPropertyGridEdit(CMFCPropertyGridCtrl* grid, bool readOnly)
      : m_grid(grid), m_readOnly(readOnly) {}
  bool IsReadOnly() const { return m_readOnly; }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  CMFCPropertyGridCtrl* m_grid;
  bool m_readOnly;
};
