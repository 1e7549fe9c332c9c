#pragma once
// What the application's start-up and shut-down ask of the systems around it, one call each:
// the browser library's process step, the drawing system and its options, modules, logs,
// the update check, the splash, the main frame and the first documents. The application calls
// them in its fixed order through one object, so that the order can be followed headless; the
// default object calls the real systems.
#include "platform/win/CString.h"

class CKvCADApp;
class CMultiDocTemplate;
class CCommandLineInfo;
class CSplashOpt;
class CWnd;
class QyEditorReactor;

class KvCADAppServices {
 public:
  // The frame's show command that fills the work area.
  static constexpr int kShowMaximized = 3;

  virtual ~KvCADAppServices() = default;
  // The one object that calls the real systems.
  static KvCADAppServices* Default();

  virtual void InitCommonControls();
  // The browser library's process step for the kind (1 browser, 2 render, 3 other): -1 for the
  // browser process, which goes on; a sub-process's exit status otherwise.
  virtual int ExecuteProcess(int kind);
  // The browser library's end; the application then deletes its client, which closes what is
  // left of the browsers.
  virtual void ShutdownBrowser() {}
  virtual bool OleInit() { return true; }
  virtual void MessageBox(const CString& text);
  virtual void Debug(const char* text);

  virtual CString UserPath();
  virtual bool FileExists(const CString& path);
  virtual void SetQuickCommandFile(const CString& path);
  virtual void SetAppCodePage(unsigned codePage);
  virtual bool InitDrawing();
  virtual void UnInitDrawing();
  virtual void InitLog();
  virtual CString LogFolder();
  virtual void SetLogPath(const CString& folder, const CString& name);
  virtual void WriteLog(const char* text);
  virtual void InitProfileSection(const CString& section);
  virtual void SetDrawGridLine(bool on);

  // The pending update: true when the update dialog is to be shown.
  virtual bool UpdateDecision();
  virtual void ShowUpdateDialog();
  // Null when the splash picture is missing.
  virtual CSplashOpt* MakeSplash();

  virtual void SetTheme(int theme);
  virtual void SetDefaultDwgVersion(int version);
  virtual void SetAutoShowCommandWindows(bool on);
  virtual void EnableCustomDeskCommandWindow(bool on);
  virtual void EnableUndo(bool on);
  virtual void EnableOleShow(bool on);
  virtual void EnablePropertyEditWindow(bool on);
  virtual void EnableClipboard(bool on);
  virtual void ShowRulerWindow(bool show, int kind);
  virtual void SetUsingPathDrawSolid(bool on);
  virtual void UseNewLineTypeAlgorithm(bool on);
  virtual void SetHighQualityTTf(bool on);
  virtual void SetDisplayPrecision(int precision);

  virtual void RegisterAdvancedTools();
  virtual bool LoadModule(const CString& name);
  virtual void SetMouseRButtonEnter(bool on);
  virtual void SetUseOCSWorldDraw(bool on);
  virtual void PublicTrace(const char* text);
  virtual void SetNewLayoutSaveStrategy(bool on);
  virtual void CorrectPrintPageMargin(bool on);
  virtual void SetCorrectPrintValue(double value);
  // The batch print's frame mark class, once per process.
  virtual void RegisterBatchPrintMark();
  virtual void AddEditorReactor(QyEditorReactor* reactor);
  virtual void StartUsageRecorder();
  virtual void RegisterPublicInterface();
  virtual void RemoveCommand(const CString& group, const CString& name);

  // The main frame loaded and shown nowhere yet; null when it could not be made.
  virtual CWnd* CreateMainFrame();
  virtual bool ProcessShellCommand(CKvCADApp& app, CCommandLineInfo& info);
  // Opens the browser pane, before the first drawing.
  virtual void OpenBrowserPane(CMultiDocTemplate* browserTemplate);
  // Makes the browser pane the active child when the last run ended with it active; true then.
  virtual bool ActivateBrowserPane();
  virtual void AddUsageFeature(const CString& name);
  // Puts the frame where the last run left it; false when nothing usable was kept.
  virtual bool RestorePlacement(CWnd* frame);
  virtual void ShowFrame(CWnd* frame, int command);

  // Shut-down: the services the program made, in their order.
  virtual void DeleteCloudServices();
  virtual void DeleteAfterDrawing();
  virtual void DeleteNetServices();
};
