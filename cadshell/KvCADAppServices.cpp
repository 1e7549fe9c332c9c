#include "cadshell/KvCADAppServices.h"

#include <memory>

#include "base/core/KvToolkitUtil.h"
#include "cadapi/database/KvArxOptions.h"
#include "cadapi/editor/QyEdCommandStack.h"
#include "cadapi/editor/QyEditor.h"
#include "cadapi/runtime/KvRxGlobal.h"
#include "cadshell/CKvCADApp.h"
#include "cadshell/CKvCloudChildFrame.h"
#include "cadshell/CMainFrame.h"
#include "cadshell/CSplashOpt.h"
#include "cadshell/IKvKvCADPublicImp.h"
#include "cadshell/KvAdvancedToolsDialogToolbar.h"
#include "cadshell/KvCADTest.h"
#include "cadshell/KvLoginStatus.h"
#include "cadshell/batch/CKvPdfBatch.h"
#include "cadshell/batch/QyDbNewBatchPrintMark.h"
#include "cadshell/cloud/KvCADSeverConfig.h"
#include "cadshell/cloud/KvCADSeverConfigThread.h"
#include "cadshell/cloud/KvCADUpdata.h"
#include "cadshell/cloud/KvCADUsersData.h"
#include "cadshell/cloud/KvCURL.h"
#include "cadshell/cloud/RabinHashBuffer.h"
#include "cadshell/public/KvCADDockingToolbarManager.h"
#include "cadshell/public/KvCADFun.h"
#include "cadshell/public/KvCADPublic.h"
#include "drawcore/control/KvDraw.h"
#include "platform/ui/Accelerators.h"
#include "platform/ui/CMDIFrameWnd.h"
#include "platform/ui/CMultiDocTemplate.h"
#include "platform/ui/CXTWindowPos.h"
#include "platform/ui/CommonControls.h"
#include "platform/win/Debug.h"
#include "platform/win/FileApi.h"
#include "platform/win/MessageBox.h"
#include "platform/win/Profile.h"

namespace {

// The main frame's keys: Ctrl+N new, Ctrl+O open, Ctrl+P print, Ctrl+S save. One table for the
// process; the frames that use it do not own it.
HACCEL FrameAccelerators() {
  static const ACCEL entries[] = {
      {FVIRTKEY | FCONTROL, 'N', 57600},
      {FVIRTKEY | FCONTROL, 'O', 57601},
      {FVIRTKEY | FCONTROL, 'P', 57607},
      {FVIRTKEY | FCONTROL, 'S', 57603},
  };
  static const HACCEL table = CreateAcceleratorTable(entries, 4);
  return table;
}

}  // namespace

KvCADAppServices* KvCADAppServices::Default() {
  static KvCADAppServices services;
  return &services;
}

void KvCADAppServices::InitCommonControls() {
  INITCOMMONCONTROLSEX request{};
  request.dwSize = sizeof request;
  request.dwICC = ICC_WIN95_CLASSES;
  InitCommonControlsEx(&request);
}

// The browser library's processes are its own: a process it starts ends at once.
int KvCADAppServices::ExecuteProcess(int kind) {
  return kind == CKvCADApp::kBrowserProcess ? -1 : 0;
}

void KvCADAppServices::MessageBox(const CString& text) {
  AfxMessageBox(text.GetString(), MB_OK | MB_ICONSTOP);
}

void KvCADAppServices::Debug(const char* text) { OutputDebugStringA(text); }

CString KvCADAppServices::UserPath() { return KvDraw::GetUserPath(); }

bool KvCADAppServices::FileExists(const CString& path) {
  const DWORD attributes = GetFileAttributesW(path.GetString());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

void KvCADAppServices::SetQuickCommandFile(const CString& path) {
  Kv::SetDefQuickCommandFilePath(path);
}

void KvCADAppServices::SetAppCodePage(unsigned codePage) { KvDraw::SetAppCodePage(codePage); }
bool KvCADAppServices::InitDrawing() { return KvDraw::InitKvDraw(); }
void KvCADAppServices::UnInitDrawing() { KvDraw::UnInitKvDraw(); }
void KvCADAppServices::InitLog() { KvDraw::InitLogNew(); }

CString KvCADAppServices::LogFolder() {
  return CString(WinMultiByteToWide(KvCADFun::GetLogPath().GetString(), CP_UTF8).c_str());
}

void KvCADAppServices::SetLogPath(const CString& folder, const CString& name) {
  KvDraw::SetLogPathNew(folder, name);
}

void KvCADAppServices::WriteLog(const char* text) { KvDraw::WriteLogNew(text); }

void KvCADAppServices::InitProfileSection(const CString& section) {
  KvDraw::InitProfileSection(section);
}

void KvCADAppServices::SetDrawGridLine(bool on) { KvDraw::SetDrawGridLine(on); }
bool KvCADAppServices::UpdateDecision() { return KvCADUpdata::GetInstance()->StartupDecision(); }
void KvCADAppServices::ShowUpdateDialog() { KvCADUpdata::GetInstance()->ShowUpdataDialog(nullptr); }

CSplashOpt* KvCADAppServices::MakeSplash() {
  auto window = std::make_unique<CSplashWnd>();
  // Without the picture there is no window; the start-up goes on.
  if (window->LoadPicture()) window->Create(AfxGetMainWnd());
  return new CSplashOpt(std::move(window));
}

void KvCADAppServices::SetTheme(int theme) { KvDraw::SetTheme(theme); }
void KvCADAppServices::SetDefaultDwgVersion(int version) { Kv::setDefaultDwgVersion(version); }
void KvCADAppServices::SetAutoShowCommandWindows(bool on) { Kv::setAutoShowCommandWindows(on); }
void KvCADAppServices::EnableCustomDeskCommandWindow(bool on) {
  KvDraw::EnableCustomDeskCommandWindow(on);
}
void KvCADAppServices::EnableUndo(bool on) { KvDraw::EnableUndo(on); }
void KvCADAppServices::EnableOleShow(bool on) { KvDraw::EnableOleShow(on); }
void KvCADAppServices::EnablePropertyEditWindow(bool on) { KvDraw::EnablePropertyEditWindow(on); }
void KvCADAppServices::EnableClipboard(bool on) { KvDraw::EnableClipboard(on); }
void KvCADAppServices::ShowRulerWindow(bool show, int kind) {
  KvDraw::ShowRulerWindow(nullptr, show, kind);
}
void KvCADAppServices::SetUsingPathDrawSolid(bool on) { Kv::SetUsingPathDrawSolid(on); }
void KvCADAppServices::UseNewLineTypeAlgorithm(bool on) { KvDraw::UseNewLineTypeAlgorithm(on); }
void KvCADAppServices::SetHighQualityTTf(bool on) { KvDraw::SetHighQualityTTf(on); }
void KvCADAppServices::SetDisplayPrecision(int precision) {
  KvDraw::SetDisplayPrecision(precision);
}

void KvCADAppServices::RegisterAdvancedTools() {
  // The manager keeps it without owning it, for the whole process.
  static KvAdvancedToolsDialogToolbar toolbar;
  KvCADDockingToolbarManager::getInstance()->Regist(&toolbar);
}

bool KvCADAppServices::LoadModule(const CString& name) {
  return Kv::qyrxLoadModule(name.GetString());
}

void KvCADAppServices::SetMouseRButtonEnter(bool on) { KvDraw::SetMouseRButtonEnter(on); }
void KvCADAppServices::SetUseOCSWorldDraw(bool on) { Kv::SetUseOCSWorldDraw(on); }
void KvCADAppServices::PublicTrace(const char* text) { KvCADFun::Bug(text, nullptr); }
void KvCADAppServices::SetNewLayoutSaveStrategy(bool on) { Kv::SetNewLayoutSaveStrategy(on); }
void KvCADAppServices::CorrectPrintPageMargin(bool on) { KvDraw::CorrectPrintPageMargin(on); }
void KvCADAppServices::SetCorrectPrintValue(double value) { KvDraw::SetCorrectPrintValue(value); }

void KvCADAppServices::RegisterBatchPrintMark() { QyDbNewBatchPrintMark::RegisterClass(); }

void KvCADAppServices::AddEditorReactor(QyEditorReactor* reactor) {
  if (QyEditor* editor = Kv::qyedEditor(); editor != nullptr && reactor != nullptr)
    editor->addReactor(reactor);
}

void KvCADAppServices::StartUsageRecorder() { KvCADUsersData::GetInstance()->SetRecording(false); }

void KvCADAppServices::RegisterPublicInterface() {
  // The plug-ins ask it until the process ends.
  static IKvKvCADPublicImp host;
  KvCADPublic::getInstance()->Regist(&host);
}

void KvCADAppServices::RemoveCommand(const CString& group, const CString& name) {
  if (QyEdCommandStack* commands = Kv::qyedRegCmds())
    commands->removeCmd(group.GetString(), name.GetString());
}

CWnd* KvCADAppServices::CreateMainFrame() {
  auto frame = std::make_unique<CMainFrame>();
  const RECT area = MyMultiMonitor()->GetWorkArea();
  if (!frame->LoadFrame(_T("CAD柯维画图"), area, 0)) return nullptr;
  if (frame->m_hAccelTable == nullptr) frame->m_hAccelTable = FrameAccelerators();
  return frame.release();
}

bool KvCADAppServices::ProcessShellCommand(CKvCADApp& app, CCommandLineInfo& info) {
  return app.ProcessShellCommand(info) != FALSE;
}

void KvCADAppServices::OpenBrowserPane(CMultiDocTemplate* browserTemplate) {
  if (browserTemplate != nullptr) browserTemplate->OpenDocumentFile(nullptr);
}

bool KvCADAppServices::ActivateBrowserPane() {
  if (WinGetProfileInt(L"CadShell_VALUE", L"CadShell_ACTIVE_CLOUDFRAME", 0) != 1) return false;
  CKvCloudChildFrame* pane = CKvCloudChildFrame::GetBrowserFrame();
  if (pane == nullptr) return false;
  pane->MDIActivate();
  return true;
}

void KvCADAppServices::AddUsageFeature(const CString& name) {
  KvCADUsersData::GetInstance()->AddFeature(name);
}

bool KvCADAppServices::RestorePlacement(CWnd* frame) {
  CXTWindowPos placement;
  return placement.LoadWindowPos(frame) != FALSE;
}

void KvCADAppServices::ShowFrame(CWnd* frame, int command) {
  if (frame == nullptr) return;
  if (command == kShowMaximized) {
    // The screen has no window manager's maximise here: the frame takes the work area.
    const RECT area = MyMultiMonitor()->GetWorkArea();
    frame->MoveWindow(area.left, area.top, area.right - area.left, area.bottom - area.top);
    frame->ShowWindow(SW_SHOW);
    return;
  }
  frame->ShowWindow(command);
  // The class library lays a frame out again when it is idle after its bars changed (the first
  // drawing brings the drawing menu bar); here that happens once, before the first paint.
  if (auto* mdi = dynamic_cast<CMDIFrameWnd*>(frame)) mdi->RecalcLayout();
  frame->UpdateWindow();
}

void KvCADAppServices::DeleteCloudServices() {
  KvCADSeverConfigThread::DeleteInstance();
  KvCADUpdata::DeleteInstance();
  KvCADSeverConfig::DeleteInstance();
  KvCADUsersData::DeleteInstance();
}

void KvCADAppServices::DeleteAfterDrawing() {
  KvCADTest::DeleteInstance();
  RabinHashBuffer::DeleteInstance();
  CKvPdfBatch::Free();
}

void KvCADAppServices::DeleteNetServices() {
  KvCURL::Delete();
  KvLoginStatus::DeleteInstance();
}
