#pragma once
// The keyboard hook of full-screen mode, one per user-interface thread: while a control fills
// the screen, Enter and Esc bring it back into its parent at its former place, unless its
// document runs a command (the keys then go on as usual). Inside the ActiveX host the two keys
// are swallowed and handed to the control's command line 50 ms later instead.
#include "platform/ui/WinMessage.h"

class COcxDlg;

class KvFullScreenKeyboardManager {
 public:
  // The manager of the calling thread, made on first use.
  static KvFullScreenKeyboardManager& Get();

  // On: sets the thread's keyboard hook unless one is set, for the control. Off: removes it and
  // forgets the control.
  void Install(bool on, COcxDlg* control);
  bool IsHooked() const { return m_keyboardHook != nullptr; }
  COcxDlg* FullScreenControl() const { return m_fullScreenControl; }
  // Whether the control runs inside the ActiveX host; set by that host's wrapper.
  void SetInActiveXHost(bool inside) { m_inActiveXHost = inside; }

 private:
  KvFullScreenKeyboardManager() = default;
  static LRESULT KeyboardProc(int code, WPARAM key, LPARAM flags);
  LRESULT OnKey(int code, WPARAM key, LPARAM flags);

  HHOOK m_keyboardHook = nullptr;
  COcxDlg* m_fullScreenControl = nullptr;
  bool m_inActiveXHost = false;
};
