#include "cadshell/CKvCADApp.h"

#include "cadshell/CChildFrame.h"
#include "cadshell/CKvCADAboutDlg.h"
#include "cadshell/CKvCADDoc.h"
#include "cadshell/CKvCADView.h"
#include "cadshell/CKvCloudChildFrame.h"
#include "cadshell/CKvCloudDoc.h"
#include "cadshell/CKvCloudView.h"
#include "cadshell/KvCefClient.h"
#include "cadshell/CSplashOpt.h"
#include "cadshell/KvCADAppServices.h"
#include "cadshell/KvCADFileCommands.h"
#include "platform/ui/Accelerators.h"
#include "platform/ui/CMDIFrameWnd.h"
#include "platform/ui/CMultiDocTemplate.h"
#include "platform/ui/CPrintDialog.h"
#include "platform/ui/WinMessage.h"

namespace {

constexpr int kRecentFiles = 10;

// The main frame's own procedure, which the hook below hands every message on to.
WNDPROC g_frameProcedure = nullptr;

// The main frame's window is gone: the program ends, as the class library ends it when its main
// window goes. The splash goes too: a window still shown would keep the message loop waiting.
LRESULT FrameHook(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const WNDPROC procedure = g_frameProcedure;
  if (message == WM_NCDESTROY) {
    SetWindowLongPtr(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure));
    g_frameProcedure = nullptr;
    if (CKvCADApp* app = KvCADGetApp()) app->DeleteSplash();
    PostQuitMessage(0);
  }
  return procedure != nullptr ? CallWindowProc(procedure, window, message, wParam, lParam) : 0;
}

void HookFrame(CWnd* frame) {
  HWND window = frame->GetSafeHwnd();
  if (window == nullptr || g_frameProcedure != nullptr) return;
  g_frameProcedure = reinterpret_cast<WNDPROC>(GetWindowLongPtr(window, GWLP_WNDPROC));
  SetWindowLongPtr(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&FrameHook));
}

}  // namespace

CKvCADApp::CKvCADApp() : m_services(KvCADAppServices::Default()) {
  OnCommand(kAboutCommand, [this](UINT) { OnAppAbout(); });
  OnCommand(kFileNewCommand, [this](UINT) { OnFileNew(); });
  OnCommand(kPrintSetupCommand, [this](UINT) { OnFilePrintSetup(); });
  // Open (either filter first) and close all end in the drawing documents' protocol.
  KvCADFileCommands::Install(*this);
}

CKvCADApp::~CKvCADApp() {
  DeleteSplash();
  browserTemplate.reset();
  m_client.reset();
}

void CKvCADApp::UiSetServices(KvCADAppServices* services) {
  m_services = services != nullptr ? services : KvCADAppServices::Default();
}

void CKvCADApp::DeleteSplash() {
  delete splashOptions;
  splashOptions = nullptr;
}

CString CKvCADApp::SwitchValue(const std::vector<CString>& arguments, const CString& name,
                               bool* found) {
  if (found != nullptr) *found = false;
  for (const CString& argument : arguments) {
    // "--name=value", "--name" or the same with one dash, as the browser library reads them.
    const int dashes = argument.Left(2) == _T("--") ? 2 : (argument.Left(1) == _T("-") ? 1 : 0);
    if (dashes == 0) continue;
    const CString body = argument.Mid(dashes);
    const int equals = body.Find(_T('='));
    const CString key = equals < 0 ? body : body.Left(equals);
    if (key != name) continue;
    if (found != nullptr) *found = true;
    return equals < 0 ? CString() : body.Mid(equals + 1);
  }
  return CString();
}

CKvCADApp::ProcessKind CKvCADApp::KindOf(const std::vector<CString>& arguments) {
  bool found = false;
  const CString type = SwitchValue(arguments, _T("type"), &found);
  if (!found) return kBrowserProcess;
  return type == _T("renderer") ? kRenderProcess : kOtherProcess;
}

BOOL CKvCADApp::InitInstance() {
  m_startFailureStatus = 1;
  m_services->InitCommonControls();
  bool found = false;
  const CString command = SwitchValue(UiArguments(), _T("startcmd"), &found);
  if (found) startCommand = command;
  const int processStatus = m_services->ExecuteProcess(KindOf(UiArguments()));
  if (processStatus >= 0) {
    // A sub-process of the browser library: no window, no drawing system, no profile.
    m_startFailureStatus = processStatus;
    return processStatus;
  }
  m_client = std::make_unique<KvCefClient>();
  CWinApp::InitInstance();
  if (!m_services->OleInit()) {
    m_services->MessageBox(_T("OLE 初始化失败。请确保 OLE 库是正确的版本。"));
    return FALSE;
  }
  m_services->Debug("CKvCADApp::InitInstance1.1");
  if (!StartDrawingSystem()) return FALSE;

  ApplyDrawingOptions();
  LoadPlugins();
  if (!MakeFrameAndDocuments()) return FALSE;
  m_startFailureStatus = 0;
  return TRUE;
}

bool CKvCADApp::StartDrawingSystem() {
  CString quickCommands;
  quickCommands.Format(_T("%s/KvCADQuickCommand.txt"), m_services->UserPath().GetString());
  if (m_services->FileExists(quickCommands)) m_services->SetQuickCommandFile(quickCommands);
  m_services->SetAppCodePage(936);
  if (!m_services->InitDrawing()) {
    // Nothing of the program works without it; the shut-down has nothing of it to end.
    m_services->MessageBox(_T("绘图系统启动失败。"));
    return false;
  }
  m_services->InitLog();
  m_services->SetLogPath(m_services->LogFolder(), _T("KvCADCloud"));
  m_services->InitProfileSection(_T("KvCloud"));
  m_services->Debug("CKvCADApp::InitInstance1.2");
  m_services->SetDrawGridLine(true);
  desktopStarted = true;
  SetRegistryKey(_T("KvCloud"));
  if (m_services->UpdateDecision()) m_services->ShowUpdateDialog();
  splashOptions = m_services->MakeSplash();
  return true;
}

void CKvCADApp::ApplyDrawingOptions() {
  m_services->SetTheme(4);
  m_services->SetDefaultDwgVersion(31);
  m_services->SetAutoShowCommandWindows(true);
  m_services->EnableCustomDeskCommandWindow(true);
  m_services->EnableUndo(true);
  m_services->EnableOleShow(true);
  m_services->EnablePropertyEditWindow(true);
  m_services->EnableClipboard(true);
  m_services->ShowRulerWindow(false, 1);
  m_services->SetUsingPathDrawSolid(true);
  m_services->UseNewLineTypeAlgorithm(true);
  m_services->SetHighQualityTTf(true);
  m_services->SetDisplayPrecision(400);
  m_services->Debug("CKvCADApp::InitInstance1.3");
}

void CKvCADApp::LoadPlugins() {
  m_services->RegisterAdvancedTools();
  // Already loaded by the drawing system; the answer changes nothing.
  m_services->LoadModule(_T("propedit"));
  m_services->SetMouseRButtonEnter(false);
  m_services->SetUseOCSWorldDraw(true);
  // A plug-in that does not load is left out; the loader says why.
  m_services->LoadModule(_T("cadpublic"));
  m_services->LoadModule(_T("annotate"));
  m_services->LoadModule(_T("cadtools"));
  m_services->WriteLog("                     ");
  m_services->WriteLog("CKvCADApp::InitInstance1.4");
  m_services->PublicTrace("KvCADAppStart");
  m_services->SetNewLayoutSaveStrategy(true);
  m_services->CorrectPrintPageMargin(true);
  m_services->SetCorrectPrintValue(2);
  m_services->RegisterBatchPrintMark();
  m_services->AddEditorReactor(editorReactor);
  m_services->StartUsageRecorder();
  m_services->RegisterPublicInterface();
  m_services->RemoveCommand(_T("SysCmd"), _T("_OpenWebDwg"));
}

bool CKvCADApp::MakeFrameAndDocuments() {
  LoadStdProfileSettings(kRecentFiles);
  auto* drawings = new CMultiDocTemplate(kDocumentResource, RUNTIME_CLASS(CKvCADDoc),
                                         RUNTIME_CLASS(CChildFrame), RUNTIME_CLASS(CKvCADView));
  // The document string's name: new drawings are "KvCloud1", "KvCloud2", ...
  drawings->m_untitledName = _T("KvCloud");
  AddDocTemplate(drawings);
  browserTemplate = std::make_unique<CMultiDocTemplate>(
      kDocumentResource, RUNTIME_CLASS(CKvCloudDoc), RUNTIME_CLASS(CKvCloudChildFrame),
      RUNTIME_CLASS(CKvCloudView));
  CWnd* frame = m_services->CreateMainFrame();
  if (frame == nullptr) return false;
  m_frame.reset(frame);
  m_pMainWnd = frame;
  HookFrame(frame);
  CCommandLineInfo info;
  ParseCommandLine(info);
  // The browser pane first, so that the first drawing comes in front of it.
  m_services->OpenBrowserPane(browserTemplate.get());
  if (!m_services->ProcessShellCommand(*this, info)) return false;
  if (info.m_nShellCommand != CCommandLineInfo::FileNew) {
    m_services->AddUsageFeature(_T("FileOpen"));
  } else if (startCommand.IsEmpty() && m_services->ActivateBrowserPane()) {
    m_services->AddUsageFeature(_T("OpenCloud"));
  } else {
    m_services->AddUsageFeature(_T("FileNew"));
  }
  if (!m_services->RestorePlacement(frame))
    m_services->ShowFrame(frame, KvCADAppServices::kShowMaximized);
  m_services->ShowFrame(frame, SW_SHOW);
  return true;
}

int CKvCADApp::ExitInstance() {
  // The drawings and their controls, then the frame, go while the drawing system still runs.
  CloseAllDocuments(TRUE);
  m_pMainWnd = nullptr;
  m_frame.reset();
  browserTemplate.reset();
  DeleteSplash();
  if (desktopStarted) {
    m_services->DeleteCloudServices();
    m_services->UnInitDrawing();
    m_services->DeleteAfterDrawing();
  }
  desktopStarted = false;
  if (m_client) m_client->DeleteErrorPageFile();
  m_services->ShutdownBrowser();
  m_client.reset();
  m_services->DeleteNetServices();
  return CWinApp::ExitInstance();
}

BOOL CKvCADApp::PreTranslateMessage(MSG* msg) {
  if (msg == nullptr) return FALSE;
  if (msg->message >= WM_KEYDOWN && msg->message <= WM_KEYDOWN + 9) {
    auto* frame = dynamic_cast<CMDIFrameWnd*>(m_pMainWnd);
    // A key the table turns into a command is done with: passing it on would let the frame
    // translate it again and run the command twice.
    if (frame != nullptr && frame->m_hAccelTable != nullptr &&
        TranslateAccelerator(frame->GetSafeHwnd(), frame->m_hAccelTable, msg) != 0)
      return TRUE;
  }
  if (UiPreTranslateMessage(msg)) return TRUE;
  return CWinApp::PreTranslateMessage(msg);
}

void CKvCADApp::OnAppAbout() {
  CKvCADAboutDlg about(m_pMainWnd);
  about.DoModal();
}

void CKvCADApp::OnFilePrintSetup() {
  CPrintDialog setup(
      TRUE, PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE | PD_NOSELECTION,
      m_pMainWnd);
  setup.DoModal();
}

CKvCADApp* KvCADGetApp() { return dynamic_cast<CKvCADApp*>(AfxGetApp()); }
