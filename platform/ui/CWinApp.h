#pragma once
// The application object of a desktop program. A program has at most one: constructing it makes
// it the process's application object, destroying it ends that. Headless processes and the
// server family never build one, and code that reads the user's application profile asks
// AfxGetApp() first, so a library loaded into such a process leaves the profile alone.
class CWinApp {
 public:
  CWinApp();
  virtual ~CWinApp();
  CWinApp(const CWinApp&) = delete;
  CWinApp& operator=(const CWinApp&) = delete;
};

// The process's application object, or null.
CWinApp* AfxGetApp();
