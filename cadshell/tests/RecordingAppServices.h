#pragma once
// The systems around the application, recorded: every call the start-up and shut-down make
// becomes one line ("SetTheme 4"), and the answers that steer them are set by the test. The
// frame is a plain frame of the kit with its window, as the platform makes it headless.
#include <string>
#include <vector>

#include "cadshell/CKvCADApp.h"
#include "platform/ui/CXTPMDIFrameWnd.h"
#include "cadshell/KvCADAppServices.h"
#include "platform/ui/CCommandLineInfo.h"
#include "platform/win/CodePage.h"

class RecordingAppServices : public KvCADAppServices {
 public:
  std::vector<std::string> calls;

  // The answers.
  int processAnswer = -1;
  bool oleAnswer = true;
  bool drawingAnswer = true;
  bool quickFileThere = false;
  bool updateAnswer = false;
  bool frameAnswer = true;
  bool shellAnswer = true;
  bool placementAnswer = false;
  // The last run ended with the browser pane in front.
  bool paneWasActive = false;
  int shellCommand = -2;
  CString shellFile;

  void Record(const std::string& line) { calls.push_back(line); }
  static std::string Utf8(const CString& text) {
    return WinWideToMultiByte(text.GetString(), CP_UTF8);
  }
  static std::string Flag(bool on) { return on ? "1" : "0"; }

  void InitCommonControls() override { Record("InitCommonControls"); }
  int ExecuteProcess(int kind) override {
    Record("ExecuteProcess " + std::to_string(kind));
    return processAnswer;
  }
  void ShutdownBrowser() override { Record("ShutdownBrowser"); }
  bool OleInit() override {
    Record("OleInit");
    return oleAnswer;
  }
  void MessageBox(const CString& text) override { Record("MessageBox " + Utf8(text)); }
  void Debug(const char* text) override { Record(std::string("Debug ") + text); }
  CString UserPath() override { return _T("/home/user"); }
  bool FileExists(const CString& path) override {
    Record("FileExists " + Utf8(path));
    return quickFileThere;
  }
  void SetQuickCommandFile(const CString& path) override {
    Record("SetQuickCommandFile " + Utf8(path));
  }
  void SetAppCodePage(unsigned codePage) override {
    Record("SetAppCodePage " + std::to_string(codePage));
  }
  bool InitDrawing() override {
    Record("InitDrawing");
    return drawingAnswer;
  }
  void UnInitDrawing() override { Record("UnInitDrawing"); }
  void InitLog() override { Record("InitLog"); }
  CString LogFolder() override { return _T("/logs/"); }
  void SetLogPath(const CString& folder, const CString& name) override {
    Record("SetLogPath " + Utf8(folder) + " " + Utf8(name));
  }
  void WriteLog(const char* text) override { Record(std::string("WriteLog [") + text + "]"); }
  void InitProfileSection(const CString& section) override {
    Record("InitProfileSection " + Utf8(section));
  }
  void SetDrawGridLine(bool on) override { Record("SetDrawGridLine " + Flag(on)); }
  bool UpdateDecision() override {
    Record("UpdateDecision");
    return updateAnswer;
  }
  void ShowUpdateDialog() override { Record("ShowUpdateDialog"); }
  CSplashOpt* MakeSplash() override {
    Record("MakeSplash");
    return nullptr;
  }
  void SetTheme(int theme) override { Record("SetTheme " + std::to_string(theme)); }
  void SetDefaultDwgVersion(int version) override {
    Record("SetDefaultDwgVersion " + std::to_string(version));
  }
  void SetAutoShowCommandWindows(bool on) override {
    Record("SetAutoShowCommandWindows " + Flag(on));
  }
  void EnableCustomDeskCommandWindow(bool on) override {
    Record("EnableCustomDeskCommandWindow " + Flag(on));
  }
  void EnableUndo(bool on) override { Record("EnableUndo " + Flag(on)); }
  void EnableOleShow(bool on) override { Record("EnableOleShow " + Flag(on)); }
  void EnablePropertyEditWindow(bool on) override {
    Record("EnablePropertyEditWindow " + Flag(on));
  }
  void EnableClipboard(bool on) override { Record("EnableClipboard " + Flag(on)); }
  void ShowRulerWindow(bool show, int kind) override {
    Record("ShowRulerWindow " + Flag(show) + " " + std::to_string(kind));
  }
  void SetUsingPathDrawSolid(bool on) override { Record("SetUsingPathDrawSolid " + Flag(on)); }
  void UseNewLineTypeAlgorithm(bool on) override { Record("UseNewLineTypeAlgorithm " + Flag(on)); }
  void SetHighQualityTTf(bool on) override { Record("SetHighQualityTTf " + Flag(on)); }
  void SetDisplayPrecision(int precision) override {
    Record("SetDisplayPrecision " + std::to_string(precision));
  }
  void RegisterAdvancedTools() override { Record("RegisterAdvancedTools"); }
  bool LoadModule(const CString& name) override {
    Record("LoadModule " + Utf8(name));
    return true;
  }
  void SetMouseRButtonEnter(bool on) override { Record("SetMouseRButtonEnter " + Flag(on)); }
  void SetUseOCSWorldDraw(bool on) override { Record("SetUseOCSWorldDraw " + Flag(on)); }
  void PublicTrace(const char* text) override { Record(std::string("PublicTrace ") + text); }
  void SetNewLayoutSaveStrategy(bool on) override {
    Record("SetNewLayoutSaveStrategy " + Flag(on));
  }
  void CorrectPrintPageMargin(bool on) override { Record("CorrectPrintPageMargin " + Flag(on)); }
  void SetCorrectPrintValue(double value) override {
    Record("SetCorrectPrintValue " + std::to_string(static_cast<int>(value)));
  }
  void RegisterBatchPrintMark() override { Record("RegisterBatchPrintMark"); }
  void AddEditorReactor(QyEditorReactor*) override { Record("AddEditorReactor"); }
  void StartUsageRecorder() override { Record("StartUsageRecorder"); }
  void RegisterPublicInterface() override { Record("RegisterPublicInterface"); }
  void RemoveCommand(const CString& group, const CString& name) override {
    Record("RemoveCommand " + Utf8(group) + " " + Utf8(name));
  }
  CWnd* CreateMainFrame() override {
    Record("CreateMainFrame");
    if (!frameAnswer) return nullptr;
    auto* frame = new CXTPMDIFrameWnd();
    frame->LoadFrame(_T("frame"), RECT{0, 0, 640, 480}, 0);
    return frame;
  }
  bool ProcessShellCommand(CKvCADApp&, CCommandLineInfo& info) override {
    Record("ProcessShellCommand " + std::to_string(info.m_nShellCommand));
    shellCommand = info.m_nShellCommand;
    shellFile = info.m_strFileName;
    return shellAnswer;
  }
  void OpenBrowserPane(CMultiDocTemplate* browserTemplate) override {
    Record(std::string("OpenBrowserPane") + (browserTemplate != nullptr ? "" : " none"));
  }
  bool ActivateBrowserPane() override {
    Record("ActivateBrowserPane");
    return paneWasActive;
  }
  void AddUsageFeature(const CString& name) override { Record("AddUsageFeature " + Utf8(name)); }
  bool RestorePlacement(CWnd*) override {
    Record("RestorePlacement");
    return placementAnswer;
  }
  void ShowFrame(CWnd*, int command) override { Record("ShowFrame " + std::to_string(command)); }
  void DeleteCloudServices() override { Record("DeleteCloudServices"); }
  void DeleteAfterDrawing() override { Record("DeleteAfterDrawing"); }
  void DeleteNetServices() override { Record("DeleteNetServices"); }
};
