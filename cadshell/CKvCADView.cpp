#include "cadshell/CKvCADView.h"

#include <set>

#include "cadapi/database/KvArxOptions.h"
#include "cadapi/editor/QyApDocManager.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadshell/CKvCADApp.h"
#include "cadshell/CKvOcxWinMsg.h"
#include "cadshell/KvCADCommands.h"
#include "cadshell/KvCADProfile.h"
#include "cadshell/KvCADTest.h"
#include "cadshell/batch/CKvPdfBatch.h"
#include "drawcore/commands/CCmdChildDlg.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/ui/KvDockbarBaseDialog.h"
#include "platform/ui/CDocument.h"
#include "platform/ui/CMultiDocTemplate.h"
#include "platform/ui/CWinApp.h"
#include "platform/win/Debug.h"

IMPLEMENT_DYNCREATE(CKvCADView, CView)

namespace {

// Every view between its construction and its destruction, on the user-interface thread.
std::set<const CKvCADView*>& LiveViews() {
  static std::set<const CKvCADView*> views;
  return views;
}

bool AnyDrawingModified(CWinApp& app) {
  for (const auto& documentTemplate : app.UiDocTemplates()) {
    for (CDocument* document : documentTemplate->UiDocuments()) {
      if (document->IsModified()) return true;
    }
  }
  return false;
}

}  // namespace

CKvCADView::CKvCADView() {
  LiveViews().insert(this);
  // Ctrl+P: the control's own print command, once the menu or key that asked has finished.
  OnCommand(57607, [this](UINT) { SetTimer(kPlotTimer, kPlotPeriod, nullptr); });
}

CKvCADView::~CKvCADView() {
  LiveViews().erase(this);
  if (m_control != nullptr) KvDraw::FreeKvDrawMem(m_control);
  m_control = nullptr;
  delete m_filter;
  m_filter = nullptr;
}

CKvCADView* CKvCADView::FromAddress(std::int64_t address) {
  for (const CKvCADView* view : LiveViews()) {
    if (reinterpret_cast<std::intptr_t>(view) == address) return const_cast<CKvCADView*>(view);
  }
  return nullptr;
}

bool CKvCADView::IsLive(const CKvCADView* view) {
  return view != nullptr && LiveViews().count(view) != 0;
}

void CKvCADView::OnActivateView(BOOL activate, CView* activated, CView* deactivated) {
  CView::OnActivateView(activate, activated, deactivated);
  // The active view's control is the drawing system's current control.
  if (activate && m_control != nullptr) KvDraw::SetCurOcxHandle(m_control);
}

LRESULT CKvCADView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      if (CView::WindowProc(message, wParam, lParam) == -1) return -1;
      return OnCreate(reinterpret_cast<CREATESTRUCT*>(lParam));
    case WM_SETFOCUS: {
      // The frame gives its active view the focus; the keys belong to the control's command
      // line, where its hot keys (Delete among them) and typed commands are read.
      const LRESULT result = CView::WindowProc(message, wParam, lParam);
      CCmdChildDlg* line = m_control != nullptr ? m_control->CommandLine() : nullptr;
      if (line != nullptr && line->Input().GetSafeHwnd() != nullptr) line->Input().SetFocus();
      return result;
    }
    case WM_SIZE: {
      LRESULT result = CView::WindowProc(message, wParam, lParam);
      OnSize(static_cast<UINT>(wParam), LOWORD(static_cast<uintptr_t>(lParam)),
             HIWORD(static_cast<uintptr_t>(lParam)));
      return result;
    }
    case WM_TIMER: {
      const UINT_PTR id = wParam;
      if (id == kNextTestFileTimer) {
        // The close below destroys this view: nothing of it may be touched afterwards.
        KillTimer(id);
        const CString next = nextTestFile;
        CWinApp* app = AfxGetApp();
        if (next.IsEmpty() || app == nullptr) return CView::WindowProc(message, wParam, lParam);
        KvCADTest* test = KvCADTest::GetInstance();
        // The step closes every drawing without asking: a drawing changed since it was opened
        // would be lost, so the run ends there instead.
        if (AnyDrawingModified(*app)) {
          test->Clear();
          test->testRunning = false;
          nextTestFile.Empty();
          OutputDebugStringW(L"the test run ends: a drawing has been changed");
          return CView::WindowProc(message, wParam, lParam);
        }
        test->testRunning = true;
        app->CloseAllDocuments(FALSE);
        app->OpenDocumentFile(next.GetString());
        return 0;
      }
      OnTimer(id);
      return CView::WindowProc(message, wParam, lParam);
    }
    default:
      return CView::WindowProc(message, wParam, lParam);
  }
}

int CKvCADView::OnCreate(CREATESTRUCT* /*create*/) {
  RememberDockbarDialog();
  RECT client{};
  GetClientRect(&client);
  const bool edit = KvCADProfile::IsEditMode();
  KvDraw::EnableCustomDeskCommandWindow(true);
  m_control = static_cast<COcxDlg*>(KvDraw::DoInner2(
      &client, this, edit ? KvCADCommands::kEditToolBars : KvCADCommands::kBrowseToolBars));
  if (m_control == nullptr) return 0;
  KvDraw::SetDefaultShowModle(m_control, true);
  const bool browse = !edit;
  Kv::setAutoShowCommandWindows(browse);
  KvDraw::EnableCustomDeskCommandWindow(browse);
  KvDraw::SetFirstRunPan(m_control, browse, false);
  KvDraw::ShowRulerWindow(m_control, KvCADProfile::ShowRuler(), 1);
  KvDraw::SetDrawScaleBar(m_control, KvCADProfile::ShowScaleBar());
  KvDraw::SetPropertyWindowsPos(m_control, 1);
  KvDraw::CalcChildWindowPos(m_control);
  m_filter = new CKvOcxWinMsg(m_control);
  KvDraw::RegisterFilterWinMsg(m_control, m_filter);
  return 0;
}

void CKvCADView::RememberDockbarDialog() {
  // A drawing already open shows a dock-bar dialog: the new control shows the same one.
  CKvCADApp* app = KvCADGetApp();
  if (app == nullptr || KvDraw::GetCurOcxHandle() == nullptr) return;
  app->dockbarDialogClass = nullptr;
  if (KvDraw::IsShowDockbarDialog(nullptr, nullptr) == 0) return;
  KvDockbarBaseDialog* dialog = KvDraw::GetDockbarDialog(nullptr, nullptr);
  if (dialog != nullptr && dialog->isSuppordynamicCreate())
    app->dockbarDialogClass = dialog->GetRuntimeClass();
}

void CKvCADView::OnSize(UINT /*type*/, int cx, int cy) {
  // The control's border lies outside the view.
  if (m_control != nullptr && m_control->GetSafeHwnd() != nullptr)
    m_control->MoveWindow(-1, -1, cx + 2, cy + 2);
}

void CKvCADView::OnTimer(UINT_PTR id) {
  switch (id) {
    case kReadTimer:
      KillTimer(id);
      SendRead();
      break;
    case kDockbarTimer:
      KillTimer(id);
      if (CKvCADApp* app = KvCADGetApp(); app != nullptr && app->dockbarDialogClass != nullptr)
        KvDraw::SwitchDockbarDialog(app->dockbarDialogClass, m_control);
      break;
    case kPdfBatchTimer:
      KillTimer(id);
      PdfBatchStep();
      break;
    case kStartCommandTimer:
      KillTimer(id);
      KvDraw::SendStringToExecute(m_control, startCommand.GetString(), true, false, true, nullptr,
                                  false, false);
      break;
    case kPlotTimer:
      KillTimer(id);
      KvDraw::SendStringToExecute(m_control, L"Plot", true, false, true, nullptr, false, false);
      break;
    default:
      break;
  }
}

void CKvCADView::PdfBatchStep() {
  CString title;
  const bool more =
      CKvPdfBatch::Instance().Step(m_control, batchFiles, batchIndex, batchSucceeded, title);
  // The frames' captions follow the document's title.
  if (CDocument* document = GetDocument(); document != nullptr && !title.IsEmpty())
    document->SetTitle(title);
  if (more) SetTimer(kPdfBatchTimer, kPdfBatchPeriod, nullptr);
}

void CKvCADView::SendRead() {
  KvCADTest* test = KvCADTest::GetInstance();
  if (!openFile.IsEmpty() && m_control != nullptr) {
    // The open command reads into this view's control; the view goes by its address, which
    // the command checks against the live views.
    resbuf* arguments = Kv::qyutBuildList(kFileArgument, openFile.GetString(), kViewArgument,
                                          reinterpret_cast<std::intptr_t>(this), KvRb::kRtNone);
    QyApDocument* document = nullptr;
    if (COcxDoc* own = m_control->GetDocument())
      document = Kv::qyDocManager()->document(own->GetDatabase());
    Kv::qyDocManager()->sendStringToExecute(document, L"Qy_ImpOpenDwg", true, false, false,
                                            arguments, false, false);
    test->testRunning = false;
    // Sent right behind the open command, the start command finds the drawing read.
    if (!startCommand.IsEmpty())
      KvDraw::SendStringToExecute(m_control, startCommand.GetString(), true, false, true, nullptr,
                                  false, false);
  }
  openFile.Empty();
  nextTestFile = test->NextFile();
  if (!nextTestFile.IsEmpty()) SetTimer(kNextTestFileTimer, kNextTestFilePeriod, nullptr);
}
