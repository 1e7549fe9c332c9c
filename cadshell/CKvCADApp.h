#pragma once
// The desktop program's application object: it starts the drawing system, the plug-ins, the
// document templates and the main frame, opens the first drawing, and shuts everything down in
// the reverse order at the end.
#include "platform/ui/CWinApp.h"
#include "platform/win/CString.h"

class CMultiDocTemplate;
struct CRuntimeClass;

class CKvCADApp : public CWinApp {
 public:
  CKvCADApp();
  ~CKvCADApp() override;

  BOOL InitInstance() override;
  int ExitInstance() override;

  // The command named on the command line; the first drawing view runs it and empties it.
  CString startCommand;
  // The page chosen for a pending PDF import (0: none) and the file the next new drawing view
  // opens.
  int pendingPdfPage = 0;
  CString pendingOpenFile;
  // The dock-bar dialog class shown in the current control when a new view was made.
  CRuntimeClass* dockbarDialogClass = nullptr;
  // Set once the drawing system has started; the shut-down undoes what it started only then.
  bool desktopStarted = false;
};

// The process's application object when it is the program's, else null.
CKvCADApp* KvCADGetApp();
