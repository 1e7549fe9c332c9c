#pragma once
// The message box a person answers under the presenter: a plain dialog with the box's text and
// its buttons, the default button taking Enter; Esc is cancel where the box has a cancel
// button (and OK on a box with only OK). The presenter installs Ask as platform/win's asker.
#include <string>

#include "platform/ui/CDialog.h"

class UiMessageBoxDialog : public CDialog {
 public:
  UiMessageBoxDialog(UINT type, CWnd* owner);
  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* msg) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  // A WinMessageBoxAsker: 0 when the calling thread has no person to answer (no interactive
  // input source), else the button chosen.
  static int Ask(HWND owner, const std::string& text, const std::string& caption, UINT type);

 private:
  bool HasButton(int id) const;
  UINT m_type;
};
