#pragma once
// The document of a control window: the CAD API's document, knowing the control that owns it.
#include "cadapi/editor/KvDocArx.h"

class COcxDlg;

class COcxDoc : public KvDocArx {
 public:
  explicit COcxDoc(COcxDlg* owner) : m_owner(owner) {}
  COcxDlg* GetOcxDlg() const { return m_owner; }
  // The window handle of the owning control; none without a control or before its window
  // exists.
  HWND GetOcxWnd() const;

 private:
  COcxDlg* m_owner;
};
