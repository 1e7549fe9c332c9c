#pragma once
// The application object of a desktop program. A program has at most one: constructing it makes
// it the process's application object, destroying it ends that. Headless processes and the
// server family never build one, and code that reads the user's application profile asks
// AfxGetApp() first, so a library loaded into such a process leaves the profile alone.
#include <memory>
#include <vector>

#include "platform/ui/CCmdTarget.h"
#include "platform/ui/CCommandLineInfo.h"
#include "platform/ui/CRecentFileList.h"
#include "platform/win/WinTypes.h"

class CDocument;
class CMultiDocTemplate;
class CWnd;
struct MSG;

// The commands of the recent-file list's entries.
constexpr UINT ID_FILE_MRU_FILE1 = 0xE110;
constexpr UINT ID_FILE_MRU_LAST = 0xE11F;

class CWinApp : public CCmdTarget {
 public:
  CWinApp();
  ~CWinApp() override;
  CWinApp(const CWinApp&) = delete;
  CWinApp& operator=(const CWinApp&) = delete;

  // Whether modeless windows (tool panes, floating bars) may take input while a modal dialog
  // runs: a dialog that steps aside for picking in the drawing allows them again.
  virtual void EnableModeless(BOOL enable) { m_modelessEnabled = enable != FALSE; }
  bool IsModelessEnabled() const { return m_modelessEnabled; }

  virtual BOOL InitInstance() { return TRUE; }
  // Writes the recent-file list; answers the exit code.
  virtual int ExitInstance();

  // Templates are owned by the application.
  void AddDocTemplate(CMultiDocTemplate* documentTemplate);
  const std::vector<std::unique_ptr<CMultiDocTemplate>>& UiDocTemplates() const {
    return m_templates;
  }
  // Through the first template; null when it fails. A file that fails leaves the recent list.
  virtual CDocument* OpenDocumentFile(LPCTSTR path);
  virtual void OnFileNew();
  virtual BOOL SaveAllModified();
  virtual void CloseAllDocuments(BOOL endSession);

  // The key under which the profile is kept; the profile file is the same (kept for callers).
  void SetRegistryKey(LPCTSTR key) { m_registryKey = key != nullptr ? key : _T(""); }
  // Reads the recent-file list of maxFiles entries (0: none) from the profile.
  void LoadStdProfileSettings(UINT maxFiles = 4);
  virtual void AddToRecentFileList(LPCTSTR path);
  CRecentFileList* GetRecentFileList() const { return m_pRecentFileList.get(); }

  // The program's arguments (without the program itself), as the shell gave them.
  void UiSetArguments(std::vector<CString> arguments) { m_arguments = std::move(arguments); }
  const std::vector<CString>& UiArguments() const { return m_arguments; }
  void ParseCommandLine(CCommandLineInfo& info);
  // FileNew makes a document, FileOpen opens the file (FALSE when that fails), FileNothing does
  // nothing; others answer FALSE.
  BOOL ProcessShellCommand(CCommandLineInfo& info);

  // The main window's turn at a message before it is dispatched (accelerators).
  virtual BOOL PreTranslateMessage(MSG* msg);

  // The program's main window, or null.
  CWnd* m_pMainWnd = nullptr;
  CString m_registryKey;

 private:
  void OnRecentFile(UINT id);

  bool m_modelessEnabled = true;
  std::vector<std::unique_ptr<CMultiDocTemplate>> m_templates;
  std::unique_ptr<CRecentFileList> m_pRecentFileList;
  std::vector<CString> m_arguments;
};

// The process's application object, or null.
CWinApp* AfxGetApp();
// The application's main window; null without an application object.
CWnd* AfxGetMainWnd();
