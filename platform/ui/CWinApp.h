#pragma once
// The application object of a desktop program. A program has at most one: constructing it makes
// it the process's application object, destroying it ends that. Headless processes and the
// server family never build one, and code that reads the user's application profile asks
// AfxGetApp() first, so a library loaded into such a process leaves the profile alone.
#include "platform/win/WinTypes.h"

class CWnd;

class CWinApp {
 public:
  CWinApp();
  virtual ~CWinApp();
  CWinApp(const CWinApp&) = delete;
  CWinApp& operator=(const CWinApp&) = delete;

  // Whether modeless windows (tool panes, floating bars) may take input while a modal dialog
  // runs: a dialog that steps aside for picking in the drawing allows them again.
  virtual void EnableModeless(BOOL enable) { m_modelessEnabled = enable != FALSE; }
  bool IsModelessEnabled() const { return m_modelessEnabled; }

  // The program's main window, or null.
  CWnd* m_pMainWnd = nullptr;

 private:
  bool m_modelessEnabled = true;
};

// The process's application object, or null.
CWinApp* AfxGetApp();
// The application's main window; null without an application object.
CWnd* AfxGetMainWnd();
