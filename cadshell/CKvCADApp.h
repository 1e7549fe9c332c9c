#pragma once
// The desktop program's application object. Its start-up starts the drawing system, its
// options and the plug-ins, makes the document template and the main frame and opens the first
// drawing; its shut-down ends the services and the drawing system in the reverse order. A
// process started by the browser library as one of its sub-processes (a "type" switch) does
// none of it and ends at once.
#include <memory>
#include <vector>

#include "platform/ui/CWinApp.h"
#include "platform/win/CString.h"

class CMultiDocTemplate;
class KvCefClient;
class CSplashOpt;
class KvCADAppServices;
class QyEditorReactor;
struct CRuntimeClass;

class CKvCADApp : public CWinApp {
 public:
  // The kinds of process the "type" switch names.
  enum ProcessKind { kBrowserProcess = 1, kRenderProcess = 2, kOtherProcess = 3 };

  CKvCADApp();
  ~CKvCADApp() override;

  // Non-zero: run the message loop. In a sub-process, the browser library's answer.
  BOOL InitInstance() override;
  int ExitInstance() override;
  // Keys go through the main frame's accelerators once, then through the windows.
  BOOL PreTranslateMessage(MSG* msg) override;

  // The status the program ends with when InitInstance answered zero: a sub-process's answer,
  // or 1 for a start-up that failed.
  int StartFailureStatus() const { return m_startFailureStatus; }
  // The value of a "--NAME=VALUE" switch of the command line; found tells whether it is there.
  static CString SwitchValue(const std::vector<CString>& arguments, const CString& name,
                             bool* found);
  static ProcessKind KindOf(const std::vector<CString>& arguments);

  // The systems around the application (tests hand in their own); never null.
  void UiSetServices(KvCADAppServices* services);
  KvCADAppServices* Services() const { return m_services; }
  // Deletes the splash and its window when still there (the main frame's timer, a shut-down).
  void DeleteSplash();

  // The command named on the command line; the first drawing view runs it and empties it.
  CString startCommand;
  // The page chosen for a pending PDF import (0: none) and the file the next new drawing view
  // opens.
  int pendingPdfPage = 0;
  CString pendingOpenFile;
  CSplashOpt* splashOptions = nullptr;
  // The dock-bar dialog class shown in the current control when a new view was made.
  CRuntimeClass* dockbarDialogClass = nullptr;
  // The program's editor reactor, added to the editor during the start-up.
  QyEditorReactor* editorReactor = nullptr;
  // Set once the drawing system has started; the shut-down undoes what it started only then.
  bool desktopStarted = false;
  // The browser pane's template: kept here, never in the template list, so that a new document
  // is always a drawing.
  std::unique_ptr<CMultiDocTemplate> browserTemplate;
  // The client of the browser pane, in the program's own process only.
  KvCefClient* BrowserClient() const { return m_client.get(); }

  static constexpr UINT kOleFailedText = 100;
  static constexpr UINT kDocumentResource = 130;
  static constexpr UINT kFrameResource = 128;
  static constexpr UINT kAboutCommand = 57664;
  static constexpr UINT kFileNewCommand = 57600;
  static constexpr UINT kPrintSetupCommand = 57606;

 private:
  bool StartDrawingSystem();
  void ApplyDrawingOptions();
  void LoadPlugins();
  bool MakeFrameAndDocuments();
  void OnAppAbout();
  void OnFilePrintSetup();

  KvCADAppServices* m_services;
  // The main frame; the shut-down deletes it.
  std::unique_ptr<CWnd> m_frame;
  int m_startFailureStatus = 0;
  std::unique_ptr<KvCefClient> m_client;
};

// The process's application object when it is the program's, else null.
CKvCADApp* KvCADGetApp();
