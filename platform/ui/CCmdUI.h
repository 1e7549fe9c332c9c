#pragma once
// The state request a bar sends its owner for one control (WM_KIT_UPDATECOMMANDUI): the owner
// enables, checks or renames the control through it. The kit's controls and panes answer it
// with their own implementation.
#include "platform/win/CString.h"
#include "platform/win/WinTypes.h"

class CCmdUI {
 public:
  explicit CCmdUI(UINT id) : m_nID(id) {}
  virtual ~CCmdUI() = default;
  CCmdUI(const CCmdUI&) = delete;
  CCmdUI& operator=(const CCmdUI&) = delete;

  virtual void Enable(BOOL on = TRUE) = 0;
  // 0 unchecked, 1 checked.
  virtual void SetCheck(int check = 1) = 0;
  virtual void SetText(LPCTSTR text) = 0;

  UINT m_nID;
};
